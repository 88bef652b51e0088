#pragma once

#include <string>
#include <string_view>
#include <vector>

// A one-line JSON object written field by field in the order given: enough for the hand
// history, with no library behind it.
class JsonLine {
 public:
  JsonLine& Field(std::string_view key, int value);
  JsonLine& Field(std::string_view key, std::string_view value);
  JsonLine& Field(std::string_view key, const char* value) {
    return Field(key, std::string_view(value));
  }
  JsonLine& Number(std::string_view key, long long value);
  JsonLine& Bool(std::string_view key, bool value);
  // A number given in thousandths, written with three decimals ("t": 2.517).
  JsonLine& Millis(std::string_view key, long long millis);
  JsonLine& Field(std::string_view key, const std::vector<int>& values);
  JsonLine& Field(std::string_view key, const std::vector<std::string>& values);
  JsonLine& Field(std::string_view key, const std::vector<std::vector<std::string>>& values);
  // Another line's finished object as this field's value, one object inside the other.
  JsonLine& Object(std::string_view key, const JsonLine& object);

  // The finished object, without a line end.
  std::string str() const { return body_ + "}"; }

  // A JSON string literal with quotes and the escapes JSON requires.
  static std::string Quote(std::string_view text);

 private:
  void Key(std::string_view key);
  std::string body_ = "{";
};
