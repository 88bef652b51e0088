#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 for texts that come from outside the program (the store, a hand-edited file):
// what a strict reader of the hand history or the log would reject is mended here.
namespace utf8 {

// The length in bytes of the well-formed sequence at the start of `text` (1 to 4), or 0
// when it does not start with one (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF or a sequence cut short).
std::size_t SequenceLength(std::string_view text);

bool IsValid(std::string_view text);

// `text` with each byte that starts no well-formed sequence replaced by U+FFFD.
std::string Valid(std::string_view text);

// The first `count` code points of `text` (made valid first).
std::string FirstCodePoints(std::string_view text, std::size_t count);
std::size_t CountCodePoints(std::string_view text);

// How much of an outside text a log line quotes.
inline constexpr std::size_t kLogQuoteLimit = 80;
// The text for a log line: valid, at most kLogQuoteLimit code points, with "..." and the
// full length in bytes when it was cut, and each control character (NUL, a line break)
// written as "\xNN".
std::string ForLog(std::string_view text);

}  // namespace utf8
