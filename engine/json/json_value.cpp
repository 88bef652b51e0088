/*
 * Turns a JSON text into a tree of JsonValue by recursive descent. ParseJson builds a Parser for
 * one call; ParseDocument reads one value through ParseValue, which picks a reader by the first
 * character, and the array and object readers call ParseValue again for their contents. The
 * readers share the cursor pos_, which only moves forward, and error_, which holds the first
 * failure. An empty optional travels up through the callers and ends the parse.
 */
#include "engine/json/json_value.h"

#include <cmath>
#include <cstdlib>
#include <limits>

JsonValue JsonValue::Bool(bool value) {
  JsonValue result;
  result.kind_ = Kind::kBool;
  result.boolean_ = value;
  return result;
}

JsonValue JsonValue::Number(double value) {
  JsonValue result;
  result.kind_ = Kind::kNumber;
  result.number_ = value;
  return result;
}

JsonValue JsonValue::String(std::string value) {
  JsonValue result;
  result.kind_ = Kind::kString;
  result.text_ = std::move(value);
  return result;
}

JsonValue JsonValue::Array(std::vector<JsonValue> items) {
  JsonValue result;
  result.kind_ = Kind::kArray;
  result.items_ = std::move(items);
  return result;
}

JsonValue JsonValue::Object(Members members) {
  JsonValue result;
  result.kind_ = Kind::kObject;
  result.members_ = std::move(members);
  return result;
}

const JsonValue* JsonValue::Find(std::string_view name) const {
  if (kind_ != Kind::kObject)
    return nullptr;
  // The map's std::less<> compares a string_view with the stored names directly, so no temporary
  // std::string is built. The pointer returned refers into this value and is good only while this
  // value lives unchanged.
  const auto found = members_.find(name);
  return found == members_.end() ? nullptr : &found->second;
}

