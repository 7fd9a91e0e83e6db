/*
 * Finds a button by caption, number or key character in one constant table. The three lookups
 * differ only in the test they hand to a shared search, which returns a pointer to the first
 * matching row, or nullptr when none matches. Rows are not copied, so a result points into the
 * table itself.
 */
#include "Keypad.h"

#include <algorithm>

VALKARO_ENGINE_BEGIN

using enum ButtonAction;

// Number is not the position: the first row has 23, so a button is looked up, not indexed. No
// number, caption or key character occurs twice, so the first match is the only one.
const std::array<KeypadButton, 25> Keypad = {{
    {23, "M+", Command, "tomem", "Mm", "Speicher addieren"},
    {19, "MR", RecallMemory, "", "Rr", "Speicher abrufen"},
    {15, "MC", Command, "memc", "", "Speicher löschen"},
    {11, "Pi", RecallPi, "", "Pp", "Pi"},
    {10, "C", Command, "c", "Cc", "Alles löschen"},

    {24, "7", Digit, "", "7", "7"},
    {20, "8", Digit, "", "8", "8"},
    {16, "9", Digit, "", "9", "9"},
    {12, "/", Command, "div", "/", "Geteilt durch"},
    {9, "Sqrt", Command, "sqrt", "Qq", "Quadratwurzel"},

    {25, "4", Digit, "", "4", "4"},
    {21, "5", Digit, "", "5", "5"},
    {17, "6", Digit, "", "6", "6"},
    {13, "*", Command, "mul", "*", "Mal"},
    {8, "%", Command, "pro", "%", "Prozent"},

    {1, "1", Digit, "", "1", "1"},
    {22, "2", Digit, "", "2", "2"},
    {18, "3", Digit, "", "3", "3"},
    {14, "-", Command, "sub", "-", "Minus"},
    {7, "1/x", Command, "rez", "Xx", "Kehrwert"},

    {2, "0", Digit, "", "0", "0"},
    {3, "+/-", Command, "neg", "_", "Vorzeichen wechseln"},
    {4, ",", Command, "kom", ".", "Komma"},
    {5, "+", Command, "add", "+", "Plus"},
    {6, "=", Command, "enter", "\r=", "Gleich"},
}};

namespace {

template <typename Predicate>
const KeypadButton* Find(Predicate matches)
{
    const auto it = std::find_if(Keypad.begin(), Keypad.end(), matches);
    return it == Keypad.end() ? nullptr : &*it;
}

} // namespace

const KeypadButton* ButtonByCaption(std::string_view caption)
{
    return Find([&](const KeypadButton& b) { return b.Caption == caption; });
}

const KeypadButton* ButtonByNumber(int number)
{
    return Find([&](const KeypadButton& b) { return b.Number == number; });
}

const KeypadButton* ButtonByKey(char key)
{
    if (key == '\0')
        return nullptr;
    // Case counts, so letter keys list both forms, as in "Mm"; the empty Keys of MC matches no
    // character.
    return Find([&](const KeypadButton& b) { return b.Keys.find(key) != std::string_view::npos; });
}

VALKARO_ENGINE_END
