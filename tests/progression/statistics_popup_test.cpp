#include "progression/game_stats_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "tests/progression/progression_fixture.h"

namespace {

constexpr const char* kPopup = "Table/statsPopup";
constexpr const char* kBlack = "Table/statsBlack";
constexpr const char* kContent = "Table/statsPopup/Viewport/midContent";

std::string InContent(const std::string& name) {
  return std::string(kContent) + "/" + name;
}

// The icons are numbered from 1 to 5, with the oldest shown result at 1.
std::string ResultIcon(int k) {
  return InContent("MatchResult" + std::to_string(k));
}

struct RateRow {
  int numerator;
  int divisor;
  int rate;
};

TEST(GameStatsPopup, RatesAreExactTruncatedPercentages) {
  const RateRow rows[] = {
      {0, 0, 0},    // nothing played: no division
      {5, 0, 0},    // a damaged divisor of 0
      {7, 10, 70},  // seven wins in ten
      {1, 3, 33},
      {2, 3, 66},
      {10, 10, 100},
      {53, 100, 53},  // a float quotient reads these one low
      {29, 100, 29},
      {57, 100, 57},
      {15, 10, 100},  // more wins than games (damage) stays a full ring
      {-3, 10, 0},
      {3, -10, 0},
      {2147483647, 2147483647, 100},  // no overflow at the largest counters
      {1073741823, 2147483647, 49},
  };
  for (const RateRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.numerator) + "/" + std::to_string(row.divisor));
    EXPECT_EQ(RatePercent(row.numerator, row.divisor), row.rate);
  }
  EXPECT_EQ(RateText(70), "70 %");
}

class StatisticsPopupTest : public ::testing::Test {
 protected:
  void Load() { table.Load(); }
  // A failed assertion here returns from Open() only; the calling test goes on and records the
  // failure.
  void Open() { ASSERT_TRUE(world().Tap("Table/StatisticsButton")); }
  MemoryStore& store() { return table.world.store(); }
  TestWorld& world() { return table.world; }

  ProgressionTable table;
};

// The popup grows to 1.2, falls back to 0.9 and settles at 1.0 in steps of about 0.2 s, and its
// icon starts only after the second step. Closing swells it to 1.2 first and then shrinks it. The
// waits stop slightly short of a step's end or go slightly past it, so changing a duration in the
// popup means changing them too.
TEST_F(StatisticsPopupTest, OpeningAndClosingFollowThePopupTimeline) {
  Load();
  Open();
  EXPECT_TRUE(world().IsActive(kBlack));
  EXPECT_TRUE(world().IsActive(kPopup));
  EXPECT_LT(table.ScaleOf(kPopup), 0.2f);
  EXPECT_FLOAT_EQ(table.ScaleOf("Table/statsPopup/popupIcon"), 0.0f);
  world().RunFor(0.19);
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.2f, 0.03f);
  world().RunFor(0.2);
  EXPECT_NEAR(table.ScaleOf(kPopup), 0.9f, 0.03f);
  EXPECT_FLOAT_EQ(table.ScaleOf("Table/statsPopup/popupIcon"), 0.0f);  // held for 0.4 s
  world().RunFor(0.2);
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.0f, 0.01f);
  EXPECT_NEAR(table.ScaleOf("Table/statsPopup/popupIcon"), 1.2f, 0.05f);
  world().RunFor(0.5);
  EXPECT_NEAR(table.ScaleOf("Table/statsPopup/popupIcon"), 1.0f, 0.01f);

  ASSERT_TRUE(world().Tap("Table/statsPopup/CloseButton"));
  world().RunFor(0.19);
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.2f, 0.03f);
  world().RunFor(0.15);  // 0.35 s
  EXPECT_TRUE(world().IsActive(kPopup));
  // About 0.41 s after the tap. The popup was still active at 0.34 s, so the hiding falls between
  // these two checks.
  world().RunFor(0.07);
  EXPECT_FALSE(world().IsActive(kPopup));
  EXPECT_FALSE(world().IsActive(kBlack));
}

TEST_F(StatisticsPopupTest, TheDimmingLayerTakesTapsMeantForTheTable) {
  Load();
  Open();
  world().RunFor(1.0);
  world().Tap("Table/StatisticsButton");  // under the dimming layer now
  // One second is more than a closing takes, so a tap that had reached the button and closed the
  // popup would show by now.
  world().RunFor(1.0);
  EXPECT_TRUE(world().IsActive(kPopup));
}

