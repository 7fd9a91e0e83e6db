#pragma once
// The calculator keeps its numbers as texts ("-12.5", "0.", "Error") and turns them into
// values only for the moment of a calculation. The decimal point is always ".".

#include "Arithmetic.h"

#include <string>
#include <string_view>

VALKARO_ENGINE_BEGIN

inline constexpr std::string_view ErrorText = "Error";

// Number text to value, in extended precision; never fails. A well-formed text is scaled by
// its decimals and exponent; a malformed one gives the digits read so far, unscaled, unsigned.
//   "12.5" -> 12.5       ".5" -> 0.5       "-.5" -> -0.5     " 7" -> 7     "5E3" -> 5000
//   "5."   -> 5          "."  -> 0         "-"   -> 0        ""   -> 0     "Error" -> 0
//   "2.5." -> 25         "1e" -> 1
//   "4.204596" -> the extended value halfway between two doubles (stored as 4.2045960000000004)
Real ParseNumber(std::string_view text);

// Rounds to 8 decimals, ties to even, through a signed 64-bit integer; throws EArithmetic
// (invalid operation) when |v| * 10^8 does not fit, i.e. from about 92233720368.5478 on.
// A zero result is +0.
//   2/3 -> 0.66666667    0.001953125 -> 0.00195312    0.005859375 -> 0.00585938
double Round8(double v);

// Value to number text: fixed point with 12 decimals from a figure of at most 18 digits
// (19 with a carry digit), rounded half up on its digits, trailing zeros and point removed.
//   0 -> "0"   2.5 -> "2.5"   -5 -> "-5"   0.1 + 0.2 -> "0.3"   9.9999999999999 -> "10"
//   8192.00000001 -> "8192.000000010001"   123456.7 -> "123456.699999999997"
//   -2.8e-17 -> "-0" (the sign stays although every shown digit is zero), and so -0.0 -> "-0"
// From 2^120 on, the form is 15 significant digits and a decimal exponent, which
// ParseNumber reads back:   2^120 -> "1.32922799578492E+36"
std::string FormatNumber(double x);

// The same conversions without touching the arithmetic's settings or flags, for callers that
// already hold an ArithmeticScope and check the flags themselves.
namespace NumberTextSteps {
Real ParseNumber(std::string_view text);
double Round8(double v);
std::string FormatNumber(double x);
} // namespace NumberTextSteps

VALKARO_ENGINE_END
