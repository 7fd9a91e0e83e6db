// Drives the calculator from whitespace-separated button captions on standard input
// ("1 2 + 3 =", "BS" for Backspace, "Paste:12%2C5" for Ctrl+V with the clipboard holding "12,5")
// and prints, per token, what the face would show: display text, TAB, memory indicator, TAB,
// number of beeps so far.
// With --keypad it prints the keypad instead, a button a line in reading order (five to a row):
// its caption (the token that presses it), TAB, its accessible name. Tests that click the face
// find each button by that name, so they carry no copy of the layout.

#include "CalculatorSession.h"
#include "Keypad.h"
#include "TokenText.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// "Paste:" and the clipboard's text, percent-encoded (PercentDecoded) so that it fits in one
// token whatever it holds; blanks, control bytes and "%" itself must be encoded.
constexpr std::string_view PastePrefix = "Paste:";

class Driver {
public:
    // Returns false for an unknown token.
    bool Run(std::string_view token)
    {
        if (token.starts_with(PastePrefix)) {
            // Handed over byte for byte, as the window hands over the clipboard's text.
            const auto text = PercentDecoded(token.substr(PastePrefix.size()));
            if (!text)
                return false;
            Session.Paste(*text);
        } else if (!Session.Press(token)) {
            return false;
        }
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

int PrintKeypad()
{
    for (const auto& button : Keypad) {
        std::cout << button.Caption << '\t' << button.SpokenName << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Byte for byte, as on Linux: text mode would write CR LF, and stop reading at a Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (argc == 2 && std::string_view(argv[1]) == "--keypad")
        return PrintKeypad();
    if (argc != 1) {
        std::fprintf(stderr, "usage: valkaro-keys [--keypad]\n");
        return 2;
    }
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
                std::fprintf(stderr, "valkaro-keys: unknown token %s (%zu bytes)\n",
                             QuotedExcerpt(token).c_str(), token.size());
                return 2;
            }
        }
        driver.Flush(); // one answer per input line, so the driver also works interactively
    }
    driver.Flush();
    return 0;
}
