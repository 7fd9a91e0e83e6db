/*
 * Trims the text, copies it character by character into the form ParseNumber reads, and converts
 * it only when every character was accepted.
 */
#include "PastedNumber.h"

#include "Calculator.h"
#include "NumberText.h"

#include <string>

VALKARO_ENGINE_BEGIN

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

std::optional<double> ParsePastedNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // Measured after trimming, so blanks around the number do not count towards the limit.
    if (text.empty() || text.size() > TCalculator::EntryLimit)
        return std::nullopt;

    std::string number;
    bool digits = false;
    bool separator = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else if ((c == '.' || c == ',') && !separator) {
            // From here on a further separator of either kind fails the test above and is refused.
            separator = true;
            number += '.';
        } else if (c == '-' && i == 0) {
            number += c;
        } else {
            return std::nullopt;
        }
    }
    // "-", "," and "-," pass the loop without a digit.
    if (!digits)
        return std::nullopt;
    ArithmeticScope scope;
    return ToDouble(NumberTextSteps::ParseNumber(number)); // ten characters cannot overflow
}

VALKARO_ENGINE_END
