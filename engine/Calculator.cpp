/*
 * Keeps the calculator's state as number texts and advances it one typed character or named
 * command at a time. The first character of a new entry moves the old text to PrevEntry, which
 * becomes the left operand. DoCommand holds one ArithmeticScope around parsing, calculating and
 * formatting, and turns a thrown EArithmetic into the error text. Operators run strictly left to
 * right: 2 add 3 mul 4 enter gives 20, because mul first evaluates the pending add.
 */
#include "Calculator.h"

VALKARO_ENGINE_BEGIN

namespace Steps = NumberTextSteps;

void TCalculator::TypeChar(char ch)
{
    if (InErrorState())
        return;
    if (NewEntry) {
        PrevEntry = Entry;
        Entry = ch == '.' ? "0" : "";
        NewEntry = false;
    }
    // A point after "0" fails this test and is appended, giving "0."; once Entry holds EntryLimit
    // characters, further ones are dropped.
    if (Entry == "0" && ch != '.') {
        Entry = ch; // the leading zero is replaced
        NumberTyped = true;
    } else if (Entry.size() < EntryLimit) {
        Entry += ch;
        NumberTyped = true;
    }
    ShowEntry();
}

void TCalculator::Backspace()
{
    if (NewEntry || InErrorState())
        return;
    if (Entry.size() == 1)
        Entry = "0";
    else
        Entry.pop_back();
    ShowEntry();
}

void TCalculator::ClearAll()
{
    PrevEntry = "0";
    LastOperand.clear();
    PendingOp.clear();
    NumberTyped = false;
    ResetEntry();
    ShowEntry();
}

void TCalculator::RecallValue(double v)
{
    ArithmeticScope scope;
    if (NewEntry) {
        PrevEntry = Entry;
        NewEntry = false;
    }
    Entry = Steps::FormatNumber(v);
    NumberTyped = true;
    ShowEntry();
}

// Entry keeps its text, so a result stays shown and can still serve as an operand until the next
// entry begins.
void TCalculator::EndEntry()
{
    NewEntry = true;
    PointTyped = false;
}

void TCalculator::ResetEntry()
{
    EndEntry();
    Entry = "0";
}

void TCalculator::ShowEntry()
{
    if (Entry == Shown)
        return;
    Shown = Entry;
    if (OnDisplay)
        OnDisplay(Entry);
}

double TCalculator::ShownValue() const
{
    return ToDouble(Steps::ParseNumber(Entry));
}

double TCalculator::PreviousValue() const
{
    return ToDouble(Steps::ParseNumber(PrevEntry));
}

void TCalculator::StoreResult(double v)
{
    PrevEntry = Entry;
    Entry = Steps::FormatNumber(v);
}

void TCalculator::Fault()
{
    Entry = ErrorText;
    if (OnBeep)
        OnBeep();
}

// A point is typed once per entry. A text that already holds one (a result or recall being
// extended) takes no second point, which would turn "0.5" into "0.5." and so into 5.
void TCalculator::TypePoint()
{
    if (!NewEntry && Entry.find('.') != std::string::npos)
        return;
    if (!PointTyped) {
        TypeChar('.');
        PointTyped = true;
    }
}

void TCalculator::DoCommand(std::string_view name)
{
    ArithmeticScope scope;
    ShowEntry();
    // Tested ahead of the error state, so this command still works there while the others are
    // ignored.
    if (name == "c") {
        ClearAll();
        return;
    }
    if (InErrorState())
        return;
    try {
        if (name == "memc") {
            Memory = 0;
        } else if (name == "tomem") {
            // The sum is checked before it is assigned, so an overflow leaves Memory as it was.
            Memory = ToDouble(Real(Memory) + ShownValue());
            EndEntry();
        } else if (name == "rez") {
            Entry = Steps::FormatNumber(Steps::Round8(ToDouble(Real(1) / ShownValue())));
        } else if (name == "sqrt") {
            Entry = Steps::FormatNumber(Steps::Round8(ToDouble(Sqrt(ShownValue()))));
        } else if (name == "pro") {
            // The percentage is taken of the left operand: 200 add 10 pro gives 10 * 200 / 100 =
            // 20, and enter then gives 220.
            const Real product = Real(ShownValue()) * PreviousValue();
            Entry = Steps::FormatNumber(Steps::Round8(ToDouble(product / Real(100))));
        } else if (name == "neg") {
            Entry = Steps::FormatNumber(Steps::Round8(-ShownValue()));
        } else if (name == "kom") {
            TypePoint();
        } else if (name == "enter") {
            Evaluate(PendingOp);
            NewEntry = true;
            PendingOp.clear();
        } else if (NumberTyped) {
            Evaluate(name);
        } else {
            PendingOp = name; // a second operator replaces the first
        }
    } catch (const EArithmetic&) {
        Fault();
    }
    ShowEntry();
}

void TCalculator::Evaluate(std::string_view newOp)
{
    double a = PreviousValue();
    double b;
    // After 5 add 3 enter, Entry is "8" and LastOperand "3"; add and enter then take a = 8 and b =
    // 3, giving 11.
    if (!PendingOp.empty() && !LastOperand.empty() && NewEntry) {
        // Nothing typed since the last operator or "=": apply the last right operand again.
        a = ShownValue();
        b = ToDouble(Steps::ParseNumber(LastOperand));
    } else {
        b = ShownValue();
        LastOperand = Entry;
    }
    if (!PendingOp.empty()) {
        // Caught here rather than in DoCommand, so after a fault the entry is still ended and
        // newOp still becomes the pending operation.
        try {
            const Real x = a, y = b;
            Real r;
            bool known = true;
            if (PendingOp == "add")
                r = x + y;
            else if (PendingOp == "sub")
                r = x - y;
            else if (PendingOp == "mul")
                r = x * y;
            else if (PendingOp == "div")
                r = x / y;
            else
                known = false;
            if (known)
                StoreResult(Steps::Round8(ToDouble(r)));
            PendingOp.clear();
        } catch (const EArithmetic&) {
            Fault();
        }
    }
    EndEntry();
    PendingOp = newOp;
    NumberTyped = false;
}

VALKARO_ENGINE_END
