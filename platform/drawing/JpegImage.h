#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a baseline JPEG into an RGB32 image of the picture's size.
// A corrupt, truncated or unsupported picture gives a null QImage; it never
// ends the process and never writes to stderr.
QImage decodeJpeg(const QByteArray& bytes);

// Reads a JPEG from a file or a Qt resource (":/...") and decodes it.
// A missing or unreadable file gives a null QImage, like a bad picture.
QImage loadJpeg(const QString& path);
