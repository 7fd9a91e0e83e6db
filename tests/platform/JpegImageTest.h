/*
 * Declares a Qt Test class for pictures; its _data slots supply rows for their namesakes.
 */
#pragma once

#include <QObject>

class TestJpegImage : public QObject {
    Q_OBJECT
private slots:
    void DecodesPicture_data();
    void DecodesPicture();
    void LoadsFromResource();
    void RejectsBrokenPicture_data();
    void RejectsBrokenPicture();
};
