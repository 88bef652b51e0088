#include "progression/daily_goals_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "progression/game_stats_manager.h"
#include "progression/goal_container_manager.h"
#include "progression/level_manager.h"
#include "scenes/table_badges.h"
#include "scenes/table_goals.h"
#include "scenes/table_presentation.h"
#include "scenes/table_progression.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kPopup = "Table/goalsPopup";
constexpr const char* kBlack = "Table/goalsBlack";
constexpr const char* kGoalsButton = "Table/GoalsButton";
constexpr const char* kGoalsMark = "Table/GoalsButton/goalsCounter";
constexpr const char* kClose = "Table/goalsPopup/CloseButton";
constexpr const char* kIcon = "Table/goalsPopup/popupIcon";
constexpr const char* kTitle = "Table/goalsPopup/Ribbon/popupTitle";
constexpr const char* kDailyTab = "Table/goalsPopup/dailyButton";
constexpr const char* kAchievementTab = "Table/goalsPopup/achievementButton";
constexpr const char* kDailyMark = "Table/goalsPopup/dailyButton/dailyCounter";
constexpr const char* kContentA = "Table/goalsPopup/midMainContainer/midContentA";
constexpr const char* kContentB = "Table/goalsPopup/midMainContainer/midContentB";
// Serves both as the calendar day of the test world and as the stored "Goal Day"; while the two
// agree, no goals are drawn.
constexpr int kToday = 15;

std::string Goal(char slot) {
  return std::string(kContentA) + "/goal" + slot;
}

// A headless table holding the statistics, the level-up popup and the goals, built as the
// "Game" scene builds them.
class GoalsTable : public ::testing::Test {
 protected:
  static constexpr const char* kScene = "GoalsTable";

  // Only registers the scene. Nothing is built until Load(), which leaves each test room to fill
  // the store and queue its draws first.
  explicit GoalsTable(std::vector<int> draws = {}) : world(Options(std::move(draws))) {
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      managers->AddComponent<GameStatsManager>();
      BuildTablePresentation(*table, *managers);
      BuildTableProgression(*table, *managers);
      BuildTableGoals(*table, *managers);
    });
  }

  // Today's goals already drawn, with the daily counters (tricks, Nils, wins).
  void StoreToday(const std::string& list, int tricks = 0, int nils = 0, int wins = 0) {
    // Matching the world's day is what keeps the given list; with another day the start would draw
    // new goals and zero the three counters set here. Call it before Load().
    store().SetInt("Goal Day", kToday);
    store().SetString("Goal List", list);
    store().SetInt("Daily BidWin", tricks);
    store().SetInt("Daily Nil", nils);
    store().SetInt("Daily Win", wins);
  }

  void Load() {
    store().SetInt("Master Volume", 1);
    world.Load(kScene);
  }

  // A failed tap returns from this helper only, not from the calling test. The one second run
  // covers the widget fill, which starts 0.15 s after the tap, and the growth of the bars.
  void OpenPopup() {
    ASSERT_TRUE(world.Tap(kGoalsButton));
    world.RunFor(1.0);
  }

  // Dereferences without a null check, so use it only after Load().
  GoalsManager& goals() { return *InstanceOf<GoalsManager>(); }
  MemoryStore& store() { return world.store(); }
  float ScaleOf(std::string_view path) const {
    GameObject* object = world.Find(path);
    // -1 keeps a missing object apart from one shrunk to scale 0.
    return object != nullptr ? object->localScale().x : -1.0f;
  }
  float FillOf(std::string_view path) const {
    GameObject* object = world.Find(path);
    Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
    // -1 stands for a missing object as well as for one without an Image; an empty bar gives 0.
    return image != nullptr ? image->fillAmount : -1.0f;
  }
  // Which of the widget's three looks shows: 0, 1 or 2, or -1 for none or several.
  int LookOf(char slot) const {
    int shown = -1;
    const char* looks[] = {"goalStateA", "goalStateB", "goalStateC"};
    for (int look = 0; look < 3; ++look) {
      GameObject* object = world.Find(Goal(slot) + "/" + looks[look]);
      // The first active look stores its index and a second one turns it into -2, which a third
      // leaves alone. Both -1 and -2 are then returned as -1. Asking for activeSelf() lets the
      // looks be read while the popup is closed.
      if (object != nullptr && object->activeSelf())
        shown = shown == -1 ? look : -2;
    }
    return shown < 0 ? -1 : shown;
  }

  TestWorld world;

 private:
  // Static because it runs in the constructor's initializer list, before world exists.
  static TestWorld::Options Options(std::vector<int> draws) {
    TestWorld::Options options;
    options.registerGameScenes = false;
    options.day = kToday;
    options.draws = std::move(draws);
    return options;
  }
};

