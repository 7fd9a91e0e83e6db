/*
 * Turns a token's percent-encoded text back into bytes, and a token into a short printable quote
 * for a message. The two functions are independent and keep no state. Decoding gives up at the
 * first bad escape, while quoting takes whatever bytes come, one character or one escaped byte per
 * turn.
 */
#include "TokenText.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at the start of text, 0 if there is none.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    // C0 and C1 could only begin overlong forms and F5 upwards lies past U+10FFFF, so these keep
    // length 0, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// U+0080..U+009F, the second set of control characters, which terminals obey as the first.
bool IsC1Control(std::string_view text)
{
    // Reads two bytes, so ask only after Utf8SequenceLength has found a sequence.
    return static_cast<unsigned char>(text[0]) == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
}

} // namespace

std::optional<std::string> PercentDecoded(std::string_view encoded)
{
    std::string text;
    text.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            text += encoded[i];
            continue;
        }
        // A digit past the end counts as -1: in "1%2" the low digit would be at index 3 of 3.
        const int high = i + 1 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
        const int low = i + 2 < encoded.size() ? HexValue(encoded[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

std::string QuotedExcerpt(std::string_view token)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    std::size_t characters = 0;
    while (!token.empty() && characters < QuoteLimit) {
        const auto byte = static_cast<unsigned char>(token.front());
        std::size_t length = 1;
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            quoted += static_cast<char>(byte);
        } else if (byte >= 0x80 && (length = Utf8SequenceLength(token)) > 0 && !IsC1Control(token)) {
            quoted += token.substr(0, length);
        } else {
            // Length is 0 after a failed sequence, which would never advance the loop, and 2 for a
            // C1 control. C2 9B thus becomes \xc2 and, on the next turn, \x9b.
            length = 1;
            quoted += "\\x";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 0xF];
        }
        token.remove_prefix(length);
        ++characters;
    }
    quoted += '"';
    if (!token.empty())
        quoted += "...";
    return quoted;
}
