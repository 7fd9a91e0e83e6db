#pragma once
// The fonts of the program's windows, by what each is for, with what each front end needs to
// make it: every text the forms draw is in one of these roles. Sizes are in pixels at 96 dpi;
// a front end scales them with the rest of the form.

namespace Face {

enum class FontRole {
    Face,     // the forms' own text and the keys' captions
    FaceBold, // a line of the face set off from the rest
    Heading,  // a dialog's heading
    Link,     // a web link
    Display,  // the calculator's display and its memory indicator
    TitleBar, // the caption of a title bar the front end draws itself
};

enum class FontFamily {
    SansSerif, // narrow glyphs, as the forms were laid out for
    Monospace, // every character on one grid
};

struct FontSpec {
    FontFamily Family;
    int PixelSize;   // the em height; for a monospace font, the height it is chosen near
    bool Bold;
    bool Underline;
    int CharAdvance; // monospace: every character advances exactly this many pixels; else 0
};

constexpr FontSpec FontOf(FontRole role)
{
    switch (role) {
    case FontRole::Face: return {FontFamily::SansSerif, 11, false, false, 0};
    case FontRole::FaceBold: return {FontFamily::SansSerif, 11, true, false, 0};
    case FontRole::Heading: return {FontFamily::SansSerif, 13, true, false, 0};
    case FontRole::Link: return {FontFamily::SansSerif, 13, true, true, 0};
    case FontRole::Display: return {FontFamily::Monospace, 12, false, false, 8};
    case FontRole::TitleBar: return {FontFamily::SansSerif, 12, false, false, 0};
    }
    return {FontFamily::SansSerif, 11, false, false, 0};
}

} // namespace Face
