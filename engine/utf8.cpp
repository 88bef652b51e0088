#include "engine/utf8.h"

#include <algorithm>

namespace utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t SequenceLength(std::string_view text) {
  if (text.empty())
    return 0;
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80)
    return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range the second byte must fall in
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0;  // no overlong forms
    if (lead == 0xED)
      high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90;
    if (lead == 0xF4)
      high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The size test comes first so that byte(1) is not read past the end. ED A0 80 fails here, as A0
  // is above 9F.
  if (text.size() < length || byte(1) < low || byte(1) > high)
    return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i)))
      return 0;
  }
  return length;
}

bool IsValid(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    if (length == 0)
      return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string Valid(std::string_view text) {
  // A text has no more code points than bytes.
  return FirstCodePoints(text, text.size());
}

std::string FirstCodePoints(std::string_view text, std::size_t count) {
  std::string out;
  for (std::size_t taken = 0; taken < count && !text.empty(); ++taken) {
    const std::size_t length = SequenceLength(text);
    // Stepping a single byte guarantees progress: a cut-short E2 82 becomes two replacement
    // characters.
    if (length == 0) {
      out += kReplacement;
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    text.remove_prefix(length == 0 ? 1 : length);
    ++count;
  }
  return count;
}

std::string ForLog(std::string_view text) {
  // Only the head is looked at, however long the text.
  const std::string head = FirstCodePoints(text, kLogQuoteLimit + 1);
  // A control character (a NUL, a line break) would cut or forge log lines: it is written
  // out as "\\xNN", which counts as its four characters against the limit.
  std::string out;
  std::size_t shown = 0;
  std::size_t at = 0;
  while (at < head.size()) {
    const std::size_t length =
        std::max<std::size_t>(1, SequenceLength(std::string_view(head).substr(at)));
    const auto byte = static_cast<unsigned char>(head[at]);
    const bool control = length == 1 && (byte < 0x20 || byte == 0x7f);
    const std::size_t width = control ? 4 : 1;
    if (shown + width > kLogQuoteLimit)
      break;
    if (control) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out.append(head, at, length);
    }
    shown += width;
    at += length;
  }
  if (at >= head.size() && head.size() >= text.size())
    return out;
  return out + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace utf8
