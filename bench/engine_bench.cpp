// Cost of one key press for a realistic mix of keys and of the number conversions, for each
// arithmetic build side by side, beside the C library's conversions on the same values.
// Prints medians of repeated runs and the ratios that matter.

#include "EngineBenchmarks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using enum ArithmeticBackend;

void SnprintfBench(benchmark::State& state)
{
    // The longest text comes from 9999800001: 10 digits, the point and 12 decimals make 23
    // characters plus the terminator.
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.12f", BenchValues()[i]);
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % BenchValues().size();
    }
}

void StrtodBench(benchmark::State& state)
{
    // Each text is copied out because the next value overwrites the buffer.
    std::vector<std::string> texts;
    char buffer[64];
    for (double v : BenchValues()) {
        std::snprintf(buffer, sizeof buffer, "%.12f", v);
        texts.emplace_back(buffer);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(texts[i].c_str(), nullptr));
        i = (i + 1) % texts.size();
    }
}

// Keeps the median of each benchmark so that the ratios come from the same run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class still prints the usual table; the loop below only picks out the medians.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                Medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void PrintRatios() const
    {
        std::printf("\nMedians (ns per call) and ratios:\n");
        std::printf("  %-14s %12s %12s %10s\n", "", "x87", "portable", "ratio");
        for (const char* name : {"KeyPress", "FormatNumber", "ParseNumber", "Paste", "PasteMegabyte"}) {
            const double x87 = At(std::string(name) + "/x87"), portable = At(std::string(name) + "/portable");
            std::printf("  %-14s %9.1f ns %9.1f ns %10s\n", name, x87, portable,
                        x87 > 0 ? Ratio(portable / x87).c_str() : "-");
        }
        std::printf("  snprintf %%.12f %9.1f ns   (peer of FormatNumber)\n", At("snprintf"));
        std::printf("  strtod         %9.1f ns   (peer of ParseNumber)\n", At("strtod"));
        std::printf("  a megabyte pasted is refused in %.2f times the time of a number's paste (x87)\n",
                    At("PasteMegabyte/x87") / std::max(At("Paste/x87"), 1e-9));
        std::printf("Targets: a key press under 1000 ns with x87, under 2000 ns portable.\n");
    }

private:
    static std::string Ratio(double r)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", r);
        return buffer;
    }

    double At(const std::string& name) const
    {
        const auto it = Medians.find(name);
        // 0 stands for a benchmark with no recorded median, for example one left out of the build
        // or filtered out on the command line.
        return it == Medians.end() ? 0 : it->second;
    }
    std::map<std::string, double> Medians;
};

} // namespace

const std::vector<double>& BenchValues()
{
    // Built on the first call and then shared, so the returned reference stays valid while the
    // benchmarks run.
    static const std::vector<double> values = {
        15, 0.5, 2.33333333, 176366841.428571433, 3.1415926535, -42.125, 0.00195312,
        9999800001, 123456.699999999997, 6.28318531, -0.33333333, 8192.74606,
    };
    return values;
}

int main(int argc, char** argv)
{
    const auto add = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Repetitions(9)->ReportAggregatesOnly(true)->MinTime(0.05);
    };
    // Interleaved: each benchmark's repetitions run close in time to its peer's.
#if defined(VALKARO_BENCH_X87)
    add("KeyPress/x87", KeyPressBench<X87>);
#endif
    add("KeyPress/portable", KeyPressBench<Portable>);
#if defined(VALKARO_BENCH_X87)
    add("FormatNumber/x87", FormatNumberBench<X87>);
#endif
    add("FormatNumber/portable", FormatNumberBench<Portable>);
    add("snprintf", SnprintfBench);
#if defined(VALKARO_BENCH_X87)
    add("ParseNumber/x87", ParseNumberBench<X87>);
#endif
    add("ParseNumber/portable", ParseNumberBench<Portable>);
    add("strtod", StrtodBench);
#if defined(VALKARO_BENCH_X87)
    add("Paste/x87", PasteBench<X87>);
#endif
    add("Paste/portable", PasteBench<Portable>);
#if defined(VALKARO_BENCH_X87)
    add("PasteMegabyte/x87", PasteMegabyteBench<X87>);
#endif
    add("PasteMegabyte/portable", PasteMegabyteBench<Portable>);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