TEST_F(StatisticsPopupTest, TheContentSlidesUpIntoTheViewport) {
  Load();
  Open();
  // The content starts well below the viewport's centre, out of its resting place, and then moves
  // up.
  EXPECT_LT(world().Find(kContent)->localPosition().y, -500.0f);
  world().RunFor(1.0);
  // The content's top meets the viewport's top.
  GameObject* content = world().Find(kContent);
  GameObject* viewport = content->parent();
  // Positions are measured from centre to centre, so half the height is added to get each top
  // edge. Comparing edges keeps the check valid when the content's height changes.
  EXPECT_NEAR(content->localPosition().y + content->size().y / 2, viewport->size().y / 2, 0.5f);
}

TEST_F(StatisticsPopupTest, NoMatchPlayedShowsZeroRatesAndEmptyRings) {
  Load();
  Open();
  world().RunFor(2.0);
  EXPECT_EQ(world().TextOf(InContent("winRateTxt")), "0 %");
  EXPECT_EQ(world().TextOf(InContent("bidRateTxt")), "0 %");
  EXPECT_FLOAT_EQ(table.FillOf(InContent("winRate")), 0.0f);
  EXPECT_FLOAT_EQ(table.FillOf(InContent("bidRate")), 0.0f);
  EXPECT_EQ(world().TextOf(InContent("currentResult")), "0/100");
  EXPECT_EQ(world().TextOf(InContent("currentLevelTxt")), "0");
  EXPECT_EQ(world().TextOf(InContent("nextLevelTxt")), "1");
}

TEST_F(StatisticsPopupTest, TheWinRateCountsUpToSeventyInAboutAFrameShortOfASecond) {
  store().SetInt("Win Count", 7);
  store().SetInt("Game Count", 10);
  store().SetInt("Win Bid", 3);
  store().SetInt("Bid Count", 4);
  Load();
  Open();
  EXPECT_EQ(world().TextOf(InContent("winRateTxt")), "0 %");
  world().RunFor(0.5);
  const int midway = std::stoi(world().TextOf(InContent("winRateTxt")));
  EXPECT_GT(midway, 20);
  EXPECT_LT(midway, 50);
  world().RunFor(0.45);  // 0.9 s after the content's first frame
  EXPECT_EQ(world().TextOf(InContent("winRateTxt")), "70 %");
  EXPECT_EQ(world().TextOf(InContent("bidRateTxt")), "75 %");
  EXPECT_LT(table.FillOf(InContent("winRate")), 0.7f);  // the fill takes a whole second
  world().RunFor(0.2);
  EXPECT_FLOAT_EQ(table.FillOf(InContent("winRate")), 0.7f);
  EXPECT_FLOAT_EQ(table.FillOf(InContent("bidRate")), 0.75f);
}

TEST_F(StatisticsPopupTest, TotalsFillTheirTiles) {
  store().SetInt("Player Score", 420);
  store().SetInt("Game Count", 12);
  store().SetInt("Bid Count", 40);
  store().SetInt("Nil Count", 3);
  store().SetInt("Undo Count", 5);
  store().SetInt("Previous Level", 2);
  Load();
  Open();
  world().RunFor(0.1);
  EXPECT_EQ(world().TextOf(InContent("scoreResultTile/scoreResult")), "420");
  EXPECT_EQ(world().TextOf(InContent("gamePlayedTile/gamePlayed")), "12");
  EXPECT_EQ(world().TextOf(InContent("bidGivenTile/bidGiven")), "40");
  EXPECT_EQ(world().TextOf(InContent("nilCountTxtTile/nilCountTxt")), "3");
  EXPECT_EQ(world().TextOf(InContent("undoCountTile/undoCount")), "5");
  EXPECT_EQ(world().TextOf(InContent("currentLevelTxt")), "2");
  EXPECT_EQ(world().TextOf(InContent("nextLevelTxt")), "3");
  EXPECT_EQ(world().TextOf(InContent("currentResult")), "170/200");
}

