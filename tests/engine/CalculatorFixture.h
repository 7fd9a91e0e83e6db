#pragma once
// A calculator session driven by button captions ("BS" is Backspace), the way the window and
// the key driver drive it.

#include "CalculatorSession.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

class CalculatorFixture : public ::testing::Test {
protected:
    CalculatorFixture()
    {
        Session.OnDisplay = [this](const std::string&) { ++DisplayCalls; };
    }

    void Keys(const std::string& tokens)
    {
        std::istringstream in(tokens);
        std::string token;
        while (in >> token)
            ASSERT_TRUE(Session.Press(token)) << token;
    }

    std::string_view Indicator() const { return Session.Indicator(); }
    long Beeps() const { return Session.Beeps(); }

    CalculatorSession Session;
    TCalculator& Calc = Session.Calculator();
    const std::string& Display = Session.Display();
    int DisplayCalls = 0;
};
