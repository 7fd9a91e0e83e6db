#pragma once

#include "FontRole.h"

#include <QFont>

// The fonts of the program's windows, by what each is for (FontRole.h gives each role's size
// and style); which family serves each kind is decided in Fonts.cpp alone.
using Face::FontRole;

// The font of that role. The sans serif is Liberation Sans (or Arimo), whose narrow glyphs the
// forms were laid out for; the display's is DejaVu Sans Mono (or Liberation Mono). When no
// preferred family is installed it is the desktop's generic sans-serif or monospace font at the
// same size; it never fails.
QFont fontFor(FontRole role);

// Every character of the display's font advances exactly this many pixels: the display lays
// out its digits on that grid.
inline constexpr int displayCharAdvance = Face::FontOf(FontRole::Display).CharAdvance;

// Makes every character of a monospace font advance exactly 'advance' pixels:
// picks the pixel size nearest to that advance and, where the font cannot hit
// it exactly, closes the gap with letter spacing.
QFont withCharAdvance(QFont font, int advance);
