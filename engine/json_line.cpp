#include "engine/json_line.h"

#include "engine/json/json_quote.h"

std::string JsonLine::Quote(std::string_view text) {
  return JsonQuote(text);
}

void JsonLine::Key(std::string_view key) {
  // A body longer than the opening brace already holds a field, so a comma goes first.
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

JsonLine& JsonLine::Object(std::string_view key, const JsonLine& object) {
  Key(key);
  body_ += object.str();
  return *this;
}

JsonLine& JsonLine::Millis(std::string_view key, long long millis) {
  Key(key);
  // The sign is written apart because whole-number division would lose it: -517 / 1000 is 0, yet
  // the output must be -0.517.
  if (millis < 0) {
    body_ += '-';
    millis = -millis;
  }
  char fraction[8];
  // Padding to three digits keeps the value right: 2005 becomes 2.005, not 2.5.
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
    // An empty inner list still writes its brackets, so positions in the outer list are kept.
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
