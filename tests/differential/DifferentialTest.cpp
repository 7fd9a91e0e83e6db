// The x87 and the portable arithmetic must give the same faces and the same bits.

#include "Replay.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

using enum ArithmeticBackend;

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
    }
}

// Doubles of every magnitude, subnormals and the largest included, and the texts around them.
double RandomDouble(std::mt19937_64& random)
{
    switch (random() % 4) {
    case 0: return std::bit_cast<double>(random() & ~(0x7FFull << 52) | (random() % 2047) << 52);
    case 1: return std::ldexp(static_cast<double>(random() % 100000), static_cast<int>(random() % 80) - 40);
    case 2: return static_cast<double>(random() % 1000000000) / 1000;
    default: return std::bit_cast<double>(random() % 0x10000000000000ull); // subnormal
    }
}

TEST(Arithmetics, GiveTheSameBitsForEveryStep)
{
    std::mt19937_64 random(42);
    const std::string alphabet = "0123456789.-eE+ ,";
    for (int i = 0; i < 100000; ++i) {
        const double a = RandomDouble(random) * (random() % 2 ? 1 : -1), b = RandomDouble(random);
        std::string text(random() % 24, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        if (random() % 4 == 0) // the ends of the extended range: subnormals and overflow
            text = std::to_string(random()) + (random() % 2 ? "e-" : "e") + std::to_string(4890 + random() % 80);
        ASSERT_EQ(TraceParse<X87>(text), TraceParse<Portable>(text)) << text;
        ASSERT_EQ(TraceSteps<X87>(a, b), TraceSteps<Portable>(a, b)) << a << " " << b;
    }
}

} // namespace
