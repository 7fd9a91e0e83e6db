#include "CalculatorFixture.h"
#include "CorrectlyRounded.h"
#include "NumberText.h"

#include <cfenv>

namespace {

unsigned short ControlWord()
{
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(unsigned short cw) { asm volatile("fldcw %0" : : "m"(cw)); }

// Another library may leave the x87 unit in double or single precision, or round differently;
// the calculator must compute the same digits anyway and give the settings back.
TEST_F(CalculatorFixture, CalculatesExactlyWhateverTheCallerLeftInTheFpu)
{
    const unsigned short original = ControlWord();
    const unsigned short foreign[] = {
        static_cast<unsigned short>((original & ~0x0F00) | 0x0200),  // double precision
        static_cast<unsigned short>((original & ~0x0F00) | 0x0000),  // single precision
        static_cast<unsigned short>((original & ~0x0F00) | 0x0F00),  // extended, toward zero
        static_cast<unsigned short>((original & ~0x0F00) | 0x0700),  // extended, toward +inf
    };
    for (unsigned short cw : foreign) {
        Keys("C");
        SetControlWord(cw);
        Keys("1 2 3 4 5 6 , 7 + 0 =");
        const std::string sum = Display;
        Keys("C 2 Sqrt");
        const std::string root = Display;
        const std::string text = FormatNumber(12345678.9);
        const Real parsed = ParseNumber("4.204596");
        EXPECT_EQ(ControlWord(), cw);
        SetControlWord(original);

        EXPECT_EQ(sum, "123456.699999999997") << std::hex << cw;
        EXPECT_EQ(root, "1.41421356") << std::hex << cw;
        EXPECT_EQ(text, "12345678.90000000037") << std::hex << cw;
        EXPECT_EQ(parsed, CorrectlyRounded("4.204596")) << std::hex << cw;
    }
}

// Flags someone else left pending are not mistaken for a fault of the calculator's own.
TEST_F(CalculatorFixture, IgnoresFlagsRaisedBeforeTheOperation)
{
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    Keys("7 / 2 =");
    EXPECT_EQ(Display, "3.5");
    EXPECT_EQ(Beeps(), 0);
    EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
}

} // namespace
