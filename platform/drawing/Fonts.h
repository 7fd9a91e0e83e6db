#pragma once

#include <QFont>

// The fonts of the program's windows, by what each is for. Every text the forms and the frame
// draw is in one of these; which family, size and style a role has is decided in Fonts.cpp
// alone.
enum class FontRole {
    Face, // the forms' own text and the keys' captions: sans serif, 8 pt (11 px)
    FaceBold, // a line of the face set off from the rest: the same, bold
    Heading, // a dialog's heading: sans serif, 10 pt (13 px), bold
    Link, // a web link: sans serif, 10 pt, bold and underlined
    Display, // the calculator's display: monospace on a grid of displayCharAdvance pixels
    TitleBar, // the caption in our own title bar: sans serif, 9 pt (12 px)
};

// The font of that role. The sans serif is Liberation Sans (or Arimo), whose narrow glyphs the
// forms were laid out for; the display's is DejaVu Sans Mono (or Liberation Mono). When no
// preferred family is installed it is the desktop's generic sans-serif or monospace font at the
// same size; it never fails.
QFont fontFor(FontRole role);

// Every character of the display's font advances exactly this many pixels: the display lays
// out its digits on that grid.
inline constexpr int displayCharAdvance = 8;

// Makes every character of a monospace font advance exactly 'advance' pixels:
// picks the pixel size nearest to that advance and, where the font cannot hit
// it exactly, closes the gap with letter spacing.
QFont withCharAdvance(QFont font, int advance);
