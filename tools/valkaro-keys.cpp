// Drives the calculator from whitespace-separated button captions on standard input
// ("1 2 + 3 =", "BS" for Backspace) and prints, per token, what the face would show:
// display text, TAB, memory indicator, TAB, number of beeps so far.

#include "CalculatorSession.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

class Driver {
public:
    // Returns false for an unknown token.
    bool Run(std::string_view token)
    {
        if (!Session.Press(token))
            return false;
        Output += Session.Display();
        Output += '\t';
        Output += Session.Indicator();
        Output += '\t';
        Output += std::to_string(Session.Beeps());
        Output += '\n';
        return true;
    }

    void Flush()
    {
        std::fwrite(Output.data(), 1, Output.size(), stdout);
        std::fflush(stdout);
        Output.clear();
    }

private:
    CalculatorSession Session;
    std::string Output;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    Driver driver;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string_view rest = line;
        while (!rest.empty()) {
            std::size_t start = 0;
            while (start < rest.size() && IsBlank(rest[start]))
                ++start;
            std::size_t end = start;
            while (end < rest.size() && !IsBlank(rest[end]))
                ++end;
            const std::string_view token = rest.substr(start, end - start);
            rest.remove_prefix(end);
            if (token.empty())
                continue;
            if (!driver.Run(token)) {
                driver.Flush();
                std::fprintf(stderr, "valkaro-keys: unknown token \"%.*s\"\n",
                             static_cast<int>(token.size()), token.data());
                return 2;
            }
        }
        driver.Flush(); // one answer per input line, so the driver also works interactively
    }
    driver.Flush();
    return 0;
}
