#include "match/hand_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HandHistoryTest : public ::testing::Test {
 protected:
  HandHistoryTest() {
    history.SetSink([this](const std::string& line) { lines.push_back(line); });
  }
  static HandHistory::MatchInfo Info() { return {"team", "relax", 0, 250, 50, "clock", 1, 0, {}}; }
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

// The desktop gives the history the local time: the match line says when it was dealt.
TEST_F(HandHistoryTest, AWallClockDatesTheMatchLine) {
  history.SetWallClock([] { return std::string("2027-01-03 14:05"); });
  history.Match(Info());
  history.SetWallClock([] { return std::string(); });  // a clock that cannot be read
  history.Match(Info());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("start":0,"played":"2027-01-03 14:05"})"), std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[2].find("played"), std::string::npos) << lines[2];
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
