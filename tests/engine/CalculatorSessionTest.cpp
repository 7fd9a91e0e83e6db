#include "CalculatorFixture.h"
#include "PastedNumber.h"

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

// Whatever its length, a pasted number then takes keys as the same value recalled from the
// memory does: Backspace shortens it, digits are not appended beyond the typing limit, the
// point is not typed twice, and it is the right operand.
TEST(PasteThenKeys, BehavesAsTheSameValueRecalled)
{
    const char* texts[] = {"3.1415926535", "176366841.428571433", "1.234,5", "12", "-0", "0,5",
                           "1.32922799578492E+36", "\u22121.234.567"};
    const char* scripts[] = {"BS BS 5", "7 , 5", ", 5", "BS BS BS BS", "+/- BS 1", "= 2", "BS * 2 ="};
    for (const char* text : texts) {
        const auto value = ParsePastedNumber(text);
        ASSERT_TRUE(value.has_value()) << text;
        for (const char* script : scripts) {
            CalculatorSession pasted, recalled;
            for (auto* session : {&pasted, &recalled}) {
                session->Press("3");
                session->Press("+");
            }
            pasted.Paste(text);
            recalled.Calculator().Memory = *value;
            recalled.Press("MR");
            std::istringstream tokens(script);
            std::string shown = "after the paste";
            for (std::string token;; shown = "after " + token) {
                ASSERT_EQ(pasted.Display(), recalled.Display()) << "pasted " << text << ", " << shown << " of " << script;
                if (!(tokens >> token))
                    break;
                ASSERT_TRUE(pasted.Press(token) && recalled.Press(token)) << token;
            }
            EXPECT_EQ(pasted.Beeps(), recalled.Beeps()) << "pasted " << text << ", then " << script;
        }
    }
}

} // namespace
