#include "CalculatorFixture.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

namespace {

struct Sequence {
    const char* Keys;
    const char* Display;
    const char* Indicator = "";
    int Beeps = 0;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << '"' << s.Keys << '"'; }

class KeySequences : public CalculatorFixture, public ::testing::WithParamInterface<Sequence> {};

TEST_P(KeySequences, LeaveTheExpectedFace)
{
    const Sequence& s = GetParam();
    Keys(s.Keys);
    EXPECT_EQ(Display, s.Display);
    EXPECT_EQ(Indicator(), s.Indicator);
    EXPECT_EQ(Beeps(), s.Beeps);
    EXPECT_EQ(Calc.Shown, Calc.Entry);
}

// Typing and editing the entry.
INSTANTIATE_TEST_SUITE_P(Entry, KeySequences, ::testing::Values(
    Sequence{"", "0"},
    Sequence{"1 2 3 4 5 6 7 8 9 0 1", "1234567890"},         // the eleventh character is dropped
    Sequence{"0 0 7", "7"},                                   // a leading zero is replaced
    Sequence{", 5", "0.5"},
    Sequence{"1 2 3 BS", "12"},
    Sequence{"5 BS", "0"},
    Sequence{"5 + BS", "5"},                                  // nothing to edit after an operator
    Sequence{"1 2 , 5 BS BS ,", "12"},                        // the point stays refused in that entry
    Sequence{"1 2 3 4 5 6 7 8 9 0 , BS ,", "123456789"},      // refused even when dropped at the limit
    Sequence{"Pi", "3.1415926535"},
    Sequence{"Pi 1", "3.1415926535"},                         // the recalled text is already too long
    Sequence{"5 M+ MR", "5", "M"},
    Sequence{"5 M+ C MR 1", "51", "M"},                       // typing extends a recalled value
    Sequence{"5 +/- BS 0", "-0"},
    Sequence{"0 , 3 M+ 0 , 1 +/- M+ 0 , 2 +/- M+ MR", "-0", "M"} // the memory holds a residue
));

// Evaluation, repeats, percentage and the one-operand commands.
INSTANTIATE_TEST_SUITE_P(Commands, KeySequences, ::testing::Values(
    Sequence{"1 2 + 3 =", "15"},
    Sequence{"7 / 3 =", "2.33333333"},
    Sequence{"1 / 3 * 3 =", "0.99999999"},
    Sequence{"1 / 5 1 2 =", "0.00195312"},                    // ties go to the even integer
    Sequence{"3 / 5 1 2 =", "0.00585938"},
    Sequence{"0 , 1 + 0 , 2 =", "0.3"},
    Sequence{"9 9 9 9 9 * 9 9 9 9 9 =", "9999800001"},
    Sequence{"1 2 3 4 5 6 , 7 + 0 =", "123456.699999999997"},
    Sequence{"1 2 3 4 5 6 7 8 9 0 / 7 =", "176366841.428571433"},
    Sequence{"5 +/- BS 0 Sqrt", "0"},
    Sequence{"2 Sqrt", "1.41421356"},
    Sequence{"2 1/x", "0.5"},
    Sequence{"Pi * 2 =", "6.28318531"},
    Sequence{"Pi +/-", "-3.14159265"},                        // "+/-" rounds, the recall does not
    Sequence{"9 Sqrt 1", "31"},                               // digits extend a one-operand result
    Sequence{"3 + 4 *", "7"},                                 // left to right, no precedence
    Sequence{"3 + - 4 =", "-1"},                              // a second operator replaces the first
    Sequence{"2 + =", "4"},
    Sequence{"6 / =", "1"},
    Sequence{"5 - =", "0"},
    Sequence{"2 * =", "4"},
    Sequence{"2 + 3 = + =", "8"},
    Sequence{"2 + 3 = = + =", "10"},                          // "=" again stores the result as operand
    Sequence{"5 - 3 M+ =", "-2", "M"},                        // "M+" ends the entry: repeat case
    Sequence{"2 + 3 M+ 4 =", "7", "M"},
    Sequence{"2 + 3 M+ MR =", "6", "M"},
    Sequence{"5 + 1/x 3 =", "3.2"},
    Sequence{"5 0 %", "0"},
    Sequence{"1 0 0 + 5 %", "5"},
    Sequence{"1 0 0 + 5 % =", "105"},
    Sequence{"2 0 0 + 1 0 % =", "220"},
    Sequence{"1 , 5 M+ , 5", "0.5", "M"}                      // "M+" ends the entry like an operator
));

// A point typed onto a text that already holds one is refused, wherever that point came from.
INSTANTIATE_TEST_SUITE_P(SecondPoint, KeySequences, ::testing::Values(
    Sequence{"2 1/x , 5", "0.55"},
    Sequence{"Pi , % ,", "0."},
    Sequence{"5 M+ MR , 5", "5.5", "M"},                     // a recalled integer takes a point
    Sequence{"2 , 5 M+ C MR , 1", "2.51", "M"}
));

// The memory indicator follows the memory after "M+" and "MC"; "m" is "M+".
INSTANTIATE_TEST_SUITE_P(Memory, KeySequences, ::testing::Values(
    Sequence{"M+", "0"},
    Sequence{"5 M+", "5", "M"},
    Sequence{"5 M+ +/- M+", "-5", ""},
    Sequence{"5 M+ MC", "5", ""},
    Sequence{"5 M+ MC MR", "0", ""},
    Sequence{"5 M+ 1 / 0 = MC", "Error", "M", 1},             // ignored in the error state
    Sequence{"5 M+ 1 / 0 = MR", "5", "M", 1}                  // a recall ends the error state
));

// Every fault shows "Error" and beeps once; only "C", "MR" and "Pi" leave that state.
INSTANTIATE_TEST_SUITE_P(Faults, KeySequences, ::testing::Values(
    Sequence{"1 / 0 =", "Error", "", 1},
    Sequence{"1 / 0 = 5 BS , + =", "Error", "", 1},
    Sequence{"1 / 0 = C", "0", "", 1},
    Sequence{"1 / 0 = Pi", "3.1415926535", "", 1},
    Sequence{"0 / 0 =", "Error", "", 1},
    Sequence{"9 9 9 9 9 9 9 9 9 9 * 1 0 =", "Error", "", 1},
    Sequence{"4 +/- Sqrt", "Error", "", 1},
    Sequence{"0 1/x", "Error", "", 1},
    Sequence{"5 +/- BS 0 1/x", "Error", "", 1},
    Sequence{"9 9 9 9 9 9 9 9 9 9 + 9 9 9 9 9 9 9 9 9 9 %", "Error", "", 1}
));

// A fault leaves the memory as it was and no flag pending, and the next calculation is exact.
TEST_F(CalculatorFixture, FaultsKeepMemoryAndLeaveTheFpuClean)
{
    for (const char* fault : {"1 / 0 =", "0 / 0 =", "4 +/- Sqrt", "0 1/x", "9 9 9 9 9 9 9 9 9 9 * 1 0 ="}) {
        Keys("C 7 M+ C");
        const long beeps = Beeps();
        Keys(fault);
        EXPECT_EQ(Display, "Error") << fault;
        EXPECT_EQ(Beeps(), beeps + 1) << fault;
        EXPECT_EQ(Calc.Memory, 7.0) << fault;
        EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) << fault;
        Keys("C 7 / 3 = MC");
        EXPECT_EQ(Display, "2.33333333") << fault;
    }
}

