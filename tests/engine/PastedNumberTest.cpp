/*
 * Pins down which pasted texts ParsePastedNumber takes as a number; for others it returns an empty
 * optional.
 */
#include "PastedNumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PastedNumber, AcceptsOnePlainNumber)
{
    const struct { const char* text; double value; } accepted[] = {
        {"42", 42}, {" 12,5\n", 12.5}, {"\t-0.25 ", -0.25}, {",5", 0.5}, {"7.", 7},
        {"1234567890", 1234567890}, {"-123456789", -123456789}, {"0,1", 0.1}, {"-0", -0.0},
    };
    for (const auto& a : accepted) {
        const auto value = ParsePastedNumber(a.text);
        ASSERT_TRUE(value.has_value()) << '"' << a.text << '"';
        EXPECT_EQ(*value, a.value) << '"' << a.text << '"';
        // Minus zero equals zero, so "-0" needs the sign compared separately.
        EXPECT_EQ(std::signbit(*value), std::signbit(a.value)) << '"' << a.text << '"';
    }
}

// Ten digits pass above, eleven fail here; a second decimal mark, a plus sign or an exponent also
// refuses the whole text.
TEST(PastedNumber, RefusesEverythingElse)
{
    for (const char* text : {"", "   ", "-", ".", "-,", "abc", "12a", "1e5", "1E5", "12 34", "1.234,5",
                             "1,234,567", "1.2.3", "+5", "5-", "--5", "12345678901", " 123456789012 ",
                             "0x1F", "½", "１２"}) {
        EXPECT_FALSE(ParsePastedNumber(text).has_value()) << '"' << text << '"';
    }
}

} // namespace
