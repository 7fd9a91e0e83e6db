#pragma once
// Scaling by powers of ten as the calculator does it: the power used is the extended value
// nearest to 10^p (exact up to 10^27); for |p| >= 32 the step is taken in two parts,
// first by 10^(|p| mod 32), then by 10^(32 * floor(|p| / 32)), each rounded to extended.

#include "Arithmetic.h"

VALKARO_ENGINE_BEGIN

// v * 10^p for p >= 0.
Real ScaleUpByPowerOfTen(Real v, long long p);
// v / 10^p for p >= 0.
Real ScaleDownByPowerOfTen(Real v, long long p);

VALKARO_ENGINE_END
