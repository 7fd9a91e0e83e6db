#pragma once
// The same inputs through one arithmetic build of the engine. Replay.cpp is compiled once per
// build, so a program that links both can compare them; this header names no engine type.

#include "ArithmeticBackend.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the calculator shows after one action, and the action.
struct Face {
    std::string Action; // a button caption, "BS", or paste "text"
    std::string Display;
    std::string Indicator;
    long Beeps = 0;
    bool operator==(const Face&) const = default;
};

// Plays a script on a fresh session, one action per byte: a byte picks one of the 25 buttons,
// Backspace, a digit key, a paste whose length and pieces come from the bytes after it, or a
// paste of what the display shows. That last is named RepastedDisplay when the display shows a
// value as it writes values (a result, a recall, "12.5" typed), and RepastedTyping when it
// shows an entry as typed ("12.", "1.50", "-") or "Error": those paste as their value, if any.
template <ArithmeticBackend>
std::vector<Face> Replay(std::span<const std::uint8_t> script);

inline constexpr std::string_view RepastedDisplay = "paste the display";
inline constexpr std::string_view RepastedTyping = "paste the typed display";

// The first face where pasting a value's text from the display changed the display or beeped,
// as "DISPLAY -> DISPLAY, BEEPS"; empty when there is none.
inline std::string RepasteFault(const std::vector<Face>& faces)
{
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].Action != RepastedDisplay)
            continue;
        const Face before = i > 0 ? faces[i - 1] : Face{"", "0", "", 0};
        if (faces[i].Display != before.Display || faces[i].Beeps != before.Beeps)
            return before.Display + " -> " + faces[i].Display + ", " + std::to_string(faces[i].Beeps - before.Beeps) + " beeps";
    }
    return {};
}

// The display's text of the value, and what a fresh calculator shows after that text is
// pasted ("refused" if it is not taken).
struct Repaste {
    std::string Copied;
    std::string Shown;
    bool operator==(const Repaste&) const = default;
};

template <ArithmeticBackend>
Repaste RepasteValue(double value);

// ParseNumber and the paste parser on the text, written out as exact bits.
template <ArithmeticBackend>
std::string TraceParse(std::string_view text);

// The steps of the calculator's arithmetic on two doubles, written out as exact bits or the
// fault each raised.
template <ArithmeticBackend>
std::string TraceSteps(double a, double b);

// One primitive of the arithmetic, on extended values made from doubles (b is not used by
// those of one operand).
enum class Primitive {
    FromDouble, Add, Subtract, Multiply, Divide, Negate, Abs, Sqrt,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Compare, ToDouble, RoundToInt64,
};

// What a primitive gave in a fresh scope, and the fault its flags held right after it,
// operands made included: "none", "invalid", "division by zero" or "overflow".
struct PrimitiveTrace {
    std::string Result; // exact bits, "nan", true/false, less/equivalent/greater/unordered
    std::string Fault;
    bool operator==(const PrimitiveTrace&) const = default;
};

template <ArithmeticBackend>
PrimitiveTrace TracePrimitive(Primitive primitive, double a, double b);

template <> std::vector<Face> Replay<ArithmeticBackend::X87>(std::span<const std::uint8_t>);
template <> std::vector<Face> Replay<ArithmeticBackend::Portable>(std::span<const std::uint8_t>);
template <> Repaste RepasteValue<ArithmeticBackend::X87>(double);
template <> Repaste RepasteValue<ArithmeticBackend::Portable>(double);
template <> std::string TraceParse<ArithmeticBackend::X87>(std::string_view);
template <> std::string TraceParse<ArithmeticBackend::Portable>(std::string_view);
template <> std::string TraceSteps<ArithmeticBackend::X87>(double, double);
template <> std::string TraceSteps<ArithmeticBackend::Portable>(double, double);
template <> PrimitiveTrace TracePrimitive<ArithmeticBackend::X87>(Primitive, double, double);
template <> PrimitiveTrace TracePrimitive<ArithmeticBackend::Portable>(Primitive, double, double);
