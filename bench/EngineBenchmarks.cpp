#include "EngineBenchmarks.h"

#include "CalculatorSession.h"
#include "NumberText.h"

#include <algorithm>
#include <sstream>

namespace {

// Typing, operators, repeats, percentage, memory, recalls and an occasional fault and clear.
const char* const KeyMix =
    "1 2 3 , 4 5 + 6 7 * 8 = M+ C 1 2 3 4 5 6 7 8 9 0 / 7 = Sqrt MR - Pi = % "
    "9 9 + 1 = = 5 +/- 1/x , 2 5 MC 7 / 0 = C 4 2 0 0 BS BS , 1 5 * 3 = MR + 2 = C";

// Splits on whitespace alone, so keys such as "+/-" and "1/x" stay whole.
std::vector<std::string> KeyScript()
{
    std::vector<std::string> keys;
    std::istringstream in(KeyMix);
    std::string token;
    while (in >> token)
        keys.push_back(token);
    return keys;
}

// "176366841.428571433" as "176,366,841.428571433": every digit goes through the grouping check.
std::string Grouped(const std::string& text)
{
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    std::string grouped = text.substr(0, first);
    for (std::size_t i = first; i < point; ++i) {
        if (i > first && (point - i) % 3 == 0)
            grouped += ',';
        grouped += text[i];
    }
    return grouped + text.substr(point);
}

} // namespace

template <>
void KeyPressBench<BuiltArithmetic>(benchmark::State& state)
{
    const auto keys = KeyScript();
    // One session serves all iterations, so each press meets the state left by the earlier ones,
    // even when the script wraps.
    CalculatorSession session;
    std::size_t next = 0;
    for (auto _ : state) {
        session.Press(keys[next]);
        benchmark::DoNotOptimize(session.Display().data());
        if (++next == keys.size())
            next = 0;
    }
}

template <>
void FormatNumberBench<BuiltArithmetic>(benchmark::State& state)
{
    const auto& values = BenchValues();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatNumber(values[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % values.size();
    }
}

template <>
void ParseNumberBench<BuiltArithmetic>(benchmark::State& state)
{
    // Formatted ahead of the loop, so only parsing is timed.
    std::vector<std::string> texts;
    for (double v : BenchValues())
        texts.push_back(FormatNumber(v));
    std::size_t i = 0;
    for (auto _ : state) {
        Real value = ParseNumber(texts[i]);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
}

template <>
void PasteBench<BuiltArithmetic>(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (double v : BenchValues())
        texts.push_back(Grouped(FormatNumber(v)));
    CalculatorSession session;
    std::size_t i = 0;
    for (auto _ : state) {
        session.Paste(texts[i]);
        benchmark::DoNotOptimize(session.Display().data());
        i = (i + 1) % texts.size();
    }
}

template <>
void PasteMegabyteBench<BuiltArithmetic>(benchmark::State& state)
{
    const std::string megabyte(1 << 20, '7');
    CalculatorSession session;
    for (auto _ : state) {
        session.Paste(megabyte);
        benchmark::DoNotOptimize(session.Beeps());
    }
}
