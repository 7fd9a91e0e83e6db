#include "CorrectlyRounded.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(VALKARO_ARITHMETIC_PORTABLE)
#include <mpfr.h>

// MPFR rounds the text to 64 bits; the result reaches a Real exactly as two doubles (53 and
// 11 bits of a significand in [0.5, 1)) and a scaling by powers of two.
Real CorrectlyRounded(const std::string& decimal)
{
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_strtofr(x, decimal.c_str(), nullptr, 10, MPFR_RNDN);
    if (mpfr_zero_p(x)) {
        const bool negative = mpfr_signbit(x);
        mpfr_clear(x);
        return negative ? -Real(0.0) : Real(0.0);
    }
    long exponent = mpfr_get_exp(x);
    mpfr_mul_2si(x, x, -exponent, MPFR_RNDN);
    const double high = mpfr_get_d(x, MPFR_RNDN);
    mpfr_sub_d(x, x, high, MPFR_RNDN);
    const double low = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);

    Real r = Real(high) + Real(low);
    while (exponent != 0) {
        const long step = std::clamp(exponent, -512L, 512L);
        r = r * Real(std::ldexp(1.0, static_cast<int>(step)));
        exponent -= step;
    }
    return r;
}

#else

Real CorrectlyRounded(const std::string& decimal)
{
    return std::strtold(decimal.c_str(), nullptr);
}

#endif
