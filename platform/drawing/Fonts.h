#pragma once

#include <QFont>
#include <QString>

// A font asked for the way the program's forms describe them: a family name and a height in
// pixels (negative: the character height, e.g. -11 for 8 pt at 96 dpi; positive: the cell
// height including internal leading; 0: the default size).
//
// "MS Sans Serif" maps to Liberation Sans, whose widths match closely; "Fixedsys" maps to a
// monospace font on which every character advances exactly fixedsysAdvance pixels, whatever
// height was asked for, because the display lays out its digits on that grid. Any other family
// is used as named. When no preferred family is installed it returns the desktop's generic
// sans-serif or monospace font at the same size; it never fails.
QFont platformFont(const QString& family, int height, bool bold = false, bool underline = false);

inline constexpr int fixedsysAdvance = 8;

// Makes every character of a monospace font advance exactly 'advance' pixels:
// picks the pixel size nearest to that advance and, where the font cannot hit
// it exactly, closes the gap with letter spacing.
QFont withCharAdvance(QFont font, int advance);
