#pragma once
// The text of a key-driver token: the paste token's percent-encoding, and the short quote of a
// token that an error message shows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// "%XX" is the byte with the hexadecimal value XX, any other byte stands for itself; nothing
// for a "%" without two hexadecimal digits after it.
//   "%2012,5%0A" -> " 12,5\n"    "%ff" -> "\xff"    "1%2" -> nothing
std::optional<std::string> PercentDecoded(std::string_view encoded);

// The token in double quotes, cut after its first QuoteLimit characters (UTF-8 sequences count
// as one), with control characters, bytes that are no UTF-8, '"' and '\' escaped, so that a message
// stays one short line of text whatever the input held; "..." follows a cut.
//   "bogus" -> "\"bogus\""    "a\x01b" -> "\"a\\x01b\""    200 x "7" -> "\"7777...7\"..."
constexpr std::size_t QuoteLimit = 40;
std::string QuotedExcerpt(std::string_view token);
