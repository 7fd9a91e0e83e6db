/*
 * Scales by 10^8, rounds to an integer and divides back; the integer has no negative zero to
 * return.
 */
#include "NumberText.h"

VALKARO_ENGINE_BEGIN

namespace {
constexpr double HundredMillion = 1e8;
}

double NumberTextSteps::Round8(double v)
{
    const long long scaled = RoundToInt64(Real(v) * HundredMillion);
    return ToDouble(Real(scaled) / HundredMillion);
}

double Round8(double v)
{
    ArithmeticScope scope;
    return NumberTextSteps::Round8(v);
}

VALKARO_ENGINE_END
