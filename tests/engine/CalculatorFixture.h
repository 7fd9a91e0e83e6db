#pragma once
// A calculator with its hooks recorded, driven by button captions ("BS" is Backspace), the
// way the window and the key driver drive it.

#include "Calculator.h"
#include "Keypad.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

class CalculatorFixture : public ::testing::Test {
protected:
    CalculatorFixture()
    {
        Calc.OnDisplay = [this](const std::string& text) {
            Display = text;
            ++DisplayCalls;
        };
        Calc.OnBeep = [this] { ++Beeps; };
        Calc.Memory = 0;
        Calc.ClearAll();
    }

    void Keys(const std::string& tokens)
    {
        std::istringstream in(tokens);
        std::string token;
        while (in >> token) {
            if (token == "BS") {
                Calc.Backspace();
                continue;
            }
            const KeypadButton* button = ButtonByCaption(token);
            ASSERT_NE(button, nullptr) << token;
            if (Press(Calc, *button))
                Indicator = MemoryIndicator(Calc);
        }
    }

    TCalculator Calc;
    std::string Display;
    std::string Indicator;
    int Beeps = 0;
    int DisplayCalls = 0;
};
