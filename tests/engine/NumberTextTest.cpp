#include "CorrectlyRounded.h"
#include "NumberText.h"
#include "PowersOfTen.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Shared with the Round8 test, where Text is what Value shows after rounding.
struct FormatCase {
    double Value;
    const char* Text;
};

// Below 10 the figure is rounded to 12 decimals; from 8192 on the double's binary residue shows.
TEST(FormatNumber, WritesFixedPointFromTheEighteenDigitFigure)
{
    const FormatCase cases[] = {
        {0.0, "0"},
        {5.0, "5"},
        {2.5, "2.5"},
        {-5.0, "-5"},
        {100.0, "100"},
        {3.1415926535, "3.1415926535"},
        {0.33333333, "0.33333333"},
        {-2.8e-17, "-0"},                    // the sign stays when every shown digit is zero
        {-0.0, "-0"},                        // also on a zero, as a pasted "-0" gives
        {0.1 + 0.2, "0.3"},
        {9.9999999999999, "10"},             // rounding carries into the carry digit
        {15.999, "15.999"},                  // [10, 16) keeps the carry digit from the product
        {8191.99999999, "8191.99999999"},
        {8192.00000001, "8192.000000010001"},
        {8192.74606, "8192.746059999999"},
        {99999.99, "99999.990000000005"},
        {123456.7, "123456.699999999997"},
        {12345678.9, "12345678.90000000037"},
        {176366841.428571433, "176366841.428571433"},
        {92233720368.54774475097656, "92233720368.5477447"},
        {1e20, "100000000000000000000"},     // digits beyond the figure are zeros
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.Value), c.Text) << "value " << c.Value;
}

// Seven integer digits leave eleven decimals of the 18-digit figure, enough to show that the
// double lies just under the decimal: ...84994 instead of ...85.
TEST(FormatNumber, TakesTheFigureFromTheProductRoundedToExtended)
{
    EXPECT_EQ(FormatNumber(Round8(3303459.97533985)), "3303459.97533984994");
}

// Every double nearest a decimal of at most 12 decimals below 8192 shows as that decimal;
// the C library's correctly rounded strtod makes the doubles independently.
TEST(FormatNumber, ShowsShortDecimalsBelow8192Exactly)
{
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const long long integer = static_cast<long long>(random() % 8192);
        const int decimals = static_cast<int>(random() % 13);
        std::string fraction;
        for (int d = 0; d < decimals; ++d)
            fraction += static_cast<char>('0' + random() % 10);
        // FormatNumber writes no trailing zeros, so the expected text must lose them too: 12.500
        // becomes 12.5, and 7.000 becomes 7 without a point.
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        const std::string text = std::to_string(integer) + (fraction.empty() ? "" : "." + fraction);
        const double value = std::strtod(text.c_str(), nullptr);
        // With zero, the negated check below would turn into a question about the text of negative
        // zero.
        if (value == 0)
            continue;
        ASSERT_EQ(FormatNumber(value), text);
        ASSERT_EQ(FormatNumber(-value), "-" + text);
    }
}

TEST(FormatNumber, UsesAnExponentFormFrom2To120ThatReadsBack)
{
    // Digits beyond the 18-digit figure are written as zeros.
    EXPECT_EQ(FormatNumber(std::ldexp(1.0, 119)), "664613997892457936000000000000000000");
    // The exponent form carries 15 significant digits: 2^120 is 1.32922799578491587...E+36, and
    // the last digit kept rounds up from 1 to 2.
    EXPECT_EQ(FormatNumber(std::ldexp(1.0, 120)), "1.32922799578492E+36");
    EXPECT_EQ(FormatNumber(1e40), "1E+40"); // the exponent keeps its zero
    EXPECT_EQ(FormatNumber(-1.5e300), "-1.5E+300");
    EXPECT_EQ(FormatNumber(9.999999999999999e40), "1E+41"); // rounding carries into the exponent
    for (double v : {std::ldexp(1.0, 120), 1e40, 3.3e100, 1.7976931348623157e308, -2.5e200}) {
        const Real back = ParseNumber(FormatNumber(v));
        // Rounding to 15 digits is off by at most half a unit in the 14th decimal, which is 5e-15
        // of a mantissa of at least 1.
        EXPECT_NEAR(ToDouble(back / v), 1.0, 5e-15) << FormatNumber(v);
    }
}

