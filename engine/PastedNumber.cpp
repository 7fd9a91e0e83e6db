#include "PastedNumber.h"

#include "NumberText.h"

#include <algorithm>
#include <limits>
#include <string>

VALKARO_ENGINE_BEGIN

namespace {

constexpr std::string_view TypographicMinus = "\u2212";
constexpr std::size_t GroupDigits = 3;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text)
{
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

// "1.234.567" with '.' as the group separator: a first group of 1 to 3 digits, not led by a 0
// (no one groups "0.123"), then groups of exactly three.
bool WellGrouped(std::string_view digits, char separator)
{
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const std::size_t end = std::min(digits.find(separator, start), digits.size());
        const std::string_view group = digits.substr(start, end - start);
        if (!AllDigits(group) || (first ? group.empty() || group.size() > GroupDigits || group[0] == '0'
                                        : group.size() != GroupDigits))
            return false;
        if (end == digits.size())
            return true;
        start = end + 1;
    }
}

// The body of a plain number (no sign, no exponent) as ParseNumber reads it: digits, and "."
// for the decimal point, or nothing when it is not a well-formed number.
std::optional<std::string> PlainNumber(std::string_view body)
{
    std::size_t points = 0, commas = 0;
    for (const char c : body) {
        if (c == '.')
            ++points;
        else if (c == ',')
            ++commas;
        else if (!IsDigit(c))
            return std::nullopt;
    }

    std::string_view integer = body, fraction;
    bool point = false;
    if (points + commas == 1) {
        // A lone separator is the decimal point, as the key for it types one.
        const std::size_t at = body.find_first_of(".,");
        integer = body.substr(0, at);
        fraction = body.substr(at + 1);
        point = true;
    } else if (points + commas > 1) {
        const std::size_t last = body.find_last_of(".,");
        const char lastSeparator = body[last];
        char group = lastSeparator;
        if (points > 0 && commas > 0) {
            // The last separator is the decimal point; it must be the only one of its kind.
            if ((lastSeparator == '.' ? points : commas) != 1)
                return std::nullopt;
            group = lastSeparator == '.' ? ',' : '.';
            integer = body.substr(0, last);
            fraction = body.substr(last + 1);
            point = true;
            if (fraction.empty())
                return std::nullopt;
        }
        if (!WellGrouped(integer, group))
            return std::nullopt;
    }

    std::string number;
    number.reserve(body.size());
    for (const char c : integer) {
        if (IsDigit(c))
            number += c;
    }
    if (point) {
        number += '.';
        number += fraction;
    }
    const std::size_t digits = number.size() - (point ? 1 : 0);
    if (digits == 0 || digits > PasteDigitLimit)
        return std::nullopt;
    return number;
}

// The display's exponent form, "d.dddE+n": taken only as the display writes it, so the text
// is kept for the comparison with FormatNumber.
bool LooksLikeExponentForm(std::string_view body)
{
    const std::size_t e = body.find('E');
    if (e == std::string_view::npos || e + 1 >= body.size() || body[e + 1] != '+')
        return false;
    const std::string_view mantissa = body.substr(0, e), exponent = body.substr(e + 2);
    if (exponent.empty() || !AllDigits(exponent) || mantissa.empty() || !IsDigit(mantissa[0]))
        return false;
    return mantissa.size() == 1 || (mantissa[1] == '.' && mantissa.size() > 2 && AllDigits(mantissa.substr(2)));
}

// The double nearest the number text, or, when that is beyond the double range, the largest
// one: the display writes the largest double rounded up to 15 digits, beyond the range.
double NearestDouble(const std::string& number)
{
    try {
        ArithmeticScope scope;
        return ToDouble(NumberTextSteps::ParseNumber(number));
    } catch (const EArithmetic&) {
        return number[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
}

} // namespace

std::optional<double> ParsePastedNumber(std::string_view text)
{
    if (text.size() > PasteTextLimit)
        return std::nullopt;
    text = Trimmed(text);

    std::string number;
    if (text.starts_with('-')) {
        number = "-";
        text.remove_prefix(1);
    } else if (text.starts_with(TypographicMinus)) {
        number = "-";
        text.remove_prefix(TypographicMinus.size());
    }

    if (LooksLikeExponentForm(text)) {
        number += text;
        const double value = NearestDouble(number);
        if (FormatNumber(value) != number)
            return std::nullopt;
        return value;
    }

    const std::optional<std::string> body = PlainNumber(text);
    if (!body)
        return std::nullopt;
    number += *body;
    // At most 37 digits: far inside the double range, so the parse cannot fault.
    return NearestDouble(number);
}

VALKARO_ENGINE_END