TEST_F(CalculatorFixture, MemoryOverflowIsAFaultThatKeepsTheMemory)
{
    Calc.Memory = DBL_MAX;
    Keys("MR M+");
    EXPECT_EQ(Display, "Error");
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Calc.Memory, DBL_MAX);
}

// Only the memory reaches 2^120: each "MR", "M+" doubles it. Its texts switch to the exponent
// form, keep being read back, and any calculation with them faults.
TEST_F(CalculatorFixture, DoubledMemoryShowsInExponentForm)
{
    Keys("9 9 9 9 9 9 9 9 9 9 M+");
    for (int i = 0; i < 90; ++i)
        Keys("MR M+");
    EXPECT_NEAR(Calc.Memory / std::ldexp(9999999999.0, 90), 1.0, 1e-12);
    EXPECT_EQ(Display.substr(0, 10), "6.18970019"); // the last recall: half the memory
    EXPECT_EQ(Display.substr(Display.size() - 4), "E+36");
    Keys("MR");
    EXPECT_EQ(Display, FormatNumber(Calc.Memory));
    Keys("+ 1 =");
    EXPECT_EQ(Display, "Error");
}

TEST_F(CalculatorFixture, ShowsOnlyChangedTexts)
{
    const int calls = DisplayCalls;
    Keys("0 0 + =");
    EXPECT_EQ(DisplayCalls, calls);
}

TEST_F(CalculatorFixture, OperatorsEndTheEntry)
{
    Keys("1 , 5 +");
    EXPECT_TRUE(Calc.NewEntry);
    EXPECT_FALSE(Calc.PointTyped);
    EXPECT_FALSE(Calc.NumberTyped);
    EXPECT_EQ(Calc.PendingOp, "add");
    EXPECT_EQ(Calc.LastOperand, "1.5");
}

} // namespace