// Passes the draws through the constructor, so they are queued before the scene starts. Slots A, B
// and C take them in that order, as kinds 2, 0 and 1.
class FirstStart : public GoalsTable {
 protected:
  FirstStart() : GoalsTable({2, 0, 1}) {}
};

TEST_F(FirstStart, DrawsOneKindPerSlotInOrderAndZeroesTheDailyCounters) {
  // Leftover counts with no stored day: the first start must draw goals and clear these as well.
  store().SetInt("Daily BidWin", 40);
  store().SetInt("Daily Nil", 3);
  store().SetInt("Daily Win", 2);
  store().SetInt("Daily Complete", 4);
  Load();
  EXPECT_EQ(store().GetString("Goal List"), "A20,B00,C10");
  EXPECT_EQ(store().GetInt("Goal Day"), kToday);
  EXPECT_EQ(goals().goalAState, "A20");
  EXPECT_EQ(goals().goalBState, "B00");
  EXPECT_EQ(goals().goalCState, "C10");
  for (const char* key : {"Daily BidWin", "Daily Nil", "Daily Win", "Daily Complete"})
    EXPECT_EQ(store().GetInt(key), 0) << key;
  // The counters exist both in the store and in the statistics manager's own copy, and a new draw
  // has to zero both, or progress would still count the old tricks.
  const GameStatsManager::Counters& c = GameStatsManager::counters();
  EXPECT_EQ(c.dailyBidWin + c.dailyNil + c.dailyWin + c.dailyComplete, 0);
  EXPECT_TRUE(goals().newGoalCounter);
  EXPECT_TRUE(world.IsActive(kGoalsMark));
}

TEST_F(GoalsTable, TheSameDayKeepsTheGoalsAndTheCounters) {
  StoreToday("A10,B21,C00", 7, 1, 2);
  // Taken before Load(), so that a draw made during the start would show up too, not just one made
  // by the explicit check.
  const int drawsBefore = world.random().IntDrawsConsumed();
  Load();
  goals().CheckNewGoals();
  EXPECT_EQ(store().GetString("Goal List"), "A10,B21,C00");
  EXPECT_EQ(goals().goalBState, "B21");
  EXPECT_EQ(store().GetInt("Daily BidWin"), 7);
  EXPECT_EQ(GameStatsManager::counters().dailyWin, 2);
  EXPECT_FALSE(goals().newGoalCounter);
  // The goals drew nothing (other components may draw at start; none does here).
  EXPECT_EQ(world.random().IntDrawsConsumed(), drawsBefore);
}

TEST_F(GoalsTable, ADayChangeBetweenRoundsDrawsAtTheNextCheck) {
  StoreToday("A00,B00,C00", 12, 2, 1);
  Load();
  // Reading the goals back before every round keeps the stored list as it is.
  goals().CheckNewGoals();
  goals().CheckNewGoals();
  // Three codes after the start and two checks: reading back must replace the list in memory, not
  // add to it, or it would hold nine.
  EXPECT_EQ(goals().generalGoalList.size(), 3u);

  world.calendar().SetDayOfMonth(kToday + 1);
  // One draw per slot, queued before the check that uses them: 1, 2, 1 become A10, B20 and C10.
  world.random().PushInts({1, 2, 1});
  goals().CheckNewGoals();
  // New codes are appended behind the old ones rather than replacing them, and the later code of
  // each slot becomes its current goal.
  EXPECT_EQ(store().GetString("Goal List"), "A00,B00,C00,A10,B20,C10");
  EXPECT_EQ(store().GetInt("Goal Day"), kToday + 1);
  EXPECT_EQ(goals().goalAState, "A10");
  EXPECT_EQ(goals().goalCState, "C10");
  EXPECT_EQ(store().GetInt("Daily BidWin"), 0);
  EXPECT_EQ(GameStatsManager::counters().dailyNil, 0);
  EXPECT_TRUE(world.IsActive(kGoalsMark));
}