// The two ties are real ones: 0.001953125 is 2^-9 and 0.005859375 is 3 * 2^-9, both exact in
// binary, so scaling by 10^8 gives exactly .5.
TEST(Round8, RoundsToEightDecimalsWithTiesToEven)
{
    const FormatCase cases[] = {
        {2.0 / 3.0, "0.66666667"},
        {0.001953125, "0.00195312"}, // 195312.5 goes to the even integer
        {0.005859375, "0.00585938"}, // 585937.5 likewise
        {92233720368.0, "92233720368"},
        {-92233720368.0, "-92233720368"},
        {92233720368.54774475097656, "92233720368.5477447"},
        {-92233720368.54774475097656, "-92233720368.5477447"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(Round8(c.Value)), c.Text) << "value " << c.Value;

    // 0.000000004 scales to 0.4 and rounds to zero. Plus and minus zero compare equal, so the sign
    // needs its own check.
    for (double tiny : {0.000000004, -0.000000004, -0.0}) {
        const double r = Round8(tiny);
        EXPECT_EQ(r, 0.0);
        EXPECT_FALSE(std::signbit(r)) << "a zero result is +0, for " << tiny;
    }
}

TEST(Round8, DividesInExtendedThenRoundsToDouble)
{
    const double sum = ToDouble(Real(362896928.0) + Real(0.90058586)); // added in extended
    // Between 2^28 and 2^29 doubles lie 2^-24 apart, about 6e-8, so the eighth decimal cannot
    // survive: the sum ends in 586, its nearest double shows 589.
    EXPECT_EQ(FormatNumber(Round8(sum)), "362896928.90058589");
}

// The value times 10^8 must fit a signed 64-bit integer, which ends at 9223372036854775807. The
// constant is the last double below that limit; the next one is 2^-16 higher, about
// 92233720368.54776, and scales past it.
TEST(Round8, FaultsOutsideTheSigned64BitRange)
{
    const double largest = 92233720368.54774475097656;
    for (double v : {92233720369.0, -92233720369.0, std::nextafter(largest, 1e300),
                     -std::nextafter(largest, 1e300), 1e300}) {
        // Caught by hand rather than with EXPECT_THROW, so that the kind of fault can be checked
        // too.
        try {
            Round8(v);
            ADD_FAILURE() << "no fault for " << v;
        } catch (const EArithmetic& fault) {
            EXPECT_EQ(fault.Kind, FaultKind::InvalidOperation);
        }
        // The floating-point flags must be clear even when the call ended in a throw.
        EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
    }
}

// Value is a Real because the extended value of a text such as 1.5e-2 need not be a double; a
// plain 0.015 would already be rounded to one.
struct ParseCase {
    const char* Text;
    Real Value;
};

// Malformed texts can lose more than the stray character: "2.5." gives 25 without the point, and
// "-5e" gives 5 without the sign.
TEST(ParseNumber, ReadsWellFormedTextsAndTheDigitsOfMalformedOnes)
{
    const ParseCase cases[] = {
        {"0.", 0}, {"-", 0}, {"", 0}, {"Error", 0}, {"2.5.", 25}, {" 7", 7}, {".5", 0.5},
        {"-.5", -0.5}, {"5E3", 5000}, {"1e", 1}, {"5.", 5}, {".", 0}, {"-12.25", -12.25},
        {"+3", 3}, {"1.5e-2", CorrectlyRounded("0.015")}, {"-5e", 5}, {"12a", 12}, {"1e+", 1}, {"7 ", 7},
    };
    for (const auto& c : cases) {
        const Real v = ParseNumber(c.Text);
        EXPECT_EQ(v, c.Value) << '"' << c.Text << '"';
        // Zero and negative zero compare equal, so only this line shows that "-" gives plus zero.
        EXPECT_EQ(v.IsNegative(), c.Value.IsNegative()) << '"' << c.Text << '"';
    }
}

// Counted in units of 2^-50, the spacing of doubles here, 4.204596 lies about 0.4999 above its
// lower neighbour. Rounding to extended makes that exactly 0.5, and the tie then goes to the even
// neighbour above, 4.2045960000000004. A direct conversion to double would go down.
TEST(ParseNumber, RoundsTwiceWhenStoredAsDouble)
{
    const Real v = ParseNumber("4.204596");
    EXPECT_EQ(v, CorrectlyRounded("4.204596"));
    EXPECT_NE(v, Real(ToDouble(v))); // not a double itself
    EXPECT_EQ(FormatNumber(ToDouble(v)), "4.204596");
    EXPECT_EQ(ToDouble(v), 4.2045960000000004);
}

// Up to 19 digits and 27 decimals the digits are exact and the one scaling step rounds
// correctly, so the result must equal the correctly rounded conversion.
TEST(ParseNumber, MatchesCorrectRoundingForShortTexts)
{
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        // Nineteen digits fit the 64-bit significand, since 10^19 is below 2^64.
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string text;
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        const int point = static_cast<int>(random() % (digits + 1));
        text.insert(static_cast<std::size_t>(point), ".");
        const int decimals = digits - point;
        // The net power, exponent minus decimals, is drawn from -27 to 27 and the decimals are
        // added back: with 5 decimals the written exponent runs from -22 to 32.
        const int exponent = static_cast<int>(random() % 55) - 27 + decimals;
        if (exponent - decimals > 27 || exponent - decimals < -27)
            continue;
        if (random() % 2)
            text += "e" + std::to_string(exponent);
        if (random() % 2)
            text.insert(0, "-");
        ASSERT_EQ(ParseNumber(text), CorrectlyRounded(text)) << text;
    }
}

