/*
 * Builds a JSON string literal in one pass over the bytes: ASCII goes through the escape switch,
 * while bytes from 0x80 up are copied one whole UTF-8 sequence at a time.
 */
#include "engine/json/json_quote.h"

#include <cstdio>

#include "engine/utf8.h"

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // A strict reader rejects a line with a byte that starts no UTF-8 character.
      const std::size_t length = utf8::SequenceLength(text.substr(i));
      if (length == 0) {
        out += "\\ufffd";
      } else {
        out.append(text.substr(i, length));
        // The loop's own ++i takes the last step, so a sequence of 3 bytes adds 2 here.
        i += length - 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}
