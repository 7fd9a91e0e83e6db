#pragma once
// The working precision: the 80-bit extended format (64-bit significand, 15-bit exponent with
// its subnormals, round to nearest with ties to even). Two builds give the same bits:
//   x87        the x86 unit's own format, in long double (X87Arithmetic.h);
//   portable   MPFR at 64 bits with the extended exponent range (MpfrArithmetic.h).
// Both offer the same small interface:
//   Real                    an extended value: + - * /, unary -, comparisons, Exponent();
//                           made exactly from a double or an integer
//   Sqrt(x), Abs(x)
//   ArithmeticScope         the working settings for its lifetime, flags cleared; on leaving,
//                           the caller's settings come back and no fault flag is left raised
//   ToDouble(x)             rounds to double and throws EArithmetic when a fault was flagged in
//                           any step since the scope began or the last check (flags are sticky)
//   RoundToInt64(x)         ties to even; outside the signed 64-bit range, an invalid operation
//   NearestPowerOfTen(p)    the extended value nearest to 10^p, p in 0..31 or 32 * k up to 4928

#include "Backend.h"
#include "Faults.h"

#if defined(VALKARO_ARITHMETIC_PORTABLE)
#include "MpfrArithmetic.h"
#else
#include "X87Arithmetic.h"
#endif
