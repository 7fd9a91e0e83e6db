#pragma once
// The parts of an x87 extended value: a 64-bit significand with an explicit integer bit and
// a 15-bit exponent biased by 16383.

#include <cstdint>
#include <cstring>

class Extended {
public:
    explicit Extended(long double v) { std::memcpy(&Bits, &v, sizeof Bits); }

    // floor(log2 |v|) for a normal, nonzero v.
    int Exponent() const { return (Bits.SignExponent & 0x7FFF) - 16383; }
    std::uint64_t Significand() const { return Bits.Significand; }

private:
    struct {
        std::uint64_t Significand;
        std::uint16_t SignExponent;
    } Bits;
};