// Goals follow the whole date: the same day of a later month or year is a new day, and a
// clock set back (and forth again) never hands out a second set for a day already played.
TEST_F(GoalsTable, ALaterDateDrawsNewGoalsAndAClockSetBackDrawsNone) {
  // A save from before whole dates were kept knows the day of the month only.
  StoreToday("A21,B11,C01", 100, 12, 5);
  Load();
  EXPECT_EQ(goals().goalAState, "A21");
  EXPECT_EQ(store().GetInt("Daily BidWin"), 100);
  EXPECT_EQ(store().GetInt("Goal Date"), 20260115);

  struct Step {
    const char* name;
    int year;
    int month;
    bool draws;
  };
  const Step steps[] = {
      {"the same day a month later", 2026, 2, true},
      {"the same day a year later", 2027, 2, true},
      {"the clock set back a year", 2026, 2, false},
      {"the clock set back a day", 2026, 1, false},
      {"the clock forth to the day of the last draw", 2027, 2, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    world.calendar().SetYear(step.year);
    world.calendar().SetMonth(step.month);
    const std::string before = store().GetString("Goal List");
    store().SetInt("Daily BidWin", 7);
    world.random().PushInts({1, 1, 1});
    goals().CheckNewGoals();
    EXPECT_EQ(store().GetString("Goal List") != before, step.draws);
    EXPECT_EQ(store().GetInt("Daily BidWin"), step.draws ? 0 : 7);
  }
  EXPECT_EQ(store().GetInt("Goal Date"), 20270215);
}

TEST(GoalsManager, GarbledStoredGoalsReadSafely) {
  struct Case {
    const char* stored;
    const char* a;
    const char* b;
    const char* c;
    bool repaired;
  };
  // In the third case "A3" is too short, "B99" has digits out of range and "C1x" lacks a digit, so
  // only A21 survives and B and C fall back to kind 0, unclaimed. The last case has a readable
  // code for every slot, so nothing is repaired and even the damaged "A12" stays in the store.
  const Case cases[] = {
      {"", "A00", "B00", "C00", true},
      {"nonsense", "A00", "B00", "C00", true},
      {"A3,B99,,C1x,A21", "A21", "B00", "C00", true},
      {",A10,,B21,,", "A10", "B21", "C00", true},
      // A damaged code is skipped; the slot keeps its last readable one.
      {"C20,A11,B00,A12", "A11", "B00", "C20", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TestWorld::Options options;
    options.registerGameScenes = false;
    options.day = kToday;
    // A fresh world for each case keeps one case's stored list out of the next.
    TestWorld world(options);
    world.engine().RegisterScene("Goals", [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      managers->AddComponent<GameStatsManager>();
      BuildTableGoals(*table, *managers);
    });
    world.store().SetInt("Goal Day", kToday);
    world.store().SetString("Goal List", c.stored);
    // The log is shared by all cases; without clearing it, a message from an earlier case could
    // satisfy the check below.
    Log::Clear();
    world.Load("Goals");
    GoalsManager& goals = *InstanceOf<GoalsManager>();
    EXPECT_EQ(goals.goalAState, c.a);
    EXPECT_EQ(goals.goalBState, c.b);
    EXPECT_EQ(goals.goalCState, c.c);
    // The repaired goals are stored, so the damage is logged once, not before every round.
    if (c.repaired) {
      EXPECT_EQ(world.store().GetString("Goal List"), std::string(c.a) + "," + c.b + "," + c.c);
      EXPECT_TRUE(Log::Contains("lacks a slot's goal"));
    } else {
      EXPECT_EQ(world.store().GetString("Goal List"), c.stored);
    }
    // The popup shows them like any other goals.
    ASSERT_TRUE(world.Tap("Table/GoalsButton"));
    world.RunFor(1.0);
    EXPECT_FALSE(world.TextOf(std::string(kContentA) + "/goalA/titleTxt").empty());
  }
}

TEST_F(GoalsTable, TheWidgetsShowProgressAndReachedGoals) {
  // Slot A has 12 tricks for a goal of 10, and its text stops at "10/10". Slot B has 1 Nil of 6
  // and slot C no win of 5, so both keep the first look.
  StoreToday("A00,B10,C20", 12, 1, 0);
  Load();
  OpenPopup();
  EXPECT_EQ(world.TextOf(Goal('A') + "/titleTxt"), "Win 10 Bids,");
  EXPECT_EQ(world.TextOf(Goal('A') + "/titleSubTxt"), "Complete a Game");
  EXPECT_EQ(world.TextOf(Goal('A') + "/barProcess"), "10/10");
  EXPECT_FLOAT_EQ(FillOf(Goal('A') + "/filledBar"), 1.0f);
  EXPECT_EQ(LookOf('A'), 1);
  // The skip button belongs to the first look and goes out with it, so a reached goal offers no
  // change.
  EXPECT_FALSE(world.IsActive(Goal('A') + "/goalStateA/skipButton"));

  EXPECT_EQ(world.TextOf(Goal('B') + "/titleTxt"), "Win 6 Nils,");
  EXPECT_EQ(world.TextOf(Goal('B') + "/barProcess"), "1/6");
  EXPECT_NEAR(FillOf(Goal('B') + "/filledBar"), 1.0f / 6, 1e-4);
  EXPECT_EQ(LookOf('B'), 0);
  EXPECT_TRUE(world.IsActive(Goal('B') + "/goalStateA/skipButton"));

  EXPECT_EQ(world.TextOf(Goal('C') + "/titleTxt"), "Win 5 Games,");
  EXPECT_EQ(world.TextOf(Goal('C') + "/titleSubTxt"), "Complete 2 Games");
  EXPECT_EQ(world.TextOf(Goal('C') + "/barProcess"), "0/5");
  EXPECT_FLOAT_EQ(FillOf(Goal('C') + "/filledBar"), 0.0f);
  EXPECT_EQ(LookOf('C'), 0);
  // One reached and unclaimed goal is enough for true; here it is slot A.
  EXPECT_TRUE(goals().CheckDailyGoals());
}

TEST_F(GoalsTable, TheReadyLookComesWhenTheBarHasFilled) {
  StoreToday("A00,B10,C20", 10);
  Load();
  ASSERT_TRUE(world.Tap(kGoalsButton));
  world.RunFor(0.2);  // the widgets are filled 0.15 s after the tap
  // Only about 0.05 s of bar growth has passed, so the claim look must still wait although the
  // goal was reached before the popup opened.
  EXPECT_EQ(LookOf('A'), 0);
  EXPECT_LT(FillOf(Goal('A') + "/filledBar"), 1.0f);
  world.RunFor(0.3);
  EXPECT_EQ(LookOf('A'), 1);
}

TEST_F(GoalsTable, ClaimingPaysTheRewardOnce) {
  StoreToday("A00,B10,C20", 10);
  Load();
  OpenPopup();
  const std::string claim = Goal('A') + "/goalStateB/claimButton";
  ASSERT_TRUE(world.Tap(claim));
  // Claiming flips the last digit of the slot's code, A00 to A01, and leaves the other slots as
  // they are.
  EXPECT_EQ(store().GetString("Goal List"), "A01,B10,C20");
  EXPECT_EQ(store().GetInt("Player Score"), 60);
  EXPECT_EQ(store().GetInt("Goal Count"), 1);
  EXPECT_EQ(store().GetInt("Star Count"), 0);
  EXPECT_EQ(LookOf('A'), 2);
  EXPECT_FALSE(world.IsInteractable(claim));

  Log::Clear();
  // Called directly, since the button no longer takes taps; this reaches the manager's own guard
  // against paying twice.
  goals().ClaimGoalA();
  EXPECT_EQ(store().GetInt("Player Score"), 60);
  EXPECT_EQ(store().GetInt("Goal Count"), 1);
  EXPECT_TRUE(Log::Contains("already claimed"));
  // A goal not reached pays nothing either.
  goals().ClaimGoalB();
  EXPECT_EQ(store().GetInt("Player Score"), 60);
  EXPECT_EQ(store().GetString("Goal List"), "A01,B10,C20");

  // A claimed goal reads back claimed: the widget shows it claimed when reopened.
  world.Tap(kClose);
  world.RunFor(1.0);
  OpenPopup();
  EXPECT_EQ(LookOf('A'), 2);
  EXPECT_EQ(world.TextOf(Goal('A') + "/barProcess"), "10/10");
}

TEST_F(GoalsTable, TheThirdClaimOfTheDayAddsAStar) {
  // All three counters are well past their goals, so each claim below is valid and only their
  // number decides about the star.
  StoreToday("A00,B10,C20", 200, 20, 9);
  store().SetInt("Star Count", 4);
  Load();
  OpenPopup();
  goals().ClaimGoalA();
  EXPECT_EQ(store().GetInt("Star Count"), 4);
  EXPECT_EQ(store().GetInt("Goal Count"), 1);
  goals().ClaimGoalB();
  EXPECT_EQ(store().GetInt("Star Count"), 4);
  EXPECT_EQ(store().GetInt("Goal Count"), 2);
  goals().ClaimGoalC();
  EXPECT_EQ(store().GetInt("Star Count"), 5);
  EXPECT_EQ(store().GetInt("Goal Count"), 3);
  EXPECT_EQ(world.TextOf("Table/goalsPopup/starCountTxt"), "5");
  world.RunFor(0.2);
  EXPECT_NEAR(ScaleOf("Table/goalsPopup/starIcon"), 1.2f, 0.02f);
  world.RunFor(0.2);
  EXPECT_FLOAT_EQ(ScaleOf("Table/goalsPopup/starIcon"), 1.0f);
  // A00 pays 60, B10 pays 150 and C20 pays 300; the star adds nothing to the score.
  EXPECT_EQ(store().GetInt("Player Score"), 60 + 150 + 300);
}

TEST_F(GoalsTable, ClaimingSlotCAtLevelZeroRaisesTheLevelTwice) {
  StoreToday("A00,B00,C20", 0, 0, 5);
  Load();
  OpenPopup();
  goals().ClaimGoalC();
  EXPECT_EQ(store().GetInt("Player Score"), 300);
  // The levels cost 100, then 150, then 200. A score of 300 leaves 200 after the first and 50
  // after the second, so the bar ends at 50 / 200 = 0.25. The steps are shown about a second
  // apart, which the waits below follow.
  EXPECT_EQ(world.TextOf("Table/goalsPopup/currentResult"), "300/100");
  world.RunFor(1.05);
  EXPECT_TRUE(world.IsActive("Table/levelPopup"));
  EXPECT_EQ(world.TextOf("Table/levelPopup/levelTxt"), "1");
  EXPECT_EQ(LevelManager::previousLevel(), 1);
  EXPECT_EQ(world.TextOf("Table/goalsPopup/currentResult"), "200/150");
  world.RunFor(1.0);
  EXPECT_EQ(LevelManager::previousLevel(), 2);
  world.RunFor(2.0);
  EXPECT_EQ(world.TextOf("Table/goalsPopup/currentResult"), "50/200");
  EXPECT_EQ(world.TextOf("Table/goalsPopup/nextLevel"), "3");
  EXPECT_NEAR(FillOf("Table/goalsPopup/levelBar"), 0.25f, 1e-4);
  // The popup stays open and shows the level reached, not the one passed on the way.
  EXPECT_TRUE(world.IsActive("Table/levelPopup"));
  EXPECT_EQ(world.TextOf("Table/levelPopup/levelTxt"), "2");
  EXPECT_EQ(world.TextOf("Table/levelPopup/levelSubTxt"), "2");
  EXPECT_EQ(store().GetInt("Previous Level"), 2);
}

TEST_F(GoalsTable, ChangingAGoalThreeTimesReturnsItToItsFirstKind) {
  // Slots A and B each start with an outdated code in front of the current one. The first change
  // rewrites the list with one code per slot, so A00 and B00 disappear from it.
  StoreToday("A00,B00,A10,B20,C01", 3);
  Load();
  OpenPopup();
  const std::string skip = Goal('A') + "/goalStateA/skipButton";
  // The kind steps up by one and wraps after 2: from 1 to 2, 0 and back to 1.
  const char* lists[] = {"A20,B20,C01", "A00,B20,C01", "A10,B20,C01"};
  const char* titles[] = {"Win 1 Game,", "Win 10 Bids,", "Win 2 Nils,"};
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(world.Tap(skip));
    EXPECT_EQ(store().GetString("Goal List"), lists[step]);
    EXPECT_EQ(world.TextOf(Goal('A') + "/titleTxt"), titles[step]);
  }
  // Kind 1 of slot A counts Nils, so the 3 stored tricks do not help and the bar reads 0.
  EXPECT_EQ(world.TextOf(Goal('A') + "/barProcess"), "0/2");
  // A claimed goal cannot be changed.
  goals().ChangeGoalC();
  EXPECT_EQ(goals().goalCState, "C01");
  EXPECT_EQ(store().GetInt("Player Score"), 0);
}

TEST_F(GoalsTable, ThePopupOpensAndClosesOnItsTimeline) {
  StoreToday("A00,B10,C20");
  Load();
  EXPECT_FALSE(world.IsActive(kPopup));
  ASSERT_TRUE(world.Tap(kGoalsButton));
  EXPECT_TRUE(world.IsActive(kPopup));
  EXPECT_TRUE(world.IsActive(kBlack));
  // The opening overshoots: nearly 0 at the tap, 1.2 at 0.2 s, 0.9 at 0.4 s and 1 at 0.6 s. The
  // icon stays at 0 through the first 0.4 s and is full size by 1.2 s.
  EXPECT_LT(ScaleOf(kPopup), 0.2f);
  EXPECT_FALSE(world.IsActive(kContentA));
  EXPECT_FLOAT_EQ(ScaleOf(kIcon), 0.0f);
  world.RunFor(0.2);
  EXPECT_NEAR(ScaleOf(kPopup), 1.2f, 0.02f);
  EXPECT_TRUE(world.IsActive(kContentA));
  EXPECT_FALSE(world.IsActive(kContentB));
  EXPECT_EQ(world.TextOf(kTitle), "Daily Goals");
  EXPECT_FALSE(world.IsInteractable(kDailyTab));
  EXPECT_TRUE(world.IsInteractable(kAchievementTab));
  world.RunFor(0.2);
  EXPECT_NEAR(ScaleOf(kPopup), 0.9f, 0.02f);
  EXPECT_FLOAT_EQ(ScaleOf(kIcon), 0.0f);
  world.RunFor(0.2);
  EXPECT_FLOAT_EQ(ScaleOf(kPopup), 1.0f);
  world.RunFor(0.6);
  EXPECT_FLOAT_EQ(ScaleOf(kIcon), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(Goal('B')), 1.0f);
  // Green marks the selected tab, which is also the one that takes no taps.
  const Color green = world.ColorOf(kDailyTab);
  EXPECT_EQ(Color::To255(green.r), 44);
  EXPECT_EQ(Color::To255(green.g), 255);
  EXPECT_EQ(Color::To255(green.b), 104);

  // The dimming layer swallows taps behind the popup: the goals button does nothing now.
  world.Tap(kGoalsButton);
  world.RunFor(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(kPopup), 1.0f);

  ASSERT_TRUE(world.Tap(kClose));
  // Closing first swells the popup to 1.2 and then shrinks it. At 0.35 s it is small but still
  // active, and at 0.45 s it is off together with the dimming layer.
  world.RunFor(0.2);
  EXPECT_NEAR(ScaleOf(kPopup), 1.2f, 0.02f);
  world.RunFor(0.15);
  EXPECT_LT(ScaleOf(kPopup), 0.5f);
  EXPECT_TRUE(world.IsActive(kPopup));
  // The 0.4 s wait runs beside the shrink, so both go out as it ends.
  world.RunFor(0.1);
  EXPECT_FLOAT_EQ(ScaleOf(kPopup), 0.0f);
  EXPECT_FALSE(world.IsActive(kPopup));
  EXPECT_FALSE(world.IsActive(kBlack));
}

TEST_F(GoalsTable, TheGoalsMarkGoesOutWhenNothingWaits) {
  // No day is stored, so the start draws; the zeros give kind 0 in every slot.
  world.random().PushInts({0, 0, 0});
  Load();
  EXPECT_TRUE(world.IsActive(kGoalsMark));  // new goals were drawn
  OpenPopup();
  EXPECT_FALSE(goals().newGoalCounter);
  world.Tap(kClose);
  world.RunFor(1.0);
  EXPECT_FALSE(world.IsActive(kGoalsMark));

  // A goal reached during a round lights it again before the next round.
  GameStatsManager::DailyBidWinCalculation(10);
  goals().CheckNewGoals();
  EXPECT_TRUE(world.IsActive(kGoalsMark));
}

TEST_F(GoalsTable, TheAchievementsSectionMarksAReadyGoal) {
  StoreToday("A00,B10,C20", 10);
  Load();
  OpenPopup();
  // The daily mark stays off while the daily section is open, even with slot A ready, and shows
  // only from the achievements section, where the goal itself is out of sight.
  EXPECT_FALSE(world.IsActive(kDailyMark));
  ASSERT_TRUE(world.Tap(kAchievementTab));
  EXPECT_TRUE(world.IsActive(kContentB));
  EXPECT_FALSE(world.IsActive(kContentA));
  EXPECT_EQ(world.TextOf(kTitle), "Achievements");
  EXPECT_TRUE(world.IsInteractable(kDailyTab));
  EXPECT_FALSE(world.IsInteractable(kAchievementTab));
  EXPECT_TRUE(world.IsActive(kDailyMark));
  world.RunFor(0.3);
  EXPECT_NEAR(ScaleOf(kDailyMark), 1.4f, 1e-4);
  const Color green = world.ColorOf(kAchievementTab);
  EXPECT_EQ(Color::To255(green.r), 44);
  const Color blue = world.ColorOf(kDailyTab);
  EXPECT_EQ(Color::To255(blue.g), 206);

  ASSERT_TRUE(world.Tap(kDailyTab));
  EXPECT_TRUE(world.IsActive(kContentA));
  EXPECT_FALSE(world.IsActive(kDailyMark));
}

TEST_F(GoalsTable, WidgetStatesShowExactlyOneLook) {
  StoreToday("A00,B10,C20");
  Load();
  GoalContainerManager& widget = *goals().goalA.get();
  widget.ChangeButtonStates("1");
  EXPECT_EQ(LookOf('A'), 1);
  widget.ChangeButtonStates("2");
  EXPECT_EQ(LookOf('A'), 2);
  // An unknown state is ignored and keeps the look set before it, here the claimed one.
  widget.ChangeButtonStates("7");
  EXPECT_EQ(LookOf('A'), 2);
  widget.ChangeButtonStates("0");
  EXPECT_EQ(LookOf('A'), 0);
}

TEST(GoalsManager, TheAchievementsSectionHostsTheBadgesAndTheirMark) {
  // Both build orders must place the badges under the achievements content and light the same
  // marks.
  for (bool badgesFirst : {false, true}) {
    SCOPED_TRACE(badgesFirst ? "badges built first" : "goals built first");
    TestWorld::Options options;
    options.registerGameScenes = false;
    options.day = kToday;
    TestWorld world(options);
    world.engine().RegisterScene("Goals", [badgesFirst](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      managers->AddComponent<GameStatsManager>();
      if (badgesFirst)
        BuildTableBadges(*table, *managers);
      BuildTableGoals(*table, *managers);
      if (!badgesFirst)
        BuildTableBadges(*table, *managers);
    });
    world.store().SetInt("Goal Day", kToday);
    world.store().SetString("Goal List", "A00,B10,C20");
    // Enough tricks for the first bids badge, which is not unlocked yet.
    world.store().SetInt("Bid Win Count", 60);
    world.Load("Goals");
    EXPECT_NE(world.Find(std::string(kContentB) + "/badgesContent"), nullptr);
    // Neither new goals nor a reached goal: the waiting badge alone lights the goals mark.
    EXPECT_TRUE(world.IsActive(kGoalsMark));
    ASSERT_TRUE(world.Tap(kGoalsButton));
    world.RunFor(1.0);
    // Shows while the daily section is open, pointing to the section that is not in view.
    EXPECT_TRUE(world.IsActive("Table/goalsPopup/achievementButton/achievementCounter"));
  }
}

}  // namespace
