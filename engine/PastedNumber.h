#pragma once
// A number taken from the clipboard. Blanks around it are ignored; then an optional sign ("-"
// or the typographic minus U+2212) and digits, with "." or "," as the decimal point and the
// other one, if any, grouping the integer digits by thousands:
//   " 12,5\n" -> 12.5   "-0.25" -> -0.25   ",5" -> 0.5   "7." -> 7   "−3" -> -3
//   "1.234,56" -> 1234.56   "1,234.56" -> 1234.56   "1.234.567" -> 1234567   "1,234,567.8"
// A lone separator is always the decimal point, even where it could group: "1.234" -> 1.234.
// Grouping must be well formed: a first group of one to three digits that does not start with
// 0, then groups of three, then at most one point of the other kind with at least one digit
// after it. So "1.234.5", "1.23.456", "12.34,5", "1.234,5.6", "0.123.456" and "1.234," are
// refused.
// The exponent form is taken only as the display writes it ("1.32922799578492E+36", from 2^120
// on): a text whose value the display would show otherwise ("1E+5", "1e40", "1.5E+40" with a
// comma, "2E+3") was typed, not copied, and is refused.
// Refused too: letters, several numbers ("12 34"), a sign alone or after the digits, more than
// 37 digits (the display's longest number) and any text longer than PasteTextLimit bytes,
// which is refused before it is read.
//
// The value is the double nearest the text, so the display shows it as it would show that
// value; every text the display shows is read back as a value it shows the same way.

#include "Backend.h"

#include <cstddef>
#include <optional>
#include <string_view>

VALKARO_ENGINE_BEGIN

inline constexpr std::size_t PasteTextLimit = 256;
inline constexpr std::size_t PasteDigitLimit = 37;

std::optional<double> ParsePastedNumber(std::string_view text);

VALKARO_ENGINE_END
