#include "match/hand_history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include "engine/log.h"
#include "match/json_line.h"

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

class HandHistoryTest : public ::testing::Test {
 protected:
  HandHistoryTest() {
    history.SetSink([this](const std::string& line) { lines.push_back(line); });
  }
  static HandHistory::MatchInfo Info() { return {"team", "relax", 0, 250, 50, "clock", 1, 0}; }
  HandHistory history;
  std::vector<std::string> lines;
};

TEST_F(HandHistoryTest, WritesTheMatchFieldsInTheirOrder) {
  history.Match(Info());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            R"({"event":"match","t":0.000,"match":1,"mode":"team","diff":"relax","length":0,)"
            R"("target":250,"nil":50,"flow":"clock","mercy":1,"start":0})");
}

TEST_F(HandHistoryTest, DealsCountRoundsWithinTheMatch) {
  history.Match(Info());
  history.Deal(5, {{{"H10"}, {"S01"}, {"C02"}, {"D13"}}});
  history.Deal(2, {});
  EXPECT_EQ(lines[1], R"({"event":"deal","t":0.000,"match":1,"round":1,"pattern":5,)"
                      R"("hands":[["H10"],["S01"],["C02"],["D13"]]})");
  EXPECT_NE(lines[2].find(R"("round":2,"pattern":2)"), std::string::npos);
}

TEST_F(HandHistoryTest, ANewMatchAbandonsAnUndecidedOne) {
  history.Match(Info());
  history.Match(Info());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"event":"abandon","t":0.000,"match":1})");
  EXPECT_NE(lines[2].find(R"("match":2)"), std::string::npos);

  history.MatchDecided();
  history.Match(Info());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[3].find(R"("event":"match")"), std::string::npos);
}

TEST(HandHistory, WithoutASinkNothingIsWrittenButMatchesStillCount) {
  HandHistory history;
  history.Match({});
  EXPECT_FALSE(history.HasSink());
  EXPECT_EQ(history.match(), 1);
}

}  // namespace

namespace {

TEST(HandHistory, TheFileSinkAppendsLinesAndRotatesPastItsLimit) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("spades-history-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "hand-history.jsonl").string();
  {
    auto sink = HandHistory::AppendingFileSink(path, 25);
    sink("{\"event\":\"a\"}");  // 14 bytes with its line end
    sink("{\"event\":\"b\"}");  // would pass 25: the first file moves aside
  }
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(dir / "hand-history.1.jsonl"), "{\"event\":\"a\"}\n");
  EXPECT_EQ(read(path), "{\"event\":\"b\"}\n");
  {
    auto sink = HandHistory::AppendingFileSink(path, 1000);
    sink("{\"event\":\"c\"}");
  }
  EXPECT_EQ(read(path), "{\"event\":\"b\"}\n{\"event\":\"c\"}\n");
  std::filesystem::remove_all(dir);
}

TEST(HandHistory, AFileThatCannotBeOpenedIsLoggedAndSkipped) {
  Log::Clear();
  auto sink = HandHistory::AppendingFileSink("/nonexistent-dir/x/hand-history.jsonl");
  sink("{}");
  sink("{}");
  EXPECT_EQ(Log::Count("cannot write"), 1);
}

}  // namespace
