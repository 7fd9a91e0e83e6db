#pragma once
// The calculator as its face sees it: buttons, keys, Backspace and paste go in; the display,
// the memory indicator and the beeps come out. The window, the key driver, the tests and the
// benchmark all drive the engine through this one type.

#include "Calculator.h"
#include "Keypad.h"

#include <functional>
#include <string>
#include <string_view>

VALKARO_ENGINE_BEGIN

class CalculatorSession {
public:
    // The token that stands for the Backspace key in button scripts ("1 2 BS").
    static constexpr std::string_view BackspaceToken = "BS";

    // A calculator as the window creates it: memory 0, display "0", indicator empty.
    CalculatorSession();
    CalculatorSession(const CalculatorSession&) = delete;
    CalculatorSession& operator=(const CalculatorSession&) = delete;

    // Called after the display or the indicator changed, and for each beep. The session keeps
    // the current state itself (Display(), Indicator(), Beeps()), so an owner that sets these
    // late reads that once and then follows the changes.
    std::function<void(const std::string&)> OnDisplay;
    std::function<void(std::string_view)> OnIndicator;
    std::function<void()> OnBeep;

    void Press(const KeypadButton& button);
    // A button by its caption, or BackspaceToken; false for any other text.
    bool Press(std::string_view caption);
    // A typed character: the button it presses, if any (see ButtonByKey); false if none.
    bool PressKey(char key);
    void Backspace();
    // A number from the clipboard enters as a recalled one does; anything else is refused with
    // a beep and changes nothing. Returns whether the text was taken.
    bool Paste(std::string_view text);

    const std::string& Display() const { return DisplayText; }
    std::string_view Indicator() const { return IndicatorText; }
    long Beeps() const { return BeepCount; }

    // The state behind the face, for tests that look inside.
    TCalculator& Calculator() { return State; }
    const TCalculator& Calculator() const { return State; }

private:
    void Beep();
    void UpdateIndicator();

    TCalculator State;
    std::string DisplayText;
    std::string_view IndicatorText;
    long BeepCount = 0;
};

VALKARO_ENGINE_END
