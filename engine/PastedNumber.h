#pragma once
// A number taken from the clipboard: blanks around it are ignored, then an optional "-",
// digits and at most one decimal separator ("." or ","), at most 10 characters in all.
// Anything else (letters, several numbers, digit grouping, an exponent) is refused.
//   " 12,5\n" -> 12.5     "-0.25" -> -0.25     ",5" -> 0.5
//   "1.234,5" -> refused   "1e5" -> refused     "12 34" -> refused    "-" -> refused

#include "Backend.h"

#include <optional>
#include <string_view>

VALKARO_ENGINE_BEGIN

std::optional<double> ParsePastedNumber(std::string_view text);

VALKARO_ENGINE_END
