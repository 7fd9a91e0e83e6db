#pragma once

#include <QFont>
#include <QString>

// A font asked for the way the program's forms describe them: a family name
// from the original desktop and a height in the LOGFONT sense (negative: the
// character height in pixels, e.g. -11 for 8 pt at 96 dpi; positive: the
// cell height including internal leading; 0: the default size).
//
// "MS Sans Serif" (and "Arial") maps to Liberation Sans, whose widths match
// closely; "Fixedsys" maps to a monospace font on which every character
// advances exactly FixedsysAdvance pixels, whatever height was asked for,
// because the display lays out its digits on that grid.
// When no preferred family is installed it returns the desktop's generic
// sans-serif or monospace font at the same size; it never fails.
QFont PlatformFont(const QString& family, int height, bool bold = false, bool underline = false);

inline constexpr int FixedsysAdvance = 8;

// Makes every character of a monospace font advance exactly 'advance' pixels:
// picks the pixel size nearest to that advance and, where the font cannot hit
// it exactly, closes the gap with letter spacing.
QFont WithCharAdvance(QFont font, int advance);
