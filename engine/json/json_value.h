#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parsed JSON value and the small reader that makes one from a line of text. It is the
// codebase's one JSON reader: the game's hand review and the history checker both read
// the history with it. It stands alone (its own library, nothing of the engine), so the
// checker links it and still shares none of the game's rules.

class JsonValue {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  JsonValue() = default;
  static JsonValue Bool(bool value);
  static JsonValue Number(double value);
  static JsonValue String(std::string value);
  static JsonValue Array(std::vector<JsonValue> items);
  using Members = std::map<std::string, JsonValue, std::less<>>;
  static JsonValue Object(Members members);

  Kind kind() const { return kind_; }
  bool IsNumber() const { return kind_ == Kind::kNumber; }
  bool IsString() const { return kind_ == Kind::kString; }
  bool IsArray() const { return kind_ == Kind::kArray; }
  bool IsObject() const { return kind_ == Kind::kObject; }

  bool boolean() const { return boolean_; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }
  const std::vector<JsonValue>& items() const { return items_; }
  // The member called `name`, or null when this is no object or has no such member.
  const JsonValue* Find(std::string_view name) const;

  // The number as a whole number when it is one and fits in an int.
  std::optional<int> AsInt() const;

 private:
  Kind kind_ = Kind::kNull;
  bool boolean_ = false;
  double number_ = 0;
  std::string text_;
  std::vector<JsonValue> items_;
  Members members_;
};

// Parses one complete JSON text. On failure returns nothing and says where and why in
// `error`. Nesting deeper than a fixed limit is refused rather than risk the stack.
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);
