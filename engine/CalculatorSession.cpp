#include "CalculatorSession.h"

#include "PastedNumber.h"

VALKARO_ENGINE_BEGIN

namespace {

constexpr std::string_view MemoryInUse = "M";

} // namespace

CalculatorSession::CalculatorSession()
{
    Calculator_.OnDisplay = [this](const std::string& text) {
        Display_ = text;
        if (OnDisplay)
            OnDisplay(Display_);
    };
    Calculator_.OnBeep = [this] { Beep(); };
    Calculator_.Memory = 0;
    Calculator_.ClearAll();
}

void CalculatorSession::Press(const KeypadButton& button)
{
    switch (button.Action) {
    case ButtonAction::Digit:
        Calculator_.TypeChar(button.Caption.front());
        break;
    case ButtonAction::RecallMemory:
        Calculator_.RecallValue(Calculator_.Memory);
        break;
    case ButtonAction::RecallPi:
        Calculator_.RecallValue(TCalculator::PiValue);
        break;
    case ButtonAction::Command:
        Calculator_.DoCommand(button.Command);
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
    Calculator_.Backspace();
}

bool CalculatorSession::Paste(std::string_view text)
{
    const auto value = ParsePastedNumber(text);
    if (value)
        Calculator_.RecallValue(*value);
    else
        Beep();
    return value.has_value();
}

void CalculatorSession::Beep()
{
    ++Beeps_;
    if (OnBeep)
        OnBeep();
}

void CalculatorSession::UpdateIndicator()
{
    const std::string_view indicator = Calculator_.Memory != 0 ? MemoryInUse : std::string_view();
    if (indicator == Indicator_)
        return;
    Indicator_ = indicator;
    if (OnIndicator)
        OnIndicator(Indicator_);
}

VALKARO_ENGINE_END
