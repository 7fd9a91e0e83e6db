#include "CalculatorFixture.h"

#include <vector>

namespace {

// Typed characters press the same buttons as clicks; "," and Backspace's character press none.
TEST_F(CalculatorFixture, TypedKeysPressTheirButtons)
{
    for (char key : std::string("12+3\r"))
        EXPECT_TRUE(Session.PressKey(key)) << int(key);
    EXPECT_EQ(Display, "15");
    EXPECT_FALSE(Session.PressKey(','));
    EXPECT_FALSE(Session.PressKey('\b'));
    EXPECT_FALSE(Session.Press("bogus"));
    EXPECT_EQ(Display, "15");
}

// The owner hears of each change of the indicator once, and of each beep.
TEST_F(CalculatorFixture, ReportsIndicatorChangesAndBeeps)
{
    std::vector<std::string> indicators;
    int beeps = 0;
    Session.OnIndicator = [&](std::string_view text) { indicators.emplace_back(text); };
    Session.OnBeep = [&] { ++beeps; };
    Keys("5 M+ M+ 1 / 0 = C MC MC");
    EXPECT_EQ(indicators, (std::vector<std::string>{"M", ""}));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Beeps(), 1);
}

// A pasted number enters like a recalled one; anything else beeps and changes nothing.
TEST_F(CalculatorFixture, PastesPlainNumbersOnly)
{
    Keys("7 +");
    EXPECT_TRUE(Session.Paste(" 12,5\n"));
    EXPECT_EQ(Display, "12.5");
    Keys("=");
    EXPECT_EQ(Display, "19.5");
    EXPECT_FALSE(Session.Paste("1e5"));
    EXPECT_EQ(Display, "19.5");
    EXPECT_EQ(Beeps(), 1);
    Keys("1 / 0 =");
    EXPECT_TRUE(Session.Paste("3"));
    EXPECT_EQ(Display, "3"); // a paste, like a recall, ends the error state
}

} // namespace
