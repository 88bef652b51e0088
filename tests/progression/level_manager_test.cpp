#include "progression/level_manager.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "storage/level_values.h"
#include "tests/progression/progression_fixture.h"

namespace {

constexpr const char* kPopup = "Table/levelPopup";
constexpr const char* kBlack = "Table/levelBlack";
constexpr const char* kClose = "Table/levelPopup/closeButton";

class LevelManagerTest : public ::testing::Test {
 protected:
  void Load() { table.Load(); }
  LevelManager& levels() { return *InstanceOf<LevelManager>(); }
  MemoryStore& store() { return table.world.store(); }
  TestWorld& world() { return table.world; }
  // Rotation of the burst in degrees, read from the object itself so that a test can measure how
  // far it turned between two moments.
  float BurstAngle() { return world().Find("Table/levelPopup/levelBurst")->localRotation(); }

  ProgressionTable table;
};

// The level is held by the counters, by the level manager and in the store. The three have to move
// together, so each step checks all of them.
TEST_F(LevelManagerTest, IncreaseTheLevelRaisesBothValuesAndStoresIt) {
  store().SetInt("Previous Level", 2);
  Load();
  EXPECT_EQ(LevelManager::previousLevel(), 2);
  for (int expected : {3, 4, 5}) {
    ASSERT_TRUE(LevelManager::IncreaseTheLevel());
    EXPECT_EQ(GameStatsManager::counters().previousLevel, expected);
    EXPECT_EQ(LevelManager::previousLevel(), expected);
    EXPECT_EQ(store().GetInt("Previous Level"), expected);
  }
}

// Each value needs its own world, since the level is read during the load. A negative number, a
// number above the ceiling and a text that is no number all load as level 0.
TEST(LevelManager, AGarbledStoredLevelLoadsAsAFreshPlayer) {
  for (int stored : {-4, kLevelCeiling + 1, 2000000000}) {
    SCOPED_TRACE(stored);
    ProgressionTable fresh;
    fresh.world.store().SetInt("Previous Level", stored);
    fresh.Load();
    EXPECT_EQ(LevelManager::previousLevel(), 0);
    EXPECT_EQ(GameStatsManager::counters().previousLevel, 0);
  }
  ProgressionTable text;
  text.world.store().SetString("Previous Level", "seven");
  text.Load();
  EXPECT_EQ(LevelManager::previousLevel(), 0);
}

TEST_F(LevelManagerTest, TheLevelStopsAtTheHighestTheStoreHolds) {
  store().SetInt("Previous Level", kLevelCeiling);
  Load();
  // Clears what the load may have logged, so that the message checked below can only come from the
  // refused increase.
  Log::Clear();
  EXPECT_FALSE(LevelManager::IncreaseTheLevel());
  EXPECT_EQ(store().GetInt("Previous Level"), kLevelCeiling);
  EXPECT_TRUE(Log::Contains("highest the store holds"));
}

// The scale goes 0, 1.2, 0.9, 1.0 in steps of 0.2 s. The popup is active from the first moment but
// at scale 0, and both level texts are already set by then.
TEST_F(LevelManagerTest, OpeningGrowsThePopupInThreeSteps) {
  Load();
  levels().LevelUpToggle(4);
  EXPECT_TRUE(world().IsActive(kBlack));
  EXPECT_TRUE(world().IsActive(kPopup));
  EXPECT_FLOAT_EQ(table.ScaleOf(kPopup), 0.0f);
  EXPECT_EQ(world().TextOf("Table/levelPopup/levelTxt"), "4");
  EXPECT_EQ(world().TextOf("Table/levelPopup/levelSubTxt"), "4");
  world().RunFor(0.2);
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.2f, 0.02f);
  world().RunFor(0.2);
  EXPECT_NEAR(table.ScaleOf(kPopup), 0.9f, 0.02f);
  world().RunFor(0.2);
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.0f, 0.02f);
  EXPECT_EQ(world().fakes().sound->PlayCount("applause"), 1);
}

TEST_F(LevelManagerTest, DecorationsPopInOneAfterAnotherAndCloseUnlocksAt175) {
  Load();
  levels().LevelUpToggle(1);
  world().RunFor(0.45);
  for (const char* name : {"levelUpBg", "purpleRibbon", "levelBurst", "levelCrown", "titleTxt"})
    EXPECT_FLOAT_EQ(table.ScaleOf(std::string(kPopup) + "/" + name), 0.0f) << name;
  EXPECT_FALSE(world().IsActive("Table/levelPopup/confettiArea/confetti"));
  EXPECT_FALSE(world().IsActive("Table/levelPopup/particleA"));

  world().RunFor(0.25);  // 0.7 s: the background's pop-in is at its 1.2 peak
  EXPECT_NEAR(table.ScaleOf("Table/levelPopup/levelUpBg"), 1.2f, 0.05f);
  EXPECT_TRUE(world().IsActive("Table/levelPopup/confettiArea/confetti"));
  EXPECT_FLOAT_EQ(table.ScaleOf("Table/levelPopup/levelCrown"), 0.0f);

  world().RunFor(1.0);  // 1.7 s
  EXPECT_FALSE(world().IsInteractable(kClose));
  world().RunFor(0.07);  // 1.77 s
  EXPECT_TRUE(world().IsInteractable(kClose));
  world().RunFor(0.6);
  for (const char* name : {"levelUpBg", "purpleRibbon", "levelBurst", "levelCrown", "levelTxt",
                           "levelSubTxt", "titleTxt", "titleSubTxt"})
    EXPECT_NEAR(table.ScaleOf(std::string(kPopup) + "/" + name), 1.0f, 0.01f) << name;
}