// The two tiles nothing else fills show the stored streak and the highest bid the user
// has confirmed; a stored value no bid or streak can have shows 0.
TEST_F(StatisticsPopupTest, MaxBidAndWinStreakTilesShowTheStoredValues) {
  // A bid can be 0 to 13 and a streak cannot be negative. So 14, -1 and -2 show as 0, while the
  // other value of the same case is still shown as stored.
  struct Case {
    int maxBid;
    int winStreak;
    const char* bidShown;
    const char* streakShown;
  };
  for (const Case c : {Case{9, 4, "9", "4"}, Case{0, 0, "0", "0"}, Case{13, 120, "13", "120"},
                       Case{14, -2, "0", "0"}, Case{-1, 3, "0", "3"}}) {
    SCOPED_TRACE(std::to_string(c.maxBid) + " " + std::to_string(c.winStreak));
    // A new table for each case, because the values have to be in the store before the scene
    // loads.
    ProgressionTable fresh;
    fresh.world.store().SetInt("Max Bid", c.maxBid);
    fresh.world.store().SetInt("Win Streak", c.winStreak);
    fresh.Load();
    ASSERT_TRUE(fresh.world.Tap("Table/StatisticsButton"));
    fresh.world.RunFor(0.1);
    EXPECT_EQ(fresh.world.TextOf(InContent("maxBidTile/maxBid")), c.bidShown);
    EXPECT_EQ(fresh.world.TextOf(InContent("maxWinStreakTile/maxWinStreak")), c.streakShown);
  }
}

struct LevelCase {
  int storedLevel;
  int totalScore;
  int level;
  const char* progress;
  float fill;
};

// The score must be above a level's start, not equal to it. At 1001 the level goes from 0 straight
// to 5, which starts at 1000, leaving 1 of 350. At exactly 100 the level stays 0 and the bar is
// simply full.
TEST_F(StatisticsPopupTest, OpeningRaisesTheLevelOnlyPastTheThreshold) {
  const LevelCase cases[] = {
      {0, 150, 1, "50/150", 1.0f / 3.0f},  // S(1) = 100 < 150 <= S(2) = 250
      {0, 100, 0, "100/100", 1.0f},        // exactly S(1): not here
      {0, 1001, 5, "1/350", 1.0f / 350.0f},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.totalScore);
    ProgressionTable fresh;
    fresh.world.store().SetInt("Previous Level", c.storedLevel);
    fresh.world.store().SetInt("Player Score", c.totalScore);
    fresh.Load();
    ASSERT_TRUE(fresh.world.Tap("Table/StatisticsButton"));
    fresh.world.RunFor(1.2);
    // The raised level must reach both the counter and the store; otherwise the next load would
    // bring the old level back.
    EXPECT_EQ(GameStatsManager::counters().previousLevel, c.level);
    EXPECT_EQ(fresh.world.store().GetInt("Previous Level"), c.level);
    EXPECT_EQ(fresh.world.TextOf(InContent("currentResult")), c.progress);
    EXPECT_EQ(fresh.world.TextOf(InContent("currentLevelTxt")), std::to_string(c.level));
    EXPECT_NEAR(fresh.FillOf(InContent("levelBar")), c.fill, 1e-4f);
    EXPECT_EQ(fresh.world.IsActive("Table/levelPopup"), false);  // no level-up popup here
  }
}

TEST_F(StatisticsPopupTest, ResultIconsShowTheRecentMatchesAndBounceIn) {
  store().SetString("Last Matches", "W,L,W");
  Load();
  Open();
  world().RunFor(0.1);
  // All five icons start hidden at scale 0, including those that have no result to show.
  for (int k = 1; k <= 5; ++k)
    EXPECT_FLOAT_EQ(table.ScaleOf(ResultIcon(k)), 0.0f) << k;
  // Three stored results fill the first three icons from the left. The remaining two bounce in as
  // well, with the empty picture.
  world().RunFor(0.7);
  EXPECT_EQ(world().SpriteOf(ResultIcon(1)), GameStatsPopup::kMatchWinSprite);
  EXPECT_EQ(world().SpriteOf(ResultIcon(2)), GameStatsPopup::kMatchLoseSprite);
  EXPECT_EQ(world().SpriteOf(ResultIcon(3)), GameStatsPopup::kMatchWinSprite);
  EXPECT_EQ(world().SpriteOf(ResultIcon(4)), "Images/StatisticPopup/MatchEmpty");
  EXPECT_EQ(world().SpriteOf(ResultIcon(5)), "Images/StatisticPopup/MatchEmpty");
  for (int k = 1; k <= 5; ++k)
    EXPECT_FLOAT_EQ(table.ScaleOf(ResultIcon(k)), 1.0f) << k;
}

