/*
 * Declares the JPEG decoding tests, with a _data slot feeding each table-driven one.
 */
#pragma once

#include <QObject>

class TestJpegImage : public QObject {
    Q_OBJECT
private slots:
    void decodesPicture_data();
    void decodesPicture();
    void loadsFromFileOrResource();
    void rejectsBrokenPicture_data();
    void rejectsBrokenPicture();
};
