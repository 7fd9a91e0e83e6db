/*
 * Gives each EArithmetic a fixed message chosen by its fault kind, while Kind keeps the fault
 * itself for code that must tell them apart.
 */
#include "Faults.h"

VALKARO_ENGINE_BEGIN

namespace {

const char* Describe(FaultKind kind)
{
    switch (kind) {
    case FaultKind::InvalidOperation: return "invalid floating-point operation";
    case FaultKind::DivisionByZero: return "floating-point division by zero";
    case FaultKind::Overflow: return "floating-point overflow";
    }
    return "floating-point fault";
}

} // namespace

EArithmetic::EArithmetic(FaultKind kind) : std::runtime_error(Describe(kind)), Kind(kind) {}

VALKARO_ENGINE_END
