/*
 * Translates button presses, keys and pasted text into calls on one TCalculator, and passes its
 * display text and beeps on to the owner's hooks. Captions and keys are first looked up as keypad
 * buttons, so they share one path through Press. The session updates its own copy of each output
 * before calling a hook.
 */
#include "CalculatorSession.h"

#include "PastedNumber.h"

VALKARO_ENGINE_BEGIN

namespace {

constexpr std::string_view MemoryInUse = "M";

} // namespace

CalculatorSession::CalculatorSession()
{
    // Set before ClearAll below, whose ShowEntry passes "0" through this hook and so fills
    // DisplayText.
    State.OnDisplay = [this](const std::string& text) {
        DisplayText = text;
        if (OnDisplay)
            OnDisplay(DisplayText);
    };
    State.OnBeep = [this] { Beep(); };
    State.Memory = 0;
    State.ClearAll();
}

void CalculatorSession::Press(const KeypadButton& button)
{
    switch (button.Action) {
    case ButtonAction::Digit:
        State.TypeChar(button.Caption.front());
        break;
    case ButtonAction::RecallMemory:
        State.RecallValue(State.Memory);
        break;
    case ButtonAction::RecallPi:
        State.RecallValue(TCalculator::PiValue);
        break;
    case ButtonAction::Command:
        State.DoCommand(button.Command);
        UpdateIndicator(); // only commands change the memory
        break;
    }
}

bool CalculatorSession::Press(std::string_view caption)
{
    if (caption == BackspaceToken) {
        Backspace();
        return true;
    }
    const KeypadButton* button = ButtonByCaption(caption);
    if (button)
        Press(*button);
    return button != nullptr;
}

bool CalculatorSession::PressKey(char key)
{
    const KeypadButton* button = ButtonByKey(key);
    if (button)
        Press(*button);
    return button != nullptr;
}

void CalculatorSession::Backspace()
{
    State.Backspace();
}

bool CalculatorSession::Paste(std::string_view text)
{
    const auto value = ParsePastedNumber(text);
    // Recalling also ends the error state, so a valid paste works while "Error" is shown.
    if (value)
        State.RecallValue(*value);
    else
        Beep();
    return value.has_value();
}

void CalculatorSession::Beep()
{
    ++BeepCount;
    if (OnBeep)
        OnBeep();
}

void CalculatorSession::UpdateIndicator()
{
    // Adding 5 and then -5 to the memory brings it back to 0 and empties the indicator.
    const std::string_view indicator = State.Memory != 0 ? MemoryInUse : std::string_view();
    if (indicator == IndicatorText)
        return;
    IndicatorText = indicator;
    if (OnIndicator)
        OnIndicator(IndicatorText);
}

VALKARO_ENGINE_END
