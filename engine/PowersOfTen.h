#pragma once
// Scaling by powers of ten as the calculator does it: the power used is the extended value
// nearest to 10^p (exact up to 10^27); for |p| >= 32 the step is taken in two parts,
// first by 10^(|p| mod 32), then by 10^(32 * floor(|p| / 32)), each rounded to extended.

#include "Arithmetic.h"

#include <array>

VALKARO_ENGINE_BEGIN

// The powers a scaling step uses, each the extended value nearest to it.
struct PowerOfTenTable {
    static constexpr int Chunk = 32;
    // 10^4928: the last multiple of 32 below the end of the extended range (about 1.19e4932).
    static constexpr int LargestChunk = 154;

    std::array<Real, Chunk> Small;         // 10^0 .. 10^31
    std::array<Real, LargestChunk + 1> Chunks; // 10^(32 * k), k = 0 .. LargestChunk
};

// The table, as each arithmetic makes it: the x87 build from literals the compiler rounds
// (X87PowersOfTen.cpp), the portable build with MPFR at the first call.
const PowerOfTenTable& PowersOfTen();

// The extended value nearest to 10^p, p in 0..31 or a multiple of 32 up to 4928.
Real NearestPowerOfTen(int p);

// v * 10^p for p >= 0.
Real ScaleUpByPowerOfTen(Real v, long long p);
// v / 10^p for p >= 0.
Real ScaleDownByPowerOfTen(Real v, long long p);

VALKARO_ENGINE_END
