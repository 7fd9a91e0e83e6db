#pragma once
// The extended format on any processor, computed with MPFR: a 64-bit significand, the x87
// exponent range and its subnormals (mpfr_subnormalize after every step), round to nearest
// with ties to even. Every step gives the bits the x87 unit gives; faults are MPFR's sticky
// flags, read where the x87 build reads its status flags, and raised where the x87 unit
// raises its own (see Arithmetic.h, through which this is included).

#include "Backend.h"
#include "Faults.h"

#include <compare>
#include <concepts>
#include <cstdint>

VALKARO_ENGINE_BEGIN

class Real {
public:
    Real() = default; // +0
    Real(double v);   // exact
    template <std::integral I>
    Real(I v) : Real(FromInteger(static_cast<long long>(v))) {}

    friend Real operator+(const Real& a, const Real& b);
    friend Real operator-(const Real& a, const Real& b);
    friend Real operator*(const Real& a, const Real& b);
    friend Real operator/(const Real& a, const Real& b);
    Real operator-() const;
    friend bool operator==(const Real& a, const Real& b);
    friend std::partial_ordering operator<=>(const Real& a, const Real& b);

    // floor(log2 |v|) for a finite v other than zero.
    int Exponent() const;
    bool IsNegative() const { return Kind < 0; }

private:
    friend class MpfrView;
    friend Real Abs(const Real& x);
    static Real FromInteger(long long v);

    // An MPFR number of 64 bits kept by value: MPFR's kind (zero, regular, infinity, NaN) with
    // the sign, the exponent, and the significand's limbs, which a view hands to MPFR in place.
    int Kind = 2; // MPFR_ZERO_KIND, positive
    long Exp = 0;
    std::uint64_t Limbs = 0;
};

Real Sqrt(const Real& x);
Real Abs(const Real& x);

// What an ArithmeticScope saves: MPFR's exponent range and its flags, which the scope gives
// back on leaving. Precision and rounding belong to each operation, so no other MPFR setting
// is touched.
struct ArithmeticSettings {
    long Emin;
    long Emax;
    unsigned Flags;
};

double ToDouble(const Real& x);
long long RoundToInt64(const Real& x);

VALKARO_ENGINE_END
