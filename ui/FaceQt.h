#pragma once
// The face's plain data in Qt's types: its texts are UTF-8, its places and colours plain ints.

#include "FaceLayout.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string_view>

inline QString FaceText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor FaceColour(Face::Colour colour)
{
    return QColor(colour.Red, colour.Green, colour.Blue);
}

inline QRect FaceRect(const Face::Rect& place)
{
    return QRect(place.Left, place.Top, place.Width, place.Height);
}