TEST_F(LevelManagerTest, TheCloseControlShrinksAndHidesThePopup) {
  Load();
  levels().LevelUpToggle(2);
  // Waits past the unlock at 1.75 s, since an earlier tap would be ignored.
  world().RunFor(1.8);
  ASSERT_TRUE(world().Tap(kClose));
  // The control locks again as soon as it is tapped, so another tap during the closing cannot
  // toggle the popup open again.
  EXPECT_FALSE(world().IsInteractable(kClose));
  world().RunFor(0.2);
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.2f, 0.05f);
  EXPECT_TRUE(world().IsActive(kPopup));
  // At 0.42 s after the tap the closing is over, and the popup and the dark layer behind it are
  // both hidden.
  world().RunFor(0.22);
  EXPECT_FALSE(world().IsActive(kPopup));
  EXPECT_FALSE(world().IsActive(kBlack));
}

TEST_F(LevelManagerTest, ALockedCloseControlIgnoresTaps) {
  Load();
  levels().LevelUpToggle(2);
  world().RunFor(1.0);
  world().Tap(kClose);
  // The tap came at 1.0 s, before the unlock. Another second is longer than a closing takes, so a
  // popup that is still active shows that none was started.
  world().RunFor(1.0);
  EXPECT_TRUE(world().IsActive(kPopup));
}

// As the round end chains them: each gained level toggles the popup and raises the level,
// so the second closes it and the third opens it again.
TEST_F(LevelManagerTest, AChainOfThreeLevelUpsEndsOpenOnTheThird) {
  Load();
  for (int level = 1; level <= 3; ++level) {
    levels().LevelUpToggle(level);
    ASSERT_TRUE(LevelManager::IncreaseTheLevel());
    world().RunFor(1.0);
    // Level 1 opens the popup, level 2 closes it and level 3 opens it again. The applause belongs
    // to an opening, so it has played twice by the end.
    EXPECT_EQ(world().IsActive(kPopup), level != 2) << level;
  }
  EXPECT_EQ(world().TextOf("Table/levelPopup/levelTxt"), "3");
  EXPECT_EQ(store().GetInt("Previous Level"), 3);
  EXPECT_EQ(world().fakes().sound->PlayCount("applause"), 2);
}

TEST_F(LevelManagerTest, AReopenedPopupUnlocksOnlyAfterItsOwnAnimation) {
  Load();
  levels().LevelUpToggle(1);
  world().RunFor(0.6);
  levels().LevelUpToggle(1);  // closes
  world().RunFor(0.6);
  ASSERT_FALSE(world().IsActive(kPopup));
  levels().LevelUpToggle(2);  // opens again at 1.2 s
  world().RunFor(0.8);        // 2.0 s: the first opening would have unlocked at 1.75 s
  EXPECT_FALSE(world().IsInteractable(kClose));
  // Now at 3.0 s. The second opening began at 1.2 s and unlocks at 1.2 + 1.75 = 2.95 s.
  world().RunFor(1.0);
  EXPECT_TRUE(world().IsInteractable(kClose));
}

TEST_F(LevelManagerTest, TheBurstSpinsTwentyDegreesASecondOnceStarted) {
  Load();
  levels().LevelUpToggle(1);
  EXPECT_TRUE(levels().levelBurstActive);
  world().RunFor(1.0);
  const float first = BurstAngle();
  EXPECT_NEAR(first, 20.0f, 1.0f);
  levels().LevelUpToggle(1);
  world().RunFor(1.0);
  levels().LevelUpToggle(2);  // a second opening starts no second spin
  world().RunFor(1.0);
  // Three seconds at 20 degrees give 60, including the second in which the popup was closed. A
  // second spin started by the reopening would have added another 20.
  EXPECT_NEAR(BurstAngle(), 60.0f, 1.5f);
}

TEST_F(LevelManagerTest, ANewMatchEndsTheChainButTheSpinGoesOn) {
  Load();
  levels().LevelUpToggle(1);
  world().RunFor(0.3);
  // Starting a new match scope stops the popup's running animation, and the reset then hides what
  // that animation had already opened. Both are needed: the scope change alone is not what the
  // visibility checks below rely on.
  world().engine().BeginMatchScope();
  levels().ResetLevelPopup();
  EXPECT_FALSE(world().IsActive(kPopup));
  EXPECT_FALSE(world().IsActive(kBlack));
  const float angle = BurstAngle();
  world().RunFor(2.0);
  EXPECT_FALSE(world().IsActive(kPopup));
  EXPECT_FALSE(world().IsInteractable(kClose));  // the old content animation never finished
  EXPECT_FLOAT_EQ(table.ScaleOf("Table/levelPopup/levelCrown"), 0.0f);
  // The spin survives the scope change: two seconds add 40 degrees. It is therefore not among the
  // routines of the match scope, whose count is 0 on the next line.
  EXPECT_NEAR(BurstAngle() - angle, 40.0f, 1.5f);
  EXPECT_EQ(world().engine().Routines().CountInScope(world().engine().MatchScope()), 0);

  // The popup works again for the new match.
  levels().LevelUpToggle(2);
  world().RunFor(1.8);
  EXPECT_TRUE(world().IsInteractable(kClose));
}

}  // namespace