std::optional<int> JsonValue::AsInt() const {
  // Infinity is ruled out before the floor test because it equals its own floor. So 3e2 gives 300,
  // while 2.5 gives nothing.
  if (kind_ != Kind::kNumber || !std::isfinite(number_) || std::floor(number_) != number_)
    return std::nullopt;
  // The range test must come before the cast: converting a double that does not fit in an int is
  // undefined behaviour.
  if (number_ < std::numeric_limits<int>::min() || number_ > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(number_);
}

namespace {

// The outermost value has depth 0 and the test is depth > 32, so 33 arrays inside one another
// still parse if the innermost is empty; a value inside that one is refused.
constexpr int kMaxDepth = 32;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> ParseDocument(std::string& error) {
    std::optional<JsonValue> value = ParseValue(0);
    if (value) {
      SkipSpace();
      if (pos_ != text_.size())
        Fail("unexpected text after the value");
    }
    // error_ decides the outcome, not value: trailing text is found after a value has been read,
    // and Fail only records it. The column counts bytes from 1 and marks where reading stopped. On
    // success `error` is left as it was.
    if (!error_.empty()) {
      error = error_ + " at column " + std::to_string(pos_ + 1);
      return std::nullopt;
    }
    return value;
  }

 private:
  // Returns an empty JsonValue optional so that a value reader can record the reason and give up
  // in one return statement.
  std::optional<JsonValue> Fail(const std::string& why) {
    if (error_.empty())
      error_ = why;
    return std::nullopt;
  }

  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  bool Literal(std::string_view word) {
    // substr clamps at the end of the text, so a short remainder just compares unequal. pos_ moves
    // only on a match, which lets ParseValue try one word after another. What follows the word is
    // not looked at: in "truex" the x is left for the caller to reject.
    if (text_.substr(pos_, word.size()) != word)
      return false;
    pos_ += word.size();
    return true;
  }

  std::optional<JsonValue> ParseValue(int depth) {
    if (depth > kMaxDepth)
      return Fail("nested too deeply");
    SkipSpace();
    if (pos_ >= text_.size())
      return Fail("unexpected end of line");
    const char c = text_[pos_];
    if (c == '{')
      return ParseObject(depth);
    if (c == '[')
      return ParseArray(depth);
    if (c == '"') {
      std::optional<std::string> text = ParseString();
      if (!text)
        return std::nullopt;
      return JsonValue::String(std::move(*text));
    }
    if (Literal("true"))
      return JsonValue::Bool(true);
    if (Literal("false"))
      return JsonValue::Bool(false);
    if (Literal("null"))
      return JsonValue();
    if (c == '-' || (c >= '0' && c <= '9'))
      return ParseNumber();
    return Fail(std::string("unexpected character '") + c + "'");
  }

  std::optional<JsonValue> ParseObject(int depth) {
    ++pos_;  // '{'
    JsonValue::Members members;
    SkipSpace();
    // The empty object is settled here because the loop below demands a member name on each turn,
    // which also makes a comma before '}' an error.
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      return JsonValue::Object(std::move(members));
    }
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != '"')
        return Fail("expected a member name");
      std::optional<std::string> name = ParseString();
      if (!name)
        return std::nullopt;
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != ':')
        return Fail("expected ':'");
      ++pos_;
      std::optional<JsonValue> value = ParseValue(depth + 1);
      if (!value)
        return std::nullopt;
      // A repeated name keeps its first value; the writer never repeats one.
      members.emplace(std::move(*name), std::move(*value));
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return JsonValue::Object(std::move(members));
      }
      return Fail("expected ',' or '}'");
    }
  }

  std::optional<JsonValue> ParseArray(int depth) {
    ++pos_;  // '['
    std::vector<JsonValue> items;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      return JsonValue::Array(std::move(items));
    }
    for (;;) {
      // After a comma a value must follow, so "[1,]" fails in ParseValue at the ']'.
      std::optional<JsonValue> value = ParseValue(depth + 1);
      if (!value)
        return std::nullopt;
      items.push_back(std::move(*value));
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return JsonValue::Array(std::move(items));
      }
      return Fail("expected ',' or ']'");
    }
  }

  std::optional<JsonValue> ParseNumber() {
    const std::size_t begin = pos_;
    if (text_[pos_] == '-')
      ++pos_;
    auto digits = [this]() {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
        ++pos_;
      return pos_ - from;
    };
    const std::size_t intStart = pos_;
    const std::size_t intDigits = digits();
    if (intDigits == 0)
      return Fail("a number needs digits");
    // A single 0 passes, as in "0.5", where intDigits is 1; "01" has two digits and is refused.
    if (intDigits > 1 && text_[intStart] == '0')
      return Fail("a number may not start with 0");
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (digits() == 0)
        return Fail("a fraction needs digits");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
        ++pos_;
      if (digits() == 0)
        return Fail("an exponent needs digits");
    }
    // strtod needs a terminated string, which a view into the text is not; the copy also limits it
    // to the characters checked above.
    const std::string copy(text_.substr(begin, pos_ - begin));
    const double value = std::strtod(copy.c_str(), nullptr);
    // A number can pass the grammar and still overflow: 1e999 comes back as infinity.
    if (!std::isfinite(value))
      return Fail("number out of range");
    return JsonValue::Number(value);
  }

  // Writes one code point as one to four bytes: in the longer forms the lead byte carries the
  // length mark and the top bits, and each later byte six more bits. For example 0xE9 gives 0xC3
  // 0xA9.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::optional<unsigned> ParseHex4() {
    if (pos_ + 4 > text_.size())
      return std::nullopt;
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      code <<= 4;
      if (h >= '0' && h <= '9')
        code |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        code |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        code |= static_cast<unsigned>(h - 'A' + 10);
      else
        return std::nullopt;
    }
    return code;
  }

  std::optional<std::string> ParseString() {
    ++pos_;  // opening quote
    std::string out;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"')
        return out;
      if (static_cast<unsigned char>(c) < 0x20) {
        Fail("control character in a string");
        return std::nullopt;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last character leaves the loop and is reported as an unterminated
      // string.
      if (pos_ >= text_.size())
        break;
      const char escape = text_[pos_++];
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::optional<unsigned> code = ParseHex4();
          if (!code) {
            Fail("bad \\u escape");
            return std::nullopt;
          }
          // A high surrogate must be followed by its low half.
          if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (!Literal("\\u")) {
              Fail("lone surrogate");
              return std::nullopt;
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200, which
            // is 0x1F600.
            std::optional<unsigned> low = ParseHex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
              Fail("lone surrogate");
              return std::nullopt;
            }
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
          } else if (*code >= 0xDC00 && *code <= 0xDFFF) {
            Fail("lone surrogate");
            return std::nullopt;
          }
          AppendUtf8(out, *code);
          break;
        }
        default:
          Fail("bad escape");
          return std::nullopt;
      }
    }
    Fail("unterminated string");
    return std::nullopt;
  }

  // A view, not a copy: the text must outlive the parser, though not the parsed values, which own
  // their strings.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
  return Parser(text).ParseDocument(error);
}
