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

VALKARO_ENGINE_END
