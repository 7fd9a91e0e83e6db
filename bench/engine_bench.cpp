// Cost of one key press for a realistic mix of keys, and the number conversions beside the
// C library's on the same values. Prints medians of repeated runs and the ratios that matter.

#include "Calculator.h"
#include "Keypad.h"
#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Typing, operators, repeats, percentage, memory, recalls and an occasional fault and clear.
const char* const KeyMix =
    "1 2 3 , 4 5 + 6 7 * 8 = M+ C 1 2 3 4 5 6 7 8 9 0 / 7 = Sqrt MR - Pi = % "
    "9 9 + 1 = = 5 +/- 1/x , 2 5 MC 7 / 0 = C 4 2 0 0 BS BS , 1 5 * 3 = MR + 2 = C";

std::vector<const KeypadButton*> KeyScript()
{
    std::vector<const KeypadButton*> keys;
    std::istringstream in(KeyMix);
    std::string token;
    while (in >> token)
        keys.push_back(token == "BS" ? nullptr : ButtonByCaption(token));
    return keys;
}

void KeyPress(benchmark::State& state)
{
    const auto keys = KeyScript();
    TCalculator calculator;
    std::string display;
    calculator.OnDisplay = [&](const std::string& text) { display = text; };
    calculator.OnBeep = [] {};
    calculator.ClearAll();
    std::size_t next = 0;
    for (auto _ : state) {
        const KeypadButton* key = keys[next];
        if (key)
            Press(calculator, *key);
        else
            calculator.Backspace();
        benchmark::DoNotOptimize(display.data());
        if (++next == keys.size())
            next = 0;
    }
}

// Results as a calculator shows them: short decimals, eight-decimal quotients, long integers.
const std::vector<double>& Values()
{
    static const std::vector<double> values = {
        15, 0.5, 2.33333333, 176366841.428571433, 3.1415926535, -42.125, 0.00195312,
        9999800001, 123456.699999999997, 6.28318531, -0.33333333, 8192.74606,
    };
    return values;
}

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (double v : Values())
            t.push_back(FormatNumber(v));
        return t;
    }();
    return texts;
}

void FormatNumberBench(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatNumber(Values()[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % Values().size();
    }
}

void SnprintfBench(benchmark::State& state)
{
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.12Lf", static_cast<long double>(Values()[i]));
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % Values().size();
    }
}

void ParseNumberBench(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(Texts()[i]));
        i = (i + 1) % Texts().size();
    }
}

void StrtoldBench(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(Texts()[i].c_str(), nullptr));
        i = (i + 1) % Texts().size();
    }
}

// Keeps the median of each benchmark so that the ratios come from the same run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                Medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void PrintRatios() const
    {
        std::printf("\nMedians (ns per call) and ratios:\n");
        std::printf("  key press                 %8.1f ns   (target: under 1000 ns)\n", At("KeyPress"));
        std::printf("  FormatNumber / snprintf   %8.2f      (%.1f ns / %.1f ns; target: at most 1)\n",
                    At("FormatNumber") / At("snprintf %.12Lf"), At("FormatNumber"), At("snprintf %.12Lf"));
        std::printf("  ParseNumber / strtold     %8.2f      (%.1f ns / %.1f ns)\n",
                    At("ParseNumber") / At("strtold"), At("ParseNumber"), At("strtold"));
    }

private:
    double At(const std::string& name) const
    {
        const auto it = Medians.find(name);
        return it == Medians.end() ? 0 : it->second;
    }
    std::map<std::string, double> Medians;
};

} // namespace

int main(int argc, char** argv)
{
    const auto configure = [](benchmark::internal::Benchmark* b) {
        b->Repetitions(9)->ReportAggregatesOnly(true)->MinTime(0.05);
    };
    // Interleaved: each benchmark's repetitions run close in time to its peer's.
    configure(benchmark::RegisterBenchmark("KeyPress", KeyPress));
    configure(benchmark::RegisterBenchmark("FormatNumber", FormatNumberBench));
    configure(benchmark::RegisterBenchmark("snprintf %.12Lf", SnprintfBench));
    configure(benchmark::RegisterBenchmark("ParseNumber", ParseNumberBench));
    configure(benchmark::RegisterBenchmark("strtold", StrtoldBench));
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
