#include "Replay.h"

#include "CalculatorSession.h"
#include "NumberText.h"
#include "PastedNumber.h"

#include <cstdio>

namespace {

constexpr unsigned BackspaceAction = 25;
constexpr unsigned PasteAction = 26;
constexpr unsigned Actions = 32; // the rest are digit keys, so that numbers grow long
constexpr unsigned LongestPaste = 12;
constexpr std::string_view PasteAlphabet = "0123456789.,- e\t";

std::string Paste(std::span<const std::uint8_t> script, std::size_t& i)
{
    std::string text;
    if (++i >= script.size())
        return text;
    const std::size_t length = script[i] % LongestPaste;
    while (text.size() < length && ++i < script.size())
        text += PasteAlphabet[script[i] % PasteAlphabet.size()];
    return text;
}

std::string Hex(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

template <typename Step>
std::string Try(Step step)
{
    try {
        return step();
    } catch (const EArithmetic& fault) {
        return "fault " + std::to_string(static_cast<int>(fault.Kind));
    }
}

// An extended value as exact text: the double nearest it and the remainder, in hexadecimal;
// or the fault that a step before it raised, or that leaving the double range raises.
std::string Exact(const Real& v)
{
    return Try([&] {
        const double high = ToDouble(v);
        return Hex(high) + "+" + Hex(ToDouble(v - Real(high)));
    });
}

} // namespace

template <>
std::vector<Face> Replay<BuiltArithmetic>(std::span<const std::uint8_t> script)
{
    CalculatorSession session;
    std::vector<Face> faces;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const unsigned action = script[i] % Actions;
        std::string name;
        if (action < Keypad.size()) {
            session.Press(Keypad[action]);
            name = Keypad[action].Caption;
        } else if (action == BackspaceAction) {
            session.Backspace();
            name = CalculatorSession::BackspaceToken;
        } else if (action == PasteAction) {
            const std::string text = Paste(script, i);
            session.Paste(text);
            name = "paste \"" + text + "\"";
        } else {
            const char digit = static_cast<char>('0' + script[i] % 10);
            session.PressKey(digit);
            name = digit;
        }
        faces.push_back({name, session.Display(), std::string(session.Indicator()), session.Beeps()});
    }
    return faces;
}

template <>
std::string TraceParse<BuiltArithmetic>(std::string_view text)
{
    const Real parsed = ParseNumber(text);
    std::string trace = "parse " + Exact(parsed);
    {
        // Bits below the double range (extended subnormals) and above it, brought into view.
        ArithmeticScope scope;
        trace += " " + Exact(parsed * NearestPowerOfTen(4896)) + " " + Exact(parsed / NearestPowerOfTen(4896));
    }
    const auto pasted = ParsePastedNumber(text);
    trace += " paste " + (pasted ? Hex(*pasted) : "refused");
    return trace;
}

template <>
std::string TraceSteps<BuiltArithmetic>(double a, double b)
{
    std::string trace;
    ArithmeticScope scope;
    const Real x = a, y = b;
    // Each result is checked before the next is computed: the flags are sticky.
    const auto step = [&](auto operation) { trace += " " + Exact(operation()); };
    step([&] { return x + y; });
    step([&] { return x - y; });
    step([&] { return x * y; });
    step([&] { return x / y; });
    step([&] { return Sqrt(x); });
    step([&] { return Abs(x) * Real(1e17); });
    trace += " round8 " + Try([&] { return Hex(NumberTextSteps::Round8(a)); });
    trace += " int " + Try([&] { return std::to_string(RoundToInt64(x * y)); });
    trace += " text " + NumberTextSteps::FormatNumber(a);
    return trace;
}
