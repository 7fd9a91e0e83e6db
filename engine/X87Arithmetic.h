#pragma once
// The extended format as the x86 unit computes it: Real is a long double, every operation one
// x87 instruction. Faults are read from the sticky status flags when a value leaves the format
// (ToDouble, RoundToInt64); hardware traps are never enabled.

#include "Backend.h"
#include "Faults.h"

#include <cmath>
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
    friend auto operator<=>(Real a, Real b) { return a.Value <=> b.Value; }

    // floor(log2 |v|) for a finite v other than zero.
    int Exponent() const { return std::ilogb(Value); }
    bool IsNegative() const { return std::signbit(Value); }
    long double Extended() const { return Value; }

private:
    long double Value = 0;
};

inline Real Sqrt(Real x) { return std::sqrt(x.Extended()); }
inline Real Abs(Real x) { return std::fabs(x.Extended()); }

// Puts the x87 unit into the working settings for the lifetime of the scope and clears its
// flags; on leaving, clears the flags again and gives the caller back its own control word.
class ArithmeticScope {
public:
    ArithmeticScope();
    ~ArithmeticScope();
    ArithmeticScope(const ArithmeticScope&) = delete;
    ArithmeticScope& operator=(const ArithmeticScope&) = delete;

private:
    unsigned short SavedControlWord;
};

// Throws EArithmetic when invalid operation, division by zero or overflow is flagged,
// after clearing the flags so that the next operation starts clean.
void CheckFaults();

inline double ToDouble(Real x)
{
    // volatile: to the compiler a conversion has no effect on the status flags, so it could
    // compute it after reading them. A volatile store must happen where it is written.
    volatile double d = static_cast<double>(x.Extended());
    CheckFaults();
    return d;
}

long long RoundToInt64(Real x);

Real NearestPowerOfTen(int p);

VALKARO_ENGINE_END
