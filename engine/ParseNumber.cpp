/*
 * Reads a number text in one pass from left to right. Digits before and after the point pile up in
 * one extended value while the decimals are counted; the power of ten and the sign are applied
 * only once the whole text has proved well formed. The outer function adds the ArithmeticScope
 * that the steps version leaves to its caller.
 */
#include "NumberText.h"
#include "PowersOfTen.h"

#include <algorithm>

VALKARO_ENGINE_BEGIN

namespace {

// Keeps absurd exponents from overflowing the integer; any exponent this large is far
// beyond the extended range already.
constexpr long long ExponentLimit = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Scanner {
    std::string_view Text;
    std::size_t Pos = 0;

    bool AtEnd() const { return Pos >= Text.size(); }
    // The '\0' given at the end is no digit, so the digit loops stop there without a bounds check
    // of their own.
    char Peek() const { return AtEnd() ? '\0' : Text[Pos]; }
    bool Take(char c)
    {
        if (AtEnd() || Text[Pos] != c)
            return false;
        ++Pos;
        return true;
    }
    bool TakeEither(char a, char b) { return Take(a) || Take(b); }
};

} // namespace

Real NumberTextSteps::ParseNumber(std::string_view text)
{
    Scanner scan{text};
    while (scan.Take(' ')) {
    }
    const bool negative = scan.Take('-');
    const bool hasSign = negative || scan.Take('+');
    if (hasSign && scan.AtEnd())
        return 0; // a sign needs something after it: "-" is a failed scan and gives +0

    Real value = 0;
    long long decimals = 0;
    while (IsDigit(scan.Peek()))
        value = value * 10 + (scan.Text[scan.Pos++] - '0');
    if (scan.Take('.')) {
        while (IsDigit(scan.Peek())) {
            value = value * 10 + (scan.Text[scan.Pos++] - '0');
            decimals = std::min(decimals + 1, ExponentLimit);
        }
    }
    long long exponent = 0;
    if (scan.TakeEither('E', 'e')) {
        const bool negativeExponent = scan.Take('-');
        if (!negativeExponent)
            scan.Take('+');
        if (!IsDigit(scan.Peek()))
            return value;
        while (IsDigit(scan.Peek()))
            exponent = std::min(exponent * 10 + (scan.Text[scan.Pos++] - '0'), ExponentLimit);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (!scan.AtEnd())
        return value;

    // Decimals and exponent become one power, so the value is not scaled twice: "2.5E3" has digits
    // 25, exponent 3 and one decimal, hence p = 2 and 2500.
    const long long p = exponent - decimals;
    if (p > 0)
        value = ScaleUpByPowerOfTen(value, p);
    else if (p < 0)
        value = ScaleDownByPowerOfTen(value, -p);
    // Negating last keeps the sign of a zero: "-0" gives -0.
    return negative ? -value : value;
}

Real ParseNumber(std::string_view text)
{
    ArithmeticScope scope;
    return NumberTextSteps::ParseNumber(text);
}

VALKARO_ENGINE_END
