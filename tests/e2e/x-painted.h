#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <optional>

namespace e2e {

// Whether that part of the window shows more than one colour (some program has drawn something
// there); nothing if it cannot be grabbed.
inline std::optional<bool> ShowsMoreThanOneColour(unsigned long window, int x, int y, int width, int height)
{
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(WId(window), x, y, width, height).toImage();
    if (image.isNull())
        return std::nullopt;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (image.pixel(column, row) != image.pixel(0, 0))
                return true;
    return false;
}

} // namespace e2e
