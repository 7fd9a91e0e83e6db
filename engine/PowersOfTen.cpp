#include "PowersOfTen.h"

VALKARO_ENGINE_BEGIN

namespace {

constexpr long long Chunk = 32;
constexpr long long LargestChunks = 154; // 10^4928: the last multiple of 32 in the extended range

// Beyond the table (only absurd exponents get there) the largest power is applied again,
// which ends in overflow or underflow as the exact power would.
template <typename Step>
Real Scale(Real v, long long p, Step step)
{
    v = step(v, NearestPowerOfTen(static_cast<int>(p % Chunk)));
    long long chunks = p / Chunk;
    while (chunks > LargestChunks) {
        v = step(v, NearestPowerOfTen(static_cast<int>(LargestChunks * Chunk)));
        chunks -= LargestChunks;
    }
    if (chunks > 0)
        v = step(v, NearestPowerOfTen(static_cast<int>(chunks * Chunk)));
    return v;
}

} // namespace

Real ScaleUpByPowerOfTen(Real v, long long p)
{
    return Scale(v, p, [](const Real& a, const Real& b) { return a * b; });
}

Real ScaleDownByPowerOfTen(Real v, long long p)
{
    return Scale(v, p, [](const Real& a, const Real& b) { return a / b; });
}

VALKARO_ENGINE_END
