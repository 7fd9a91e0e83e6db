#include "Fpu.h"
#include "NumberText.h"

namespace {
constexpr long double HundredMillion = 1e8L;
}

double NumberTextSteps::Round8(double v)
{
    const long long scaled = RoundToInt64(v * HundredMillion);
    return ToDouble(static_cast<long double>(scaled) / HundredMillion);
}

double Round8(double v)
{
    FpuScope fpu;
    return NumberTextSteps::Round8(v);
}
