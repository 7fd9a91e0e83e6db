#pragma once
// The calculator window (TForm1) and the Info dialog (TForm2) as they were designed: each
// control's name, place, size, caption, font and colours, in pixels of a 96-dpi screen, in the
// order the controls are painted (later ones on top). Both front ends build their forms from
// these tables, and the pictures behind the calculator are painted to fit them; a front end
// scales everything alike on other screens. The keypad's captions and what each key does are
// the engine's (Keypad); here is only where its keys sit.

#include "FontRole.h"
#include "Settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Face {

struct Size {
    int Width;
    int Height;
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    int Left;
    int Top;
    int Width; // 0 with Height 0: sized to its text, at Left, Top
    int Height;

    constexpr bool SizedToText() const { return Width == 0 && Height == 0; }
    constexpr int Right() const { return Left + Width; } // the first column past it
    constexpr int Bottom() const { return Top + Height; } // the first row below it
    constexpr bool operator==(const Rect&) const = default;
};

struct Colour {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
    constexpr bool operator==(const Colour&) const = default;
};

inline constexpr Colour Black{0x00, 0x00, 0x00};
inline constexpr Colour White{0xFF, 0xFF, 0xFF};
inline constexpr Colour Navy{0x00, 0x00, 0x80};

enum class ControlKind {
    Picture,   // a JPEG asset
    Shape,     // a filled rectangle with a frame
    Label,     // a line of text
    Link,      // a label that opens its caption when clicked, with a hand cursor
    OkButton,  // the dialog's default button with the check-mark glyph
};

struct Control {
    std::string_view Name; // also the name tests and screen readers find it by
    ControlKind Kind;
    Rect Place;
    std::string_view Caption = {};
    FontRole Font = FontRole::Face;
    std::optional<Colour> Text = {}; // none: the system's window-text colour
    std::optional<Colour> Fill = {}; // none: transparent, what lies below shows through
    std::optional<Colour> Frame = {}; // a one-pixel frame just inside its place
    std::string_view Picture = {}; // the asset a picture shows (assets/NAME)
    bool Stretch = false; // a picture stretched to its place, else drawn at its top-left
    std::string_view Hint = {}; // the tool tip
    std::string_view AccessibleName = {}; // for screen readers, where the caption does not serve
};

struct Form {
    std::string_view Name; // the class
    std::string_view Caption;
    Size Client; // fixed: not resizable
    bool StayOnTop;
    bool MinimizeBox; // besides the system menu; never a maximize box
    std::optional<Colour> Background; // none: the system's button face
    FontRole Font; // of every control that names no other
};

// Five rows of five keys, 33 x 25 each. Keys are counted in reading order, as the engine's
// Keypad lists them; key number n (KeypadButton::Number) is named SpeedButton<n>.
struct KeyGrid {
    int Left; // of the first column
    int Top; // of the first row
    int ColumnStep;
    int RowStep;
    Size Key;
    int Columns;
    int Rows;
    std::string_view NamePrefix;
    FontRole Font;

    constexpr Rect Place(int index) const
    {
        return {Left + index % Columns * ColumnStep, Top + index / Columns * RowStep, Key.Width, Key.Height};
    }
    // The area all keys cover.
    constexpr Rect Bounds() const
    {
        return {Left, Top, (Columns - 1) * ColumnStep + Key.Width, (Rows - 1) * RowStep + Key.Height};
    }
};

