// Arbitrary bytes as a number text for ParseNumber and the paste parser, through both
// arithmetics: the sanitizers watch for faults, and the two must give the same bits. The
// first eight bytes are also a double, whose display text must paste back to itself.

#include "Replay.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string x87 = TraceParse<ArithmeticBackend::X87>(text);
    const std::string portable = TraceParse<ArithmeticBackend::Portable>(text);
    if (x87 != portable) {
        std::fprintf(stderr, "x87:      %s\nportable: %s\n", x87.c_str(), portable.c_str());
        std::abort();
    }
    if (size >= sizeof(double)) {
        std::uint64_t bits;
        std::memcpy(&bits, data, sizeof bits);
        const double value = std::bit_cast<double>(bits);
        if (std::isfinite(value)) {
            const Repaste repaste = RepasteValue<ArithmeticBackend::X87>(value);
            if (repaste != RepasteValue<ArithmeticBackend::Portable>(value) || repaste.Shown != repaste.Copied) {
                std::fprintf(stderr, "%a: the display %s, pasted back, shows %s\n", value, repaste.Copied.c_str(),
                             repaste.Shown.c_str());
                std::abort();
            }
        }
    }
    return 0;
}
