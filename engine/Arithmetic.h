#pragma once
// The working precision: the 80-bit extended format (64-bit significand, 15-bit exponent with
// its subnormals, round to nearest with ties to even). Two builds give the same bits and raise
// the same faults:
//   x87        the x86 unit's own format, in long double (X87Arithmetic.h);
//   portable   MPFR at 64 bits with the extended exponent range (MpfrArithmetic.h).
// Each defines a Real that satisfies ExtendedReal below, and what an ArithmeticScope saves.
//
// Faults follow the x87 unit. An invalid operation is flagged where a NaN is made from numbers
// (inf - inf, 0 / 0, 0 * inf, the square root of a negative number), where a conversion to an
// integer does not fit, and where an ordered comparison (<, <=, >, >=, <=>) meets a NaN; a NaN
// made from a double or passed on by a step flags nothing, nor does == or !=. A NaN keeps
// neither sign nor payload in the portable build; the calculator never shows one.

#include "Backend.h"
#include "Faults.h"

#if defined(VALKARO_ARITHMETIC_PORTABLE)
#include "MpfrArithmetic.h"
#else
#include "X87Arithmetic.h"
#endif

#include <compare>
#include <concepts>

VALKARO_ENGINE_BEGIN

// An extended value:
//   + - * / and unary -, each rounded once; Sqrt(x), Abs(x)
//   == (quiet) and <=> (partial: a NaN is unordered)
//   made exactly from a double or an integer
//   Exponent()        floor(log2 |v|) for a finite v other than zero
//   ToDouble(x)       rounds to double and throws EArithmetic (CheckFaults) when a fault was
//                     flagged in any step since the scope began or the last check
//   RoundToInt64(x)   ties to even; outside the signed 64-bit range, an invalid operation
template <typename R>
concept ExtendedReal = std::regular<R> && std::three_way_comparable<R, std::partial_ordering> &&
    std::constructible_from<R, double> && std::constructible_from<R, int> &&
    std::constructible_from<R, long long> &&
    requires(const R& a, const R& b) {
        { a + b } -> std::same_as<R>;
        { a - b } -> std::same_as<R>;
        { a * b } -> std::same_as<R>;
        { a / b } -> std::same_as<R>;
        { -a } -> std::same_as<R>;
        { a <=> b } -> std::same_as<std::partial_ordering>;
        { Sqrt(a) } -> std::same_as<R>;
        { Abs(a) } -> std::same_as<R>;
        { a.Exponent() } -> std::same_as<int>;
        { a.IsNegative() } -> std::same_as<bool>;
        { ToDouble(a) } -> std::same_as<double>;
        { RoundToInt64(a) } -> std::same_as<long long>;
    };
static_assert(ExtendedReal<Real>);

// Puts the arithmetic into the working settings for the lifetime of the scope and clears its
// fault flags; on leaving, gives the caller back its own settings and leaves no fault flag
// raised that the scope's steps raised.
class ArithmeticScope {
public:
    ArithmeticScope();
    ~ArithmeticScope();
    ArithmeticScope(const ArithmeticScope&) = delete;
    ArithmeticScope& operator=(const ArithmeticScope&) = delete;

private:
    ArithmeticSettings Saved;
};

VALKARO_ENGINE_END
