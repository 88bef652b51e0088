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
  static match::MatchStarted Started() {
    return {match::MatchConfig::For("team", "relax", 0, "clock", 1, 0)};
  }
  static match::RoundScored Decided() {
    return {1, {3, 3, 3, 3}, {4, 3, 3, 3}, {61, 30}, {261, 130}, "win", {}};
  }
  HandHistory history;
  std::vector<std::string> lines;
};

TEST_F(HandHistoryTest, WritesTheMatchFieldsInTheirOrder) {
  history.Write(Started());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            R"({"event":"match","t":0.000,"match":1,"mode":"team","diff":"relax","length":0,)"
            R"("target":250,"nil":50,"flow":"clock","mercy":1,"start":0})");
}

// The desktop gives the history the local time: the match line says when it was dealt.
TEST_F(HandHistoryTest, AWallClockDatesTheMatchLine) {
  history.SetWallClock([] { return std::string("2027-01-03 14:05"); });
  history.Write(Started());
  history.SetWallClock([] { return std::string(); });  // a clock that cannot be read
  history.Write(Started());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("start":0,"played":"2027-01-03 14:05"})"), std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[2].find("played"), std::string::npos) << lines[2];
}

TEST_F(HandHistoryTest, DealsCountRoundsWithinTheMatch) {
  history.Write(Started());
  history.Write(match::Dealt{1, 5, {{{"H10"}, {"S01"}, {"C02"}, {"D13"}}}});
  history.Write(match::Dealt{2, 2, {}});
  EXPECT_EQ(lines[1], R"({"event":"deal","t":0.000,"match":1,"round":1,"pattern":5,)"
                      R"("hands":[["H10"],["S01"],["C02"],["D13"]]})");
  EXPECT_NE(lines[2].find(R"("round":2,"pattern":2)"), std::string::npos);
  EXPECT_EQ(history.round(), 2);
}

TEST_F(HandHistoryTest, ANewMatchAbandonsAnUndecidedOne) {
  history.Write(Started());
  history.Write(Started());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"event":"abandon","t":0.000,"match":1})");
  EXPECT_NE(lines[2].find(R"("match":2)"), std::string::npos);

  // A decided match is not abandoned, and neither is one already left.
  history.Write(Decided());
  EXPECT_FALSE(history.undecided());
  history.Write(Started());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[4].find(R"("event":"match")"), std::string::npos);
  history.Write(match::Abandoned{});
  history.Write(Started());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], R"({"event":"abandon","t":0.000,"match":3})");
  EXPECT_NE(lines[6].find(R"("event":"match","t":0.000,"match":4)"), std::string::npos);
}

TEST_F(HandHistoryTest, SettingsChangedBetweenMatchesAreNotWritten) {
  const match::ConfigChanged mercy{std::nullopt, std::nullopt, std::nullopt, 0};
  history.Write(mercy);
  EXPECT_TRUE(lines.empty());
  history.Write(Started());
  history.Write(mercy);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], R"({"event":"config","t":0.000,"match":1,"mercy":0})");
  history.Write(Decided());
  history.Write(mercy);
  EXPECT_EQ(lines.size(), 3u);
}

TEST(HandHistory, WithoutASinkNothingIsWrittenButMatchesStillCount) {
  HandHistory history;
  history.Write(match::MatchStarted{});
  EXPECT_FALSE(history.HasSink());
  EXPECT_EQ(history.match(), 1);
}

}  // namespace
