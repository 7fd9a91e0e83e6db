// Arbitrary bytes as a number text for ParseNumber and the paste parser, through both
// arithmetics: the sanitizers watch for faults, and the two must give the same bits.

#include "Replay.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string x87 = TraceParse<ArithmeticBackend::X87>(text);
    const std::string portable = TraceParse<ArithmeticBackend::Portable>(text);
    if (x87 != portable) {
        std::fprintf(stderr, "x87:      %s\nportable: %s\n", x87.c_str(), portable.c_str());
        std::abort();
    }
    return 0;
}
