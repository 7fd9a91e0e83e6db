// The fuzzer's bytes as a key script (see Replay) through both arithmetics: every face must
// be the same, and pasting what the display shows must leave it as it was.

#include "Replay.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> script(data, size);
    const auto x87 = Replay<ArithmeticBackend::X87>(script);
    const auto portable = Replay<ArithmeticBackend::Portable>(script);
    for (std::size_t i = 0; i < x87.size() && i < portable.size(); ++i) {
        if (x87[i] == portable[i])
            continue;
        for (std::size_t k = 0; k <= i; ++k)
            std::fprintf(stderr, "%s ", x87[k].Action.c_str());
        std::fprintf(stderr, "\nx87:      %s\t%s\t%ld\nportable: %s\t%s\t%ld\n", x87[i].Display.c_str(),
                     x87[i].Indicator.c_str(), x87[i].Beeps, portable[i].Display.c_str(),
                     portable[i].Indicator.c_str(), portable[i].Beeps);
        std::abort();
    }
    if (x87.size() != portable.size())
        std::abort();
    if (const std::string fault = RepasteFault(x87); !fault.empty()) {
        std::fprintf(stderr, "pasting the display changed it: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
