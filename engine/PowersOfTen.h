#pragma once
// Scaling by powers of ten as the calculator does it: the power used is the extended value
// nearest to 10^p (exact up to 10^27); for |p| >= 32 the step is taken in two parts,
// first by 10^(|p| mod 32), then by 10^(32 * floor(|p| / 32)), each rounded to extended.

// v * 10^p for p >= 0.
long double ScaleUpByPowerOfTen(long double v, long long p);
// v / 10^p for p >= 0.
long double ScaleDownByPowerOfTen(long double v, long long p);

// The extended value nearest to 10^p, for 0 <= p <= 31 and for p = 32 * k up to 10^4928.
long double NearestPowerOfTen(int p);
