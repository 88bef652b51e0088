#include "engine/json_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JsonLine, WritesFieldsInOrderWithEscapes) {
  JsonLine line;
  line.Field("a", 3).Field("b", "x\"y\\z\n").Field("c", std::vector<int>{1, -2});
  line.Field("d", std::vector<std::vector<std::string>>{{"H10"}, {}});
  EXPECT_EQ(line.str(), R"({"a":3,"b":"x\"y\\z\n","c":[1,-2],"d":[["H10"],[]]})");
}

TEST(JsonLine, MillisHaveThreeDecimals) {
  struct Case {
    long long millis;
    const char* text;
  };
  for (const Case c : {Case{0, "0.000"}, Case{2517, "2.517"}, Case{40, "0.040"},
                       Case{-1500, "-1.500"}, Case{123456, "123.456"}}) {
    JsonLine line;
    line.Millis("t", c.millis);
    EXPECT_EQ(line.str(), std::string("{\"t\":") + c.text + "}");
  }
}

}  // namespace

namespace {

// Stored texts can hold any bytes; every line written must still be valid UTF-8.
TEST(JsonLine, BytesThatStartNoUtf8CharacterBecomeTheReplacementCharacter) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"Zo\xC3\xAB \xE2\x99\xA0", "\"Zo\xC3\xAB \xE2\x99\xA0\""},  // kept as it is
      {"a\xFFz", "\"a\\ufffdz\""},                                 // a byte no UTF-8 uses
      {"\xC3", "\"\\ufffd\""},                                     // cut short
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},                          // overlong "/"
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},               // a surrogate
      {"\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},    // past U+10FFFF
      {"\x80team", "\"\\ufffdteam\""},                             // stray continuation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(JsonLine::Quote(c.in), c.out);
  }
}

}  // namespace
