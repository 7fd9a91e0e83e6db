#include "Arithmetic.h"
#include "X87ControlWord.h"

#include <cfenv>

VALKARO_ENGINE_BEGIN

namespace {

constexpr fpu_control_t ExceptionMasks =
    _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
constexpr fpu_control_t PrecisionAndRounding = _FPU_EXTENDED | _FPU_RC_ZERO; // both fields, all bits

// Library code (the C library's error paths, say) may compute in SSE registers, so both
// units' flags count; fetestexcept reads both.
constexpr FaultFlags<int> Faults = {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW};

// fnclex and the MXCSR flag bits directly: the C library's feclearexcept saves and reloads
// the whole x87 environment, which costs more than a key press should.
void ClearFlags()
{
    unsigned int mxcsr;
    asm volatile("fnclex\n\tstmxcsr %0" : "=m"(mxcsr));
    mxcsr &= ~0x3Fu; // the six exception flags
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

} // namespace

ArithmeticScope::ArithmeticScope()
{
    fpu_control_t cw;
    _FPU_GETCW(cw);
    Saved.ControlWord = static_cast<unsigned short>(cw);
    fpu_control_t working = (cw & ~PrecisionAndRounding) | _FPU_EXTENDED | _FPU_RC_NEAREST | ExceptionMasks;
    _FPU_SETCW(working);
    ClearFlags();
}

ArithmeticScope::~ArithmeticScope()
{
    ClearFlags();
    fpu_control_t cw = Saved.ControlWord;
    _FPU_SETCW(cw);
}

void CheckFaults()
{
    // Compiler barrier: results stored to memory before this point (the volatile ones of
    // ToDouble and RoundToInt64) are stored before the flags are read, even where the read
    // is inlined. The steps that lead to them are ordered by their use.
    asm volatile("" ::: "memory");
    const int raised = std::fetestexcept(Faults.Any());
    if (raised == 0)
        return;
    ClearFlags();
    Faults.Throw(raised);
}

// llrint rounds in the current mode (to nearest, ties to even) and flags an invalid
// operation when the result does not fit. volatile as in ToDouble: the compiler takes
// llrint for a function without effects and could call it after the flags are read.
long long RoundToInt64(Real x)
{
    volatile long long result = std::llrint(x.Extended());
    CheckFaults();
    return result;
}

VALKARO_ENGINE_END
