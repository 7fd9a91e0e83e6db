#include "CalculatorSession.h"
#include "NumberText.h"
#include "PastedNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// What a fresh calculator shows after the paste, or "refused" with a beep and "0" kept.
std::string ShownAfterPaste(std::string_view text)
{
    CalculatorSession session;
    const bool taken = session.Paste(text);
    if (taken != (session.Beeps() == 0))
        return "taken " + std::to_string(taken) + " but " + std::to_string(session.Beeps()) + " beeps";
    if (!taken)
        return session.Display() == "0" ? "refused" : "refused, but shows " + session.Display();
    return session.Display();
}

struct PasteCase {
    const char* Text;
    const char* Shown; // "refused", or what the display then shows
};

void ExpectShown(std::initializer_list<PasteCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(ShownAfterPaste(c.Text), c.Shown) << "pasted \"" << c.Text << '"';
}

TEST(PastedNumber, ReadsTheDisplaysOwnTextsBack)
{
    ExpectShown({
        {"3.1415926535", "3.1415926535"},               // Pi
        {"176366841.428571433", "176366841.428571433"}, // 1234567890 / 7
        {"0.000000012346", "0.000000012346"},           // twelve decimals at most
        {"8191.99999999", "8191.99999999"},
        {"8192.000000010001", "8192.000000010001"},     // from 8192 on the binary residue shows
        {"123456.699999999997", "123456.699999999997"},
        {"12345678.90000000037", "12345678.90000000037"},
        {"92233720368.5477447", "92233720368.5477447"}, // the largest result
        {"-92233720368.5477447", "-92233720368.5477447"},
        {"-0.33333333", "-0.33333333"},
        {"-0", "-0"}, // a negative residue below the last decimal
        {"100000000000000000000", "100000000000000000000"},
        {"664613997892457936000000000000000000", "664613997892457936000000000000000000"},
        {"1329227995784915725000000000000000000", "1329227995784915725000000000000000000"}, // below 2^120
        {"-1329227995784915725000000000000000000", "-1329227995784915725000000000000000000"},
        {"1.32922799578492E+36", "1.32922799578492E+36"}, // 2^120, where the exponent form begins
        {"-1.5E+300", "-1.5E+300"},
        {"1E+40", "1E+40"},
        {"1.79769313486232E+308", "1.79769313486232E+308"}, // the largest double, rounded up
        {"-1.79769313486232E+308", "-1.79769313486232E+308"},
    });
}

TEST(PastedNumber, ReadsGroupingMinusAndBlanks)
{
    ExpectShown({
        {"42", "42"}, {" 12,5\n", "12.5"}, {"\t-0.25 ", "-0.25"}, {",5", "0.5"}, {"7.", "7"},
        {"0,1", "0.1"}, {"-0,000", "-0"}, {"1234567890123", "1234567890123"},
        // A lone separator is the decimal point, whichever it is.
        {"1.234", "1.234"}, {"1,234", "1.234"}, {"12,5", "12.5"},
        // Grouping in either convention.
        {"1.234,56", "1234.56"}, {"1,234.56", "1234.56"}, {"1.234.567", "1234567"},
        {"1,234,567", "1234567"}, {"1,234,567.8", "1234567.80000000005"}, {"-1.234.567,891", "-1234567.89100000006"},
        {"12.345.678.901.234,5", "12345678901234.5"}, {"999,999.25", "999999.25"},
        // The typographic minus, as word processors and web pages write it.
        {"\u22123", "-3"}, {" \u22121.234,5 ", "-1234.5"},
    });
}

TEST(PastedNumber, RefusesAnythingElse)
{
    ExpectShown({
        {"", "refused"}, {"   ", "refused"}, {"-", "refused"}, {".", "refused"}, {"-,", "refused"},
        {"\u2212", "refused"}, {"abc", "refused"}, {"12a", "refused"}, {"0x1F", "refused"},
        {"½", "refused"}, {"１２", "refused"}, {"Error", "refused"},
        // Two numbers, or a sign in the wrong place.
        {"12 34", "refused"}, {"1.2.3", "refused"}, {"+5", "refused"}, {"5-", "refused"},
        {"--5", "refused"}, {"- 5", "refused"}, {"-\u22125", "refused"}, {"1-2", "refused"},
        // Grouping that is not well formed.
        {"1.234.5", "refused"}, {"1.23.456", "refused"}, {"12.34,5", "refused"},
        {"1.234,5.6", "refused"}, {"1,234.567.8", "refused"}, {"1.234,567,8", "refused"},
        {"1234.567,8", "refused"}, {"0.123.456", "refused"}, {".123.456", "refused"},
        {"1.234,", "refused"}, {"1,5.000", "refused"}, {"1..234", "refused"},
        // An exponent typed, not copied from the display.
        {"1e5", "refused"}, {"1E5", "refused"}, {"1E+5", "refused"}, {"2E+3", "refused"},
        {"1e+40", "refused"}, {"1,5E+40", "refused"}, {"1.50E+40", "refused"},
        {"1.5E+040", "refused"}, {"1.5E-40", "refused"}, {"1.5E+", "refused"},
        {"1.7976931348624E+308", "refused"}, {"1E+999999", "refused"},
        // More digits than the display ever shows.
        {"12345678901234567890123456789012345678", "refused"},
        {"0.0000000000000000000000000000000000001", "refused"},
    });
    EXPECT_EQ(ShownAfterPaste("1234567890123456789012345678901234567"), "1234567890123456841000000000000000000");
}

TEST(PastedNumber, RefusesTextsOverTheLimitUnread)
{
    const std::string blanks(PasteTextLimit - 1, ' ');
    EXPECT_EQ(ShownAfterPaste(blanks + "5"), "5");
    EXPECT_EQ(ShownAfterPaste(blanks + "55"), "refused");
    EXPECT_EQ(ShownAfterPaste(std::string(1 << 20, '7')), "refused");
}

// Doubles of every magnitude, subnormals and the largest included, results rounded to eight
// decimals, and the neighbours of the places where the display changes its form.
double RandomDouble(std::mt19937_64& random)
{
    switch (random() % 6) {
    case 0: return std::bit_cast<double>((random() & ~(0x7FFull << 52)) | (random() % 2047) << 52);
    case 1: return std::ldexp(static_cast<double>(random() % 100000), static_cast<int>(random() % 140) - 40);
    case 2: return static_cast<double>(static_cast<long long>(random() % 18446744073709ull)) / 1e8;
    case 3: return std::bit_cast<double>(random() % 0x10000000000000ull); // subnormal
    case 4: {
        const double edges[] = {0x1p120, 8192, 4096, 1e18, 1e12, 0.5e-12, std::numeric_limits<double>::max()};
        double v = edges[random() % std::size(edges)];
        for (auto steps = random() % 64; steps > 0; --steps)
            v = std::nextafter(v, random() % 2 ? 0.0 : std::numeric_limits<double>::max());
        return v;
    }
    default: return std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 100);
    }
}

TEST(PastedNumber, ReadsEveryTextTheDisplayShowsBackToTheSameText)
{
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 1000000; ++i) {
        double value = RandomDouble(random);
        if (random() % 2)
            value = -value;
        const std::string text = FormatNumber(value);
        const auto pasted = ParsePastedNumber(text);
        ASSERT_TRUE(pasted.has_value()) << text << " (the display of " << std::hexfloat << value << ")";
        ASSERT_EQ(FormatNumber(*pasted), text) << "the display of " << std::hexfloat << value;
    }
}

} // namespace
