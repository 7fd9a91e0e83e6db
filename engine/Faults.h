#pragma once
// The three floating-point faults the calculator turns into "Error". Inexact results,
// underflow and subnormals pass silently.

#include "Backend.h"

#include <stdexcept>

VALKARO_ENGINE_BEGIN

enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

class EArithmetic : public std::runtime_error {
public:
    explicit EArithmetic(FaultKind kind);
    FaultKind Kind;
};

// Which of an arithmetic's sticky flags stands for which fault. The flags gather every step
// since the last check, so one check may find several raised (1 / 0, then inf - inf); it
// reports one of them: division by zero before overflow before invalid operation.
template <typename Bits>
struct FaultFlags {
    Bits InvalidOperation;
    Bits DivisionByZero;
    Bits Overflow;

    constexpr Bits Any() const { return InvalidOperation | DivisionByZero | Overflow; }

    // raised holds at least one of the three.
    [[noreturn]] void Throw(Bits raised) const
    {
        if (raised & DivisionByZero)
            throw EArithmetic(FaultKind::DivisionByZero);
        if (raised & Overflow)
            throw EArithmetic(FaultKind::Overflow);
        throw EArithmetic(FaultKind::InvalidOperation);
    }
};

// Throws EArithmetic when a fault was flagged in any step since the scope began or the last
// check, after clearing the flags so that the next step starts clean.
void CheckFaults();

VALKARO_ENGINE_END