TEST_F(StatisticsPopupTest, GarbledStoredValuesShowSafely) {
  store().SetInt("Win Count", 50);
  store().SetInt("Game Count", 10);
  store().SetInt("Win Bid", -4);
  store().SetInt("Bid Count", 9);
  store().SetString("Player Avatar", "ninety");
  store().SetString("Last Matches", "W,X,,L,W,W,L,L");
  Load();
  Log::Clear();
  Open();
  world().RunFor(1.5);
  EXPECT_EQ(world().TextOf(InContent("winRateTxt")), "100 %");
  EXPECT_FLOAT_EQ(table.FillOf(InContent("winRate")), 1.0f);
  EXPECT_EQ(world().TextOf(InContent("bidRateTxt")), "0 %");
  EXPECT_EQ(world().SpriteOf(InContent("playerAvatar")), "Images/Avatars/1");
  EXPECT_TRUE(Log::Contains("more wins than games"));
  EXPECT_TRUE(Log::Contains("not a picture"));
  // The damaged pieces are dropped and the newest five results remain (W,L,W,W,L,L keeps
  // L,W,W,L,L), one per icon, oldest first.
  EXPECT_EQ(world().SpriteOf(ResultIcon(1)), GameStatsPopup::kMatchLoseSprite);
  EXPECT_EQ(world().SpriteOf(ResultIcon(2)), GameStatsPopup::kMatchWinSprite);
}

// Only the exact texts "1" to "36" name a picture; a number in another spelling does not.
TEST_F(StatisticsPopupTest, OnlyAnExactAvatarNumberShowsItsPicture) {
  // The values 0 and 37 lie just outside the range; others add a sign, a space, a leading zero or
  // a decimal part. All of them must show picture 1, the fallback.
  for (const char* stored : {"+1", "01", " 1", "1 ", "0", "37", "-1", "1.0", "\xEF\xBC\x91"}) {
    SCOPED_TRACE(stored);
    store().SetString("Player Avatar", stored);
    // Loads again for each text, so the popup starts closed and the tap opens it with the new
    // value.
    Load();
    Open();
    world().RunFor(0.1);
    EXPECT_EQ(world().SpriteOf(InContent("playerAvatar")), "Images/Avatars/1");
  }
}

TEST_F(StatisticsPopupTest, TheStoredAvatarShows) {
  store().SetString("Player Avatar", "17");
  Load();
  Open();
  world().RunFor(0.1);
  EXPECT_EQ(world().SpriteOf(InContent("playerAvatar")), "Images/Avatars/17");
}

TEST_F(StatisticsPopupTest, ReopeningRestartsTheCountsWithoutARace) {
  // A rate of 10 counts in steps of 0.09 s, so a count left over from the first opening
  // would show between the new count's steps.
  store().SetInt("Win Count", 1);
  store().SetInt("Game Count", 10);
  Load();
  Open();
  world().RunFor(0.2);
  ASSERT_TRUE(world().Tap("Table/statsPopup/CloseButton"));
  world().RunFor(0.42);
  ASSERT_FALSE(world().IsActive(kPopup));
  Open();
  int shown = 0;
  for (int frame = 0; frame < 70; ++frame) {
    world().RunFrames(1);
    const int now = std::stoi(world().TextOf(InContent("winRateTxt")));
    EXPECT_GE(now, shown) << "frame " << frame;
    shown = now;
  }
  EXPECT_EQ(shown, 10);
}

TEST_F(StatisticsPopupTest, ANewMatchDoesNotCutThePopupShort) {
  store().SetInt("Win Count", 1);
  store().SetInt("Game Count", 2);
  Load();
  Open();
  world().RunFor(0.1);
  world().engine().BeginMatchScope();
  world().RunFor(1.2);
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.0f, 0.01f);
  EXPECT_EQ(world().TextOf(InContent("winRateTxt")), "50 %");
  EXPECT_FLOAT_EQ(table.FillOf(InContent("winRate")), 0.5f);
}

}  // namespace
