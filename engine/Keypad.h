#pragma once
// The keypad: the 25 buttons of the face in reading order (five rows of five), what each does
// to the calculator, and the key characters that press it. The window and the key driver
// both go through this table (by way of CalculatorSession).

#include "Backend.h"

#include <array>
#include <string_view>

VALKARO_ENGINE_BEGIN

enum class ButtonAction { Digit, Command, RecallMemory, RecallPi };

struct KeypadButton {
    int Number;                  // the face's SpeedButton<Number>
    std::string_view Caption;
    ButtonAction Action;
    std::string_view Command;    // the command name, for ButtonAction::Command
    std::string_view Keys;       // characters that press it ("\r" is Enter)
    std::string_view SpokenName; // German name for screen readers
};

inline constexpr int KeypadColumns = 5;

extern const std::array<KeypadButton, 25> Keypad;

const KeypadButton* ButtonByCaption(std::string_view caption);
const KeypadButton* ButtonByNumber(int number);
// The button a typed character presses, or nullptr: "," and Backspace press none.
const KeypadButton* ButtonByKey(char key);

VALKARO_ENGINE_END