TEST(ParseNumber, SurvivesArbitraryBytes)
{
    std::mt19937_64 random(7);
    // The literal is split before "Error" because \xff would otherwise take the E as a further hex
    // digit.
    const std::string alphabet = "0123456789.eE+- \t\x80\xff" "Error";
    for (int i = 0; i < 50000; ++i) {
        std::string text(random() % 40, '\0');
        for (auto& ch : text)
            ch = random() % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        const Real v = ParseNumber(text);
        (void)v;
        ASSERT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) << text;
    }
    for (const char* absurd : {"1e999999999999999999999", "1e-99999999999999", "9e4931", "1e4933",
                               "0.0000000000000000000000000000000000000000001e40"}) {
        const Real v = ParseNumber(absurd);
        EXPECT_TRUE(v == v) << absurd; // not NaN
    }
    // 6000 nines lie beyond the extended range, which ends near 1.19e4932, and must give infinity.
    EXPECT_EQ(ParseNumber(std::string(6000, '9')), Real(HUGE_VAL));
}

// The table is exact up to 10^27 and correctly rounded beyond.
TEST(PowersOfTen, AreTheNearestExtendedValues)
{
    for (int p = 0; p < 32; ++p)
        EXPECT_EQ(NearestPowerOfTen(p), CorrectlyRounded("1e" + std::to_string(p))) << p;
    // 4928 is the last multiple of 32 in range; 10^4960 would overflow an extended value.
    for (int p = 32; p <= 4928; p += 32)
        EXPECT_EQ(NearestPowerOfTen(p), CorrectlyRounded("1e" + std::to_string(p))) << p;
}

// The power is split into its remainder by 32 and a multiple of 32, applied in that order: 45 is
// 13 and 32, 300 is 12 and 288. Both steps round, so another split or order can change the last
// bit.
TEST(PowersOfTen, ScaleInTwoStepsFrom32On)
{
    const Real v = CorrectlyRounded("1.2345");
    const auto power = [](const char* text) { return CorrectlyRounded(text); };
    EXPECT_EQ(ScaleUpByPowerOfTen(v, 45), (v * power("1e13")) * power("1e32"));
    EXPECT_EQ(ScaleDownByPowerOfTen(v, 300), (v / power("1e12")) / power("1e288"));
}

} // namespace
