#include "Replay.h"

#include "CalculatorSession.h"
#include "NumberText.h"
#include "PastedNumber.h"
#include "PowersOfTen.h"

#include <cmath>
#include <compare>
#include <limits>
#include <cstdio>

namespace {

constexpr unsigned BackspaceAction = 25;
constexpr unsigned PasteAction = 26;
constexpr unsigned RepasteAction = 27;
constexpr unsigned Actions = 33; // the rest are digit keys, so that numbers grow long
constexpr unsigned LongestPaste = 24;
// Digits weigh most, then what makes grouping, signs and the exponent form.
constexpr std::string_view PastePieces[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    ".", ",", ".", ",", "-", "\u2212", " ", "\t", "e", "E+", "000", "234",
};

std::string Paste(std::span<const std::uint8_t> script, std::size_t& i)
{
    std::string text;
    if (++i >= script.size())
        return text;
    const std::size_t pieces = script[i] % LongestPaste;
    for (std::size_t n = 0; n < pieces && ++i < script.size(); ++n)
        text += PastePieces[script[i] % std::size(PastePieces)];
    return text;
}

// Whether the display writes some value as the text: that of the double nearest it, or of the
// largest double for the texts beyond it (which the display rounds up).
bool IsValueText(const std::string& text)
{
    try {
        ArithmeticScope scope;
        return NumberTextSteps::FormatNumber(ToDouble(NumberTextSteps::ParseNumber(text))) == text;
    } catch (const EArithmetic&) {
        const double largest = std::numeric_limits<double>::max();
        return text == FormatNumber(largest) || text == FormatNumber(-largest);
    }
}

// A NaN's sign and payload are not kept alike by both builds, and the calculator never shows one.
std::string Hex(double v)
{
    if (std::isnan(v))
        return "nan";
    char buffer[40];
    // Without a precision, %a writes a double exactly and keeps the sign of zero, so equal strings
    // mean equal bits. Even the longest such text fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

// Turns an EArithmetic into text, so that a fault becomes part of the trace to compare and the
// steps after it still run. Other exceptions pass through.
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
        // An infinity ends here, because subtracting it from itself below would be an invalid
        // operation.
        if (!std::isfinite(high))
            return Hex(high);
        // A double holds 53 significant bits and an extended value 64, so the remainder carries
        // the rest: 1 + 2^-60 becomes "0x1p+0+0x1p-60".
        return Hex(high) + "+" + Hex(ToDouble(v - Real(high)));
    });
}

std::string FaultName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::InvalidOperation: return "invalid";
    case FaultKind::DivisionByZero: return "division by zero";
    case FaultKind::Overflow: return "overflow";
    }
    return "unknown";
}

// Reports the pending flags by letting CheckFaults() throw. Call it directly after the step in
// question, since later arithmetic may raise flags too.
std::string FaultRaised()
{
    try {
        CheckFaults();
        return "none";
    } catch (const EArithmetic& fault) {
        return FaultName(fault.Kind);
    }
}

// Makes the compiler finish computing v before the flags are read: an inlined x87 step has no
// effect on memory, so it could otherwise be moved past the read.
template <typename T>
void Complete(const T& v)
{
    // The empty statement claims to read v from memory, which forces its value to be computed and
    // stored first.
    asm volatile("" : : "m"(v) : "memory");
}

// What is none of the three ordered results is unordered, as when an operand is a NaN.
std::string OrderingName(std::partial_ordering order)
{
    if (order == std::partial_ordering::less)
        return "less";
    if (order == std::partial_ordering::equivalent)
        return "equivalent";
    if (order == std::partial_ordering::greater)
        return "greater";
    return "unordered";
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
        } else if (action == RepasteAction) {
            const std::string shown = session.Display();
            name = IsValueText(shown) ? RepastedDisplay : RepastedTyping;
            session.Paste(shown);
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
Repaste RepasteValue<BuiltArithmetic>(double value)
{
    Repaste repaste{FormatNumber(value), "refused"};
    CalculatorSession session;
    if (session.Paste(repaste.Copied))
        repaste.Shown = session.Display();
    return repaste;
}

template <>
std::string TraceParse<BuiltArithmetic>(std::string_view text)
{
    const Real parsed = ParseNumber(text);
    std::string trace = "parse " + Exact(parsed);
    {
        // Bits below the double range (extended subnormals) and above it, brought into view.
        ArithmeticScope scope;
        // Scaling by 10^4896 moves the ends of the extended range to where a double can show them:
        // 1e-4940 becomes 1e-44 when multiplied, and 1e4930 becomes 1e34 when divided.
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
    // Round8 and FormatNumber take the double itself, not the extended x. Try() records a fault of
    // the rounding here, and below that of a product too large for a 64-bit integer.
    trace += " round8 " + Try([&] { return Hex(NumberTextSteps::Round8(a)); });
    trace += " int " + Try([&] { return std::to_string(RoundToInt64(x * y)); });
    trace += " text " + NumberTextSteps::FormatNumber(a);
    return trace;
}

template <>
PrimitiveTrace TracePrimitive<BuiltArithmetic>(Primitive primitive, double a, double b)
{
    ArithmeticScope scope;
    // The fault is read before Exact() runs, because Exact() does arithmetic of its own that could
    // change the flags.
    const auto real = [](const Real& value) {
        Complete(value);
        const std::string fault = FaultRaised();
        return PrimitiveTrace{Exact(value), fault};
    };
    const auto truth = [](bool value) {
        // The volatile store makes the comparison happen before the flags are read. The braces
        // below evaluate their elements from left to right, so the result is taken first and the
        // fault second.
        const volatile bool result = value;
        return PrimitiveTrace{result ? "true" : "false", FaultRaised()};
    };
    const Real x = a;
    // Returns before b is loaded, as a signaling NaN there would raise a fault that does not
    // belong to this primitive. For the others, including those of one operand, loading b counts.
    if (primitive == Primitive::FromDouble)
        return real(x);
    const Real y = b;
    switch (primitive) {
    case Primitive::FromDouble: break;
    case Primitive::Add: return real(x + y);
    case Primitive::Subtract: return real(x - y);
    case Primitive::Multiply: return real(x * y);
    case Primitive::Divide: return real(x / y);
    case Primitive::Negate: return real(-x);
    case Primitive::Abs: return real(Abs(x));
    case Primitive::Sqrt: return real(Sqrt(x));
    case Primitive::Equal: return truth(x == y);
    case Primitive::NotEqual: return truth(x != y);
    case Primitive::Less: return truth(x < y);
    case Primitive::LessEqual: return truth(x <= y);
    case Primitive::Greater: return truth(x > y);
    case Primitive::GreaterEqual: return truth(x >= y);
    case Primitive::Compare: {
        const std::partial_ordering order = x <=> y;
        Complete(order);
        return PrimitiveTrace{OrderingName(order), FaultRaised()};
    }
    case Primitive::ToDouble: {
        // Here the fault is taken from the exception, not from the flags, and no number exists to
        // report beside it. RoundToInt64 below works the same way.
        try {
            const double d = ToDouble(x);
            return PrimitiveTrace{Hex(d), "none"};
        } catch (const EArithmetic& fault) {
            return PrimitiveTrace{"", FaultName(fault.Kind)};
        }
    }
    case Primitive::RoundToInt64: {
        try {
            return PrimitiveTrace{std::to_string(RoundToInt64(x)), "none"};
        } catch (const EArithmetic& fault) {
            return PrimitiveTrace{"", FaultName(fault.Kind)};
        }
    }
    }
    return {};
}
