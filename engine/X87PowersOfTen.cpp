#include "Arithmetic.h"

#include <array>
#include <cstddef>

VALKARO_ENGINE_BEGIN

namespace {

// The compiler rounds each literal to the nearest extended value; the tests check the table
// against the C library's correctly rounded strtold.
constexpr std::array<long double, 32> Powers = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L,
    1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
    1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

// 10^(32 * k), k = 0 .. 154: up to the last multiple of 32 below the extended range.
constexpr std::array<long double, 155> PowersOf10To32 = {
    1e0L, 1e32L, 1e64L, 1e96L, 1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
    1e512L, 1e544L, 1e576L, 1e608L, 1e640L, 1e672L, 1e704L, 1e736L,
    1e768L, 1e800L, 1e832L, 1e864L, 1e896L, 1e928L, 1e960L, 1e992L,
    1e1024L, 1e1056L, 1e1088L, 1e1120L, 1e1152L, 1e1184L, 1e1216L, 1e1248L,
    1e1280L, 1e1312L, 1e1344L, 1e1376L, 1e1408L, 1e1440L, 1e1472L, 1e1504L,
    1e1536L, 1e1568L, 1e1600L, 1e1632L, 1e1664L, 1e1696L, 1e1728L, 1e1760L,
    1e1792L, 1e1824L, 1e1856L, 1e1888L, 1e1920L, 1e1952L, 1e1984L, 1e2016L,
    1e2048L, 1e2080L, 1e2112L, 1e2144L, 1e2176L, 1e2208L, 1e2240L, 1e2272L,
    1e2304L, 1e2336L, 1e2368L, 1e2400L, 1e2432L, 1e2464L, 1e2496L, 1e2528L,
    1e2560L, 1e2592L, 1e2624L, 1e2656L, 1e2688L, 1e2720L, 1e2752L, 1e2784L,
    1e2816L, 1e2848L, 1e2880L, 1e2912L, 1e2944L, 1e2976L, 1e3008L, 1e3040L,
    1e3072L, 1e3104L, 1e3136L, 1e3168L, 1e3200L, 1e3232L, 1e3264L, 1e3296L,
    1e3328L, 1e3360L, 1e3392L, 1e3424L, 1e3456L, 1e3488L, 1e3520L, 1e3552L,
    1e3584L, 1e3616L, 1e3648L, 1e3680L, 1e3712L, 1e3744L, 1e3776L, 1e3808L,
    1e3840L, 1e3872L, 1e3904L, 1e3936L, 1e3968L, 1e4000L, 1e4032L, 1e4064L,
    1e4096L, 1e4128L, 1e4160L, 1e4192L, 1e4224L, 1e4256L, 1e4288L, 1e4320L,
    1e4352L, 1e4384L, 1e4416L, 1e4448L, 1e4480L, 1e4512L, 1e4544L, 1e4576L,
    1e4608L, 1e4640L, 1e4672L, 1e4704L, 1e4736L, 1e4768L, 1e4800L, 1e4832L,
    1e4864L, 1e4896L, 1e4928L,
};

} // namespace

Real NearestPowerOfTen(int p)
{
    if (p < 32)
        return Powers[static_cast<std::size_t>(p)];
    return PowersOf10To32[static_cast<std::size_t>(p / 32)];
}

VALKARO_ENGINE_END
