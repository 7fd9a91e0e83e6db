#pragma once
// The x87 unit in its working settings: 64-bit significand, round to nearest (ties to even),
// every exception masked. Faults are read from the status flags after each step and turned
// into an EArithmetic exception; hardware traps are never enabled.

#include <limits>
#include <stdexcept>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The calculator computes in the x87 80-bit extended format; build it for x86 or x86-64."
#endif
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format (64-bit significand)");

enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

class EArithmetic : public std::runtime_error {
public:
    explicit EArithmetic(FaultKind kind);
    FaultKind Kind;
};

// Puts the x87 unit into the working settings for the lifetime of the scope and clears its
// flags; on leaving, clears the flags again and gives the caller back its own control word.
class FpuScope {
public:
    FpuScope();
    ~FpuScope();
    FpuScope(const FpuScope&) = delete;
    FpuScope& operator=(const FpuScope&) = delete;

private:
    unsigned short SavedControlWord;
};

// Throws EArithmetic when invalid operation, division by zero or overflow is flagged,
// after clearing the flags so that the next operation starts clean.
void CheckFaults();

// Rounds an extended value to double and checks the flags, which are sticky: a fault in any
// step that led to x is caught here, before the result is used. Overflow to infinity is one.
inline double ToDouble(long double x)
{
    volatile double d = static_cast<double>(x);
    CheckFaults();
    return d;
}

// Rounds to a signed 64-bit integer in the current mode (ties to even); a value outside
// the range is an invalid operation.
long long RoundToInt64(long double x);
