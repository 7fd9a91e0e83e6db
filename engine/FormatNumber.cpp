#include "NumberText.h"
#include "PowersOfTen.h"

#include <algorithm>
#include <array>
#include <cmath>

VALKARO_ENGINE_BEGIN

namespace {

constexpr int FigureDigits = 18;
constexpr int Decimals = 12;
constexpr long long FigureLimit = 1'000'000'000'000'000'000; // 10^18
constexpr double FigureScale = 1e17; // exact
constexpr int ExponentFormDigits = 15;
// From here on the fixed-point text would pass 37 integer digits.
constexpr double ExponentFormThreshold = 0x1p120;

// The value as a decimal figure: Digits (18, with leading zeros) times 10^(DecimalExponent - 17),
// with an optional leading carry digit "1".
struct Figure {
    std::array<char, FigureDigits> Digits;
    bool Carry = false;
    int DecimalExponent = 0;

    char DigitAt(int i) const { return i < FigureDigits ? Digits[static_cast<std::size_t>(i)] : '0'; }

    // Rounds half up so that `count` digits remain; digits after them are left as they are
    // and must not be written.
    void RoundHalfUpTo(int count)
    {
        if (count >= FigureDigits || Digits[static_cast<std::size_t>(count)] < '5')
            return;
        for (int i = count - 1; i >= 0; --i) {
            char& d = Digits[static_cast<std::size_t>(i)];
            if (d != '9') {
                ++d;
                return;
            }
            d = '0';
        }
        Carry = true;
    }
};

// The figure of x, sign left aside. A magnitude of 10 or more is first divided by powers of
// ten, each guessed from the binary exponent, until it lies in [1, 16): the powers divided by
// make up DecimalExponent. A magnitude below 10 is taken as it is, even below 1, so a small
// number keeps its leading zeros among the 18 digits. Then the magnitude is multiplied by
// 10^17, the product rounded to extended precision and that rounded to an integer, ties to
// even; an integer of 19 digits gives its leading 1 to the carry. Both roundings are meant:
// an integer taken from the exact product would change the last digit of some long texts.
Figure MakeFigure(double x)
{
    Figure figure;
    Real m = Abs(Real(x));
    if (m >= Real(10)) {
        for (;;) {
            const int k = (m.Exponent() * 19728) >> 16; // floor(b * log10(2))
            if (k == 0)
                break;
            m = ScaleDownByPowerOfTen(m, k);
            figure.DecimalExponent += k;
        }
    }
    long long d = RoundToInt64(m * FigureScale);
    if (d >= FigureLimit) {
        figure.Carry = true;
        d -= FigureLimit;
    }
    for (int i = FigureDigits - 1; i >= 0; --i) {
        figure.Digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + d % 10);
        d /= 10;
    }
    return figure;
}

std::string FixedPoint(bool negative, Figure figure)
{
    const int integerDigits = figure.DecimalExponent + 1;
    figure.RoundHalfUpTo(integerDigits + Decimals);

    std::string text;
    text.reserve(static_cast<std::size_t>(integerDigits + Decimals + 3));
    if (negative)
        text += '-';
    if (figure.Carry)
        text += '1';
    int i = 0;
    for (; i < integerDigits; ++i)
        text += figure.DigitAt(i);
    text += '.';
    for (; i < integerDigits + Decimals; ++i)
        text += figure.DigitAt(i);

    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// "d.ddddddddddddddE+n": the figure's first 15 significant digits, rounded half up.
std::string ExponentForm(bool negative, const Figure& figure)
{
    std::string digits;
    if (figure.Carry)
        digits += '1';
    digits.append(figure.Digits.begin(), figure.Digits.end());
    int exponent = figure.DecimalExponent + (figure.Carry ? 1 : 0);

    Figure significant;
    std::copy_n(digits.begin(), FigureDigits, significant.Digits.begin());
    significant.RoundHalfUpTo(ExponentFormDigits);
    if (significant.Carry) {
        significant.Digits.fill('0');
        significant.Digits[0] = '1';
        ++exponent;
    }

    std::string mantissa(significant.Digits.begin(), significant.Digits.begin() + ExponentFormDigits);
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    std::string text = negative ? "-" : "";
    text += mantissa[0];
    if (mantissa.size() > 1) {
        text += '.';
        text.append(mantissa, 1);
    }
    text += "E+";
    text += std::to_string(exponent);
    return text;
}

} // namespace

std::string NumberTextSteps::FormatNumber(double x)
{
    if (x == 0)
        return std::signbit(x) ? "-0" : "0"; // as any negative value that rounds to zero
    if (!std::isfinite(x))
        return std::string(ErrorText);
    const Figure figure = MakeFigure(x);
    if (std::fabs(x) >= ExponentFormThreshold)
        return ExponentForm(std::signbit(x), figure);
    return FixedPoint(std::signbit(x), figure);
}

std::string FormatNumber(double x)
{
    ArithmeticScope scope;
    return NumberTextSteps::FormatNumber(x);
}

VALKARO_ENGINE_END
