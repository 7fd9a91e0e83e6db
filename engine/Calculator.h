#pragma once
// The calculator's whole state and its operations. It works on number texts: what is shown
// is always Entry; values are parsed from the texts only when a calculation needs them.
// It talks back only through the two hooks, so it runs without any window.

#include "NumberText.h"

#include <functional>
#include <string>
#include <string_view>

VALKARO_ENGINE_BEGIN

class TCalculator {
public:
    static constexpr std::size_t EntryLimit = 10; // typed characters, sign and point included
    static constexpr double PiValue = 3.1415926535;

    std::string Entry = "0";     // the text being typed or the last result; "Error" when faulted
    std::string PrevEntry = "0"; // left operand of the next evaluation, base of the percentage
    std::string LastOperand;     // right operand of the last evaluation, for repeating it
    std::string PendingOp;       // "add", "sub", "mul", "div" or empty
    bool NewEntry = true;        // the next typed character starts a new entry
    bool PointTyped = false;     // the point was typed in the current entry
    bool NumberTyped = false;    // a number was typed or recalled since the last operator
    double Memory = 0;
    std::string Shown;           // the text last passed to OnDisplay

    std::function<void(const std::string&)> OnDisplay;
    std::function<void()> OnBeep;

    // Appends a digit "0".."9" or the point "."; a new entry replaces the shown text.
    void TypeChar(char ch);
    // Removes the last typed character; does nothing on a result or in the error state.
    void Backspace();
    // Clears everything but the memory and shows "0".
    void ClearAll();
    // Puts a value into Entry as if typed ("MR", "Pi"); also ends the error state.
    void RecallValue(double v);
    void EndEntry();
    void ResetEntry();
    // Passes Entry to the display when it differs from what was shown last.
    void ShowEntry();
    // Runs one named command: "add", "sub", "mul", "div", "enter", "pro", "kom", "neg",
    // "sqrt", "rez", "tomem", "memc" or "c". Faults show "Error" and beep once.
    void DoCommand(std::string_view name);

    bool InErrorState() const { return Entry == ErrorText; }

private:
    // Evaluates PendingOp, then makes newOp the pending operation.
    void Evaluate(std::string_view newOp);
    void StoreResult(double v);
    double ShownValue() const;
    double PreviousValue() const;
    void Fault();
    void TypePoint();
};

VALKARO_ENGINE_END
