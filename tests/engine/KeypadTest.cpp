/*
 * Checks the button table and the lookup from a typed character to a button. Numbers and captions
 * go into sets, so a duplicate shows as a smaller count.
 */
#include "CalculatorFixture.h"

#include <set>

namespace {

TEST(Keypad, HoldsTwentyFiveDistinctButtons)
{
    std::set<int> numbers;
    std::set<std::string_view> captions;
    for (const auto& b : Keypad) {
        numbers.insert(b.Number);
        captions.insert(b.Caption);
    }
    // 25 distinct numbers, the smallest 1 and the largest 25, can only be 1 to 25 without a gap.
    EXPECT_EQ(numbers.size(), 25u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 25);
    EXPECT_EQ(captions.size(), 25u);
}

struct KeyCase {
    char Key;
    const char* Caption; // nullptr: the key presses nothing
};

TEST(Keypad, MapsKeyCharactersToButtons)
{
    const KeyCase cases[] = {
        {'\r', "="}, {'=', "="}, {'%', "%"}, {'*', "*"}, {'+', "+"}, {'-', "-"}, {'.', ","},
        {'/', "/"}, {'0', "0"}, {'9', "9"}, {'C', "C"}, {'c', "C"}, {'M', "M+"}, {'m', "M+"},
        {'P', "Pi"}, {'p', "Pi"}, {'Q', "Sqrt"}, {'q', "Sqrt"}, {'R', "MR"}, {'r', "MR"},
        {'X', "1/x"}, {'x', "1/x"}, {'_', "+/-"},
        {',', nullptr}, {'\b', nullptr}, {'a', nullptr}, {' ', nullptr}, {'\0', nullptr},
    };
    for (const auto& c : cases) {
        const KeypadButton* button = ButtonByKey(c.Key);
        // A missing button and a null expectation both become "(none)", so neither null pointer is
        // read.
        const std::string_view caption = button ? button->Caption : "(none)";
        EXPECT_EQ(caption, c.Caption ? c.Caption : "(none)") << "key " << int(c.Key);
    }
    // MC is the one button allowed to have no key.
    for (const auto& b : Keypad) {
        if (b.Caption != "MC") {
            EXPECT_FALSE(b.Keys.empty()) << b.Caption;
        }
    }
}

} // namespace
