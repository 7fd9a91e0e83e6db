#include "Fpu.h"

#include <cfenv>

namespace {

constexpr unsigned short ExceptionMasks = 0x003F;
constexpr unsigned short PrecisionExtended = 0x0300;
constexpr unsigned short PrecisionAndRoundingBits = 0x0F00;

unsigned short ControlWord()
{
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(unsigned short cw)
{
    asm volatile("fldcw %0" : : "m"(cw));
}

// Library code (the C library's error paths, say) may compute in SSE registers, so both
// units' flags count.
constexpr int FaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// fnclex and the MXCSR flag bits directly: the C library's feclearexcept saves and reloads
// the whole x87 environment, which costs more than a key press should.
void ClearFlags()
{
    unsigned int mxcsr;
    asm volatile("fnclex\n\tstmxcsr %0" : "=m"(mxcsr));
    mxcsr &= ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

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

FpuScope::FpuScope() : SavedControlWord(ControlWord())
{
    // Round to nearest is rounding-control 00, so clearing those bits selects it.
    SetControlWord(static_cast<unsigned short>(
        (SavedControlWord & ~PrecisionAndRoundingBits) | PrecisionExtended | ExceptionMasks));
    ClearFlags();
}

FpuScope::~FpuScope()
{
    ClearFlags();
    SetControlWord(SavedControlWord);
}

void CheckFaults()
{
    asm volatile("" ::: "memory");
    const int raised = std::fetestexcept(FaultFlags);
    if (raised == 0)
        return;
    ClearFlags();
    if (raised & FE_DIVBYZERO)
        throw EArithmetic(FaultKind::DivisionByZero);
    if (raised & FE_OVERFLOW)
        throw EArithmetic(FaultKind::Overflow);
    throw EArithmetic(FaultKind::InvalidOperation);
}

long long RoundToInt64(long double x)
{
    long long result;
    asm volatile("fistpll %0" : "=m"(result) : "t"(x) : "st");
    CheckFaults();
    return result;
}
