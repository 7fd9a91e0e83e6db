#pragma once
// The extended format as the x86 unit computes it: Real is a long double, every operation one
// x87 instruction. Faults are read from the sticky status flags when a value leaves the format
// (ToDouble, RoundToInt64); hardware traps are never enabled. Included through Arithmetic.h.

#include "Backend.h"
#include "Faults.h"

#include <cfenv>
#include <cmath>
#include <compare>
#include <concepts>
#include <limits>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The x87 arithmetic needs an x86 processor; configure with -DVALKARO_ARITHMETIC=portable."
#endif
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format (64-bit significand)");

VALKARO_ENGINE_BEGIN

class Real {
public:
    constexpr Real() = default;
    constexpr Real(double v) : Value(v) {}
    constexpr Real(long double v) : Value(v) {}
    template <std::integral I>
    constexpr Real(I v) : Value(static_cast<long double>(v)) {}

    friend Real operator+(Real a, Real b) { return a.Value + b.Value; }
    friend Real operator-(Real a, Real b) { return a.Value - b.Value; }
    friend Real operator*(Real a, Real b) { return a.Value * b.Value; }
    friend Real operator/(Real a, Real b) { return a.Value / b.Value; }
    Real operator-() const { return -Value; }
    friend bool operator==(Real a, Real b) { return a.Value == b.Value; }
    // An ordered comparison that meets a NaN is an invalid operation, as IEEE 754's < is. Said
    // here in so many words: for <=> one compiler picks the unit's signaling compare, another
    // its quiet one.
    friend std::partial_ordering operator<=>(Real a, Real b)
    {
        if (std::isunordered(a.Value, b.Value)) [[unlikely]] {
            std::feraiseexcept(FE_INVALID);
            return std::partial_ordering::unordered;
        }
        return a.Value <=> b.Value;
    }

    // floor(log2 |v|) for a finite v other than zero.
    int Exponent() const { return std::ilogb(Value); }
    bool IsNegative() const { return std::signbit(Value); }
    long double Extended() const { return Value; }

private:
    long double Value = 0;
};

inline Real Sqrt(Real x) { return std::sqrt(x.Extended()); }
inline Real Abs(Real x) { return std::fabs(x.Extended()); }

// What an ArithmeticScope saves: the caller's control word (precision, rounding, exception
// masks). The scope clears the flags when it begins and ends, the caller's included.
struct ArithmeticSettings {
    unsigned short ControlWord;
};

inline double ToDouble(Real x)
{
    // volatile: to the compiler a conversion has no effect on the status flags, so it could
    // compute it after reading them. A volatile store must happen where it is written.
    volatile double d = static_cast<double>(x.Extended());
    CheckFaults();
    return d;
}

long long RoundToInt64(Real x);

VALKARO_ENGINE_END
