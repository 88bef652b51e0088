#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// A number given on a program's command line: plain decimal digits only (no sign, no
// blanks, nothing after) within [min, max]; a number too large for 64 bits is refused, not
// clamped. The headless programs share it so their options read alike.
inline bool ParseOptionNumber(std::string_view text, long long min, long long max, long long& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return false;
  out = value;
  return true;
}
