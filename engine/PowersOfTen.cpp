#include "PowersOfTen.h"

#include <cstddef>

VALKARO_ENGINE_BEGIN

namespace {

constexpr long long Chunk = PowerOfTenTable::Chunk;
constexpr long long LargestChunk = PowerOfTenTable::LargestChunk;

// Beyond the table (only absurd exponents get there) the largest power is applied again,
// which ends in overflow or underflow as the exact power would.
template <typename Step>
Real Scale(Real v, long long p, Step step)
{
    const PowerOfTenTable& powers = PowersOfTen();
    v = step(v, powers.Small[static_cast<std::size_t>(p % Chunk)]);
    long long chunks = p / Chunk;
    while (chunks > LargestChunk) {
        v = step(v, powers.Chunks[LargestChunk]);
        chunks -= LargestChunk;
    }
    if (chunks > 0)
        v = step(v, powers.Chunks[static_cast<std::size_t>(chunks)]);
    return v;
}

} // namespace

Real NearestPowerOfTen(int p)
{
    const PowerOfTenTable& powers = PowersOfTen();
    if (p < PowerOfTenTable::Chunk)
        return powers.Small[static_cast<std::size_t>(p)];
    return powers.Chunks[static_cast<std::size_t>(p / PowerOfTenTable::Chunk)];
}

Real ScaleUpByPowerOfTen(Real v, long long p)
{
    return Scale(v, p, [](const Real& a, const Real& b) { return a * b; });
}

Real ScaleDownByPowerOfTen(Real v, long long p)
{
    return Scale(v, p, [](const Real& a, const Real& b) { return a / b; });
}

VALKARO_ENGINE_END