namespace Form1 {

inline constexpr Form Window{"TForm1", "VALKARO-Taschenrechner", {275, 356}, true, true, std::nullopt, FontRole::Face};

inline constexpr Control Image1{
    .Name = "Image1", .Kind = ControlKind::Picture, .Place = {0, 0, 275, 356},
    .Picture = "background.jpg", .Stretch = true};
// The display box: white inside a black one-pixel frame.
inline constexpr Control Shape1{
    .Name = "Shape1", .Kind = ControlKind::Shape, .Place = {40, 112, 193, 25},
    .Fill = White, .Frame = Black};
// The display: sized to its text, it keeps its right edge at DisplayRightEdge, so longer texts
// grow to the left. Its design caption is ten blanks and "0".
inline constexpr Control Label1{
    .Name = "Label1", .Kind = ControlKind::Label, .Place = {136, 118, 0, 0}, .Caption = "          0",
    .Font = FontRole::Display, .Text = Black, .AccessibleName = "Anzeige"};
inline constexpr Control Label2{
    .Name = "Label2", .Kind = ControlKind::Link, .Place = {88, 320, 0, 0}, .Caption = WebAddress,
    .Font = FontRole::Link, .Text = White, .Hint = "VALKARO - Mit uns können Sie rechnen!"};
// The slogan.
inline constexpr Control Label3{
    .Name = "Label3", .Kind = ControlKind::Label, .Place = {40, 80, 191, 13},
    .Caption = "... mit uns können Sie rechnen ...", .Font = FontRole::FaceBold, .Text = Navy};
// The memory indicator: MemoryIndicator or empty; its accessible name says which.
inline constexpr Control Label4{
    .Name = "Label4", .Kind = ControlKind::Label, .Place = {48, 118, 0, 0}, .Font = FontRole::Display,
    .AccessibleName = "Speicher leer"};

// In the order they are painted; the keys come last.
inline constexpr std::array Controls{Image1, Shape1, Label1, Label2, Label3, Label4};

inline constexpr KeyGrid Keys{40, 152, 40, 32, {33, 25}, 5, 5, "SpeedButton", FontRole::Face};

inline constexpr int DisplayRightEdge = 224;
inline constexpr std::string_view MemoryIndicator = "M";
inline constexpr std::string_view MemoryEmptyName = "Speicher leer";
inline constexpr std::string_view MemoryInUseName = "Speicher belegt";

} // namespace Form1

namespace Form2 {

// The labels paint their own white background, like the form's.
inline constexpr Form Window{"TForm2", "Info", {257, 236}, false, true, White, FontRole::Face};

inline constexpr Control Image1{
    .Name = "Image1", .Kind = ControlKind::Picture, .Place = {0, 8, 257, 81}, .Picture = "logo.jpg",
    .AccessibleName = "VALKARO-Logo"};
inline constexpr Control Label1{
    .Name = "Label1", .Kind = ControlKind::Label, .Place = {40, 104, 0, 0}, .Caption = "VALKARO Taschenrechner",
    .Font = FontRole::Heading, .Text = Black, .Fill = White};
inline constexpr Control Label2{
    .Name = "Label2", .Kind = ControlKind::Label, .Place = {40, 128, 0, 0}, .Caption = VersionCaption,
    .Text = Black, .Fill = White};
inline constexpr Control Label3{
    .Name = "Label3", .Kind = ControlKind::Label, .Place = {40, 152, 0, 0},
    .Caption = "© 2026 VALKARO. Lizenz: MIT.", .Text = Black, .Fill = White};
// The default button: Enter presses it, and it has the focus when the dialog opens.
inline constexpr Control BitBtn1{
    .Name = "BitBtn1", .Kind = ControlKind::OkButton, .Place = {56, 184, 145, 25}, .Caption = "OK"};

inline constexpr std::array Controls{Image1, Label1, Label2, Label3, BitBtn1};

} // namespace Form2

// Every control starts inside its form, and what has a size ends inside it too.
template <std::size_t N>
constexpr bool InsideClient(const Form& form, const std::array<Control, N>& controls)
{
    for (const Control& control : controls) {
        const Rect& r = control.Place;
        if (r.Left < 0 || r.Top < 0 || r.Left >= form.Client.Width || r.Top >= form.Client.Height)
            return false;
        if (!r.SizedToText() && (r.Right() > form.Client.Width || r.Bottom() > form.Client.Height))
            return false;
    }
    return true;
}
static_assert(InsideClient(Form1::Window, Form1::Controls));
static_assert(InsideClient(Form2::Window, Form2::Controls));
static_assert(Form1::Keys.Bounds().Right() <= Form1::Window.Client.Width &&
              Form1::Keys.Bounds().Bottom() <= Form1::Window.Client.Height);
static_assert(Form1::Keys.ColumnStep >= Form1::Keys.Key.Width && Form1::Keys.RowStep >= Form1::Keys.Key.Height,
              "no key overlaps the next");
static_assert(Form1::Image1.Place == Rect{0, 0, Form1::Window.Client.Width, Form1::Window.Client.Height},
              "the background fills the client area");
static_assert(Form1::DisplayRightEdge <= Form1::Shape1.Place.Right(), "the display ends inside its box");

} // namespace Face
