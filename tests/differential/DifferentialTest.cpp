// The x87 and the portable arithmetic must give the same faces and the same bits.

#include "Replay.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>

// GoogleTest finds this overload through the namespace of its argument, so it has to stay outside
// the unnamed namespace below. Without it, a failed comparison would print the raw bytes of the
// trace.
void PrintTo(const PrimitiveTrace& trace, std::ostream* out)
{
    *out << '"' << trace.Result << "\", fault " << trace.Fault;
}

namespace {

using enum ArithmeticBackend;

// Joins the actions up to and including index upTo, so a failure message ends with the key after
// which the two faces first differed. The bound on faces.size() keeps a too large index harmless.
std::string Describe(const std::vector<Face>& faces, std::size_t upTo)
{
    std::string keys;
    for (std::size_t i = 0; i <= upTo && i < faces.size(); ++i)
        keys += faces[i].Action + " ";
    return keys;
}

TEST(Arithmetics, ShowTheSameFacesForRandomKeySequences)
{
    std::mt19937_64 random(20261215);
    for (int sequence = 0; sequence < 100000; ++sequence) {
        std::vector<std::uint8_t> script(1 + random() % 40);
        for (auto& byte : script)
            byte = static_cast<std::uint8_t>(random());
        const auto x87 = Replay<X87>(script);
        const auto portable = Replay<Portable>(script);
        ASSERT_EQ(x87.size(), portable.size());
        for (std::size_t i = 0; i < x87.size(); ++i) {
            ASSERT_EQ(x87[i], portable[i]) << "sequence " << sequence << ": " << Describe(x87, i);
        }
        ASSERT_EQ(RepasteFault(x87), "") << "sequence " << sequence << ": " << Describe(x87, x87.size());
    }
}

// Doubles of every magnitude, subnormals and the largest included, and the texts around them.
double RandomDouble(std::mt19937_64& random)
{
    switch (random() % 4) {
    // Clears the 11 exponent bits and puts in 0 to 2046. The exponent 2047, which marks infinities
    // and NaNs, cannot come up; sign and mantissa stay random.
    case 0: return std::bit_cast<double>((random() & ~(0x7FFull << 52)) | (random() % 2047) << 52);
    // An integer below 100000 scaled by 2^-40 to 2^39, so its mantissa is short and many results
    // come out exact.
    case 1: return std::ldexp(static_cast<double>(random() % 100000), static_cast<int>(random() % 80) - 40);
    // Amounts as a user might type them, from 0 to 999999.999 in steps of a thousandth.
    case 2: return static_cast<double>(random() % 1000000000) / 1000;
    // Fills just the 52 mantissa bits and leaves sign and exponent zero. If all the bits happen to
    // be zero, the result is 0.
    default: return std::bit_cast<double>(random() % 0x10000000000000ull); // subnormal
    }
}

TEST(Arithmetics, GiveTheSameBitsForEveryStep)
{
    std::mt19937_64 random(42);
    const std::string alphabet = "0123456789.-eE+ ,\xE2\x88\x92";
    for (int i = 0; i < 100000; ++i) {
        const double a = RandomDouble(random) * (random() % 2 ? 1 : -1), b = RandomDouble(random);
        std::string text(random() % 24, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        if (random() % 4 == 0) // the ends of the extended range: subnormals and overflow
            text = std::to_string(random()) + (random() % 2 ? "e-" : "e") + std::to_string(4890 + random() % 80);
        ASSERT_EQ(TraceParse<X87>(text), TraceParse<Portable>(text)) << text;
        ASSERT_EQ(TraceSteps<X87>(a, b), TraceSteps<Portable>(a, b)) << a << " " << b;
        const Repaste repaste = RepasteValue<X87>(a);
        ASSERT_EQ(repaste, RepasteValue<Portable>(a)) << std::hexfloat << a;
        ASSERT_EQ(repaste.Shown, repaste.Copied) << "pasted back, the display of " << std::hexfloat << a;
    }
}

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const double SignalingNaN = std::numeric_limits<double>::signaling_NaN();

// The names are in the order of the enumerators, because the enumerator's value is the index. A
// primitive added to the enum needs its entry at the same place here.
const char* Name(Primitive primitive)
{
    constexpr const char* Names[] = {
        "Real(a)", "a + b", "a - b", "a * b", "a / b", "-a", "Abs(a)", "Sqrt(a)", "a == b", "a != b",
        "a < b", "a <= b", "a > b", "a >= b", "a <=> b", "ToDouble(a)", "RoundToInt64(a)",
    };
    return Names[static_cast<int>(primitive)];
}

// Where the x87 unit flags an invalid operation, and where not: the portable build must flag
// the same, although MPFR on its own flags every NaN it returns and no comparison.
TEST(Arithmetics, FlagAnInvalidOperationOnlyWhereANaNIsMadeFromNumbers)
{
    using enum Primitive;
    // The expected traces are written out, so an error shared by both builds is still noticed. An
    // empty Result means that the conversion raised its fault instead of giving a number. The two
    // parts of "-0x0p+0+0x0p+0" are the nearest double, -0, and the remainder, where -0 minus -0
    // gives +0.
    const struct {
        const char* Why;
        Primitive Step;
        double A, B;
        PrimitiveTrace Expected;
    } cases[] = {
        {"made from numbers", Subtract, Inf, Inf, {"nan", "invalid"}},
        {"made from numbers", Add, -Inf, Inf, {"nan", "invalid"}},
        {"made from numbers", Divide, 0.0, 0.0, {"nan", "invalid"}},
        {"made from numbers", Divide, -Inf, Inf, {"nan", "invalid"}},
        {"made from numbers", Multiply, 0.0, -Inf, {"nan", "invalid"}},
        {"made from numbers", Sqrt, -1.0, 0, {"nan", "invalid"}},
        {"made from numbers", Sqrt, -Inf, 0, {"nan", "invalid"}},
        {"conversion out of range", RoundToInt64, 0x1p63, 0, {"", "invalid"}},
        {"conversion out of range", RoundToInt64, -Inf, 0, {"", "invalid"}},
        {"conversion out of range", RoundToInt64, NaN, 0, {"", "invalid"}},
        {"in range: the smallest integer", RoundToInt64, -0x1p63, 0, {"-9223372036854775808", "none"}},
        {"the root of -0 is -0", Sqrt, -0.0, 0, {"-0x0p+0+0x0p+0", "none"}},
        {"passed on", Add, NaN, 1.0, {"nan", "none"}},
        {"passed on", Subtract, 1.0, NaN, {"nan", "none"}},
        {"passed on", Multiply, NaN, 0.0, {"nan", "none"}},
        {"passed on, no division by zero", Divide, NaN, 0.0, {"nan", "none"}},
        {"passed on", Divide, Inf, NaN, {"nan", "none"}},
        {"passed on", Sqrt, NaN, 0, {"nan", "none"}},
        {"passed on", Negate, NaN, 0, {"nan", "none"}},
        {"passed on", Abs, -NaN, 0, {"nan", "none"}},
        {"passed on", ToDouble, NaN, 0, {"nan", "none"}},
        {"constructed", FromDouble, NaN, 0, {"nan", "none"}},
        {"a signaling NaN is quietened on loading", FromDouble, SignalingNaN, 0, {"nan", "invalid"}},
        {"a signaling NaN is quietened on loading", Add, 1.0, SignalingNaN, {"nan", "invalid"}},
        {"quiet comparison", Equal, NaN, NaN, {"false", "none"}},
        {"quiet comparison", NotEqual, NaN, 1.0, {"true", "none"}},
        {"ordered comparison", Less, NaN, 1.0, {"false", "invalid"}},
        {"ordered comparison", LessEqual, 1.0, NaN, {"false", "invalid"}},
        {"ordered comparison", Greater, Inf, NaN, {"false", "invalid"}},
        {"ordered comparison", GreaterEqual, NaN, NaN, {"false", "invalid"}},
        {"ordered comparison", Compare, NaN, -Inf, {"unordered", "invalid"}},
        {"ordered comparison of numbers", Less, 1.0, Inf, {"true", "none"}},
        {"infinities are numbers", Add, Inf, 1.0, {"inf", "none"}},
        {"infinities are numbers", Divide, -Inf, 0.0, {"-inf", "none"}},
        {"finite over zero", Divide, -1.0, 0.0, {"-inf", "division by zero"}},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and checking each
    // build against the table on its own shows which of the two deviates.
    for (const auto& c : cases) {
        const std::string step = std::string(Name(c.Step)) + " with a = " + std::to_string(c.A) +
                                 ", b = " + std::to_string(c.B) + " (" + c.Why + ")";
        EXPECT_EQ(TracePrimitive<X87>(c.Step, c.A, c.B), c.Expected) << "x87: " << step;
        EXPECT_EQ(TracePrimitive<Portable>(c.Step, c.A, c.B), c.Expected) << "portable: " << step;
    }
}

// Every primitive on every pair of the values around NaN, the infinities and the limits.
TEST(Arithmetics, GiveTheSameResultsAndFaultsForNaNsAndInfinities)
{
    // Around the limits of a 64-bit integer, -2^63 still fits and 2^63 does not. Doubles just
    // beyond -2^63 are 2048 apart, so -2^63 - 2048 is the first one below the range.
    const double values[] = {NaN, -NaN, SignalingNaN, Inf, -Inf, 0.0, -0.0, 1.0, -1.0, 0.5,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                             0x1p63, -0x1p63, -0x1p63 - 2048};
    // RoundToInt64 has to remain the last enumerator, or the primitives after it would go
    // untested. The 17 primitives on 15 times 15 pairs make 3825 comparisons. One-operand
    // primitives get every b as well, since making b can raise a fault of its own.
    for (int p = 0; p <= static_cast<int>(Primitive::RoundToInt64); ++p) {
        const auto primitive = static_cast<Primitive>(p);
        for (double a : values) {
            for (double b : values) {
                ASSERT_EQ(TracePrimitive<X87>(primitive, a, b), TracePrimitive<Portable>(primitive, a, b))
                    << Name(primitive) << " with a = " << a << ", b = " << b;
            }
        }
    }
}

} // namespace
