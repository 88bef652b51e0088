#include "engine/json_line.h"

#include <cstdio>

#include "engine/utf8.h"

std::string JsonLine::Quote(std::string_view text) {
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

void JsonLine::Key(std::string_view key) {
  if (body_.size() > 1)
    body_ += ',';
  body_ += Quote(key);
  body_ += ':';
}

JsonLine& JsonLine::Field(std::string_view key, int value) {
  Key(key);
  body_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Number(std::string_view key, long long value) {
  Key(key);
  body_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Bool(std::string_view key, bool value) {
  Key(key);
  body_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key, std::string_view value) {
  Key(key);
  body_ += Quote(value);
  return *this;
}

JsonLine& JsonLine::Millis(std::string_view key, long long millis) {
  Key(key);
  if (millis < 0) {
    body_ += '-';
    millis = -millis;
  }
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03lld", millis % 1000);
  body_ += std::to_string(millis / 1000);
  body_ += fraction;
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key, const std::vector<int>& values) {
  Key(key);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      body_ += ',';
    body_ += std::to_string(values[i]);
  }
  body_ += ']';
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key, const std::vector<std::string>& values) {
  Key(key);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      body_ += ',';
    body_ += Quote(values[i]);
  }
  body_ += ']';
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key,
                          const std::vector<std::vector<std::string>>& values) {
  Key(key);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0)
      body_ += ',';
    body_ += '[';
    for (std::size_t j = 0; j < values[i].size(); ++j) {
      if (j > 0)
        body_ += ',';
      body_ += Quote(values[i][j]);
    }
    body_ += ']';
  }
  body_ += ']';
  return *this;
}
