#pragma once

#include <QColor>

// The colours of our own window decoration: a quiet, neutral grey that fits
// any client area, darker while the window is active.
struct FramePalette {
    QColor border;
    QColor titleBackground;
    QColor titleText;
    QColor titleSeparator; // the bar's last row, so it never melts into a client of the same grey
    QColor glyph;
    QColor buttonHover;
    QColor buttonPressed;
    QColor closeHover;
    QColor closePressed;
    QColor closeGlyphHot;

    static FramePalette of(bool active)
    {
        FramePalette palette;
        palette.border = active ? QColor(0x6e, 0x6e, 0x6e) : QColor(0xa8, 0xa8, 0xa8);
        palette.titleBackground = active ? QColor(0xdd, 0xdf, 0xe2) : QColor(0xf0, 0xf0, 0xf0);
        palette.titleSeparator = active ? QColor(0xc6, 0xc9, 0xcd) : QColor(0xdc, 0xdc, 0xdc);
        palette.titleText = active ? QColor(0x1c, 0x1c, 0x1c) : QColor(0x8a, 0x8a, 0x8a);
        palette.glyph = palette.titleText;
        palette.buttonHover = QColor(0, 0, 0, 0x1f);
        palette.buttonPressed = QColor(0, 0, 0, 0x38);
        palette.closeHover = QColor(0xd9, 0x2b, 0x2b);
        palette.closePressed = QColor(0xb0, 0x1e, 0x1e);
        palette.closeGlyphHot = Qt::white;
        return palette;
    }
};
