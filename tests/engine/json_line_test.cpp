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
