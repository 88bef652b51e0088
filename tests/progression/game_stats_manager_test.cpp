#include "progression/game_stats_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "tests/match/table_fixture.h"

namespace {

// Each test gets its own fixture and so its own table member. Seed the keys through store() first,
// then call Load(), and use stats() only after that, since it dereferences the manager that the
// load brings into being.
class GameStatsManagerTest : public ::testing::Test {
 protected:
  // The day's goals are already drawn, so the start of the table resets no daily counter.
  void Load() {
    store().SetInt("Goal Day", table.world.calendar().DayOfMonth());
    table.Load(0);
  }
  GameStatsManager& stats() { return *InstanceOf<GameStatsManager>(); }
  MemoryStore& store() { return table.world.store(); }
  GameTable table;
};

TEST_F(GameStatsManagerTest, CountersLoadFromTheStoreWhenCreated) {
  store().SetInt("Win Count", 7);
  store().SetInt("Player Score", 450);
  store().SetInt("Daily Nil", 2);
  store().SetString("Last Matches", "W,L,W");
  Load();
  EXPECT_EQ(GameStatsManager::counters().winGeneral, 7);
  EXPECT_EQ(GameStatsManager::counters().totalScore, 450);
  EXPECT_EQ(GameStatsManager::counters().dailyNil, 2);
  EXPECT_EQ(stats().lastMatches, (std::vector<std::string>{"W", "L", "W"}));
}

TEST_F(GameStatsManagerTest, AnEmptyStoredListGivesNoResults) {
  Load();
  EXPECT_TRUE(stats().lastMatches.empty());
}

// The list holds five results. With W,L,W,W,L stored, adding W drops the leading W and gives
// L,W,W,L,W; the size check makes sure the list in memory is trimmed along with the stored text.
TEST_F(GameStatsManagerTest, TheSixthResultIsAppendedAndTheOldestDropped) {
  Load();
  for (const char* result : {"W", "L", "W", "W", "L"})
    stats().AddLastMatch(result);
  EXPECT_EQ(store().GetString("Last Matches"), "W,L,W,W,L");
  stats().AddLastMatch("W");
  EXPECT_EQ(store().GetString("Last Matches"), "L,W,W,L,W");
  EXPECT_EQ(stats().lastMatches.size(), 5u);
  // Every later result keeps the order: oldest first, newest last.
  stats().AddLastMatch("L");
  // From L,W,W,L,W the two losses give W,W,L,W,L and then W,L,W,L,L, so one old result leaves the
  // front for each new one at the back.
  stats().AddLastMatch("L");
  EXPECT_EQ(store().GetString("Last Matches"), "W,L,W,L,L");
}

TEST_F(GameStatsManagerTest, AListStoredUnderTheOldRuleIsReadAsItIs) {
  // The earlier rule put the sixth result first; such a list is read in its stored order
  // and the next result is appended behind it.
  store().SetString("Last Matches", "W,W,L,W,W");
  Load();
  EXPECT_EQ(stats().lastMatches, (std::vector<std::string>{"W", "W", "L", "W", "W"}));
  stats().AddLastMatch("L");
  EXPECT_EQ(store().GetString("Last Matches"), "W,L,W,W,L");
}

TEST_F(GameStatsManagerTest, MaxBidKeepsTheHighestConfirmedBid) {
  Load();
  EXPECT_EQ(store().GetInt("Max Bid", -1), -1);  // nothing written before a bid
  struct Step {
    int bid;
    int kept;
  };
  // The kept value follows the highest bid from 0 to 13. After 7, the lower 3 changes nothing, and
  // 14 and -2 are ignored as bids outside the range, which is why 13 can still replace 7
  // afterwards.
  for (const Step s :
       {Step{0, 0}, Step{7, 7}, Step{3, 7}, Step{14, 7}, Step{-2, 7}, Step{13, 13}}) {
    SCOPED_TRACE(s.bid);
    GameStatsManager::MaxBidCalculation(s.bid);
    // A missing key reads as -1 and is compared as 0, so the first step accepts either a stored 0
    // or no stored value.
    EXPECT_EQ(store().GetInt("Max Bid", -1) < 0 ? 0 : store().GetInt("Max Bid"), s.kept);
  }
  // A damaged stored value reads as none, so the next real bid replaces it.
  store().SetInt("Max Bid", 99);
  GameStatsManager::MaxBidCalculation(2);
  EXPECT_EQ(store().GetInt("Max Bid"), 2);
}

// A match an earlier run left "started" (closed, crashed, killed) is no loss, no played
// match and no broken streak: the next match only marks itself started.
TEST_F(GameStatsManagerTest, AMatchLeftByAClosedProgramCountsForNothing) {
  store().SetString("Last Game", "started");
  store().SetInt("Win Streak", 4);
  store().SetString("Last Matches", "W,W");
  Load();
  store().SetInt("Game Count", 9);
  stats().WinStreakCheck();
  EXPECT_EQ(store().GetString("Last Matches"), "W,W");
  EXPECT_EQ(store().GetInt("Win Streak"), 4);
  EXPECT_EQ(store().GetInt("Game Count"), 9);
  EXPECT_EQ(store().GetString("Last Game"), "started");
}

// Leaving a match before its end counts it as played and lost.
TEST_F(GameStatsManagerTest, AnAbandonedMatchCountsAsAPlayedLoss) {
  store().SetString("Last Game", "started");
  store().SetInt("Win Streak", 4);
  Load();
  store().SetInt("Game Count", 9);
  stats().SetAllStats();
  stats().MatchAbandoned();
  EXPECT_EQ(store().GetString("Last Matches"), "L");
  EXPECT_EQ(store().GetInt("Win Streak"), 0);
  EXPECT_EQ(store().GetInt("Game Count"), 10);
  EXPECT_EQ(store().GetString("Last Game"), "abandoned");
  // The reset holds: the next won match starts the streak from one.
  GameStatsManager::WinStreakCalculation();
  EXPECT_EQ(store().GetInt("Win Streak"), 1);
}

// "finished" means that the result was already recorded, so the list and the streak of 4 stay as
// they are. Only the marker changes, to "started", so that leaving the new match can be noticed
// next time.
TEST_F(GameStatsManagerTest, AFinishedMatchIsNotCountedAgain) {
  store().SetString("Last Game", "finished");
  store().SetInt("Win Streak", 4);
  Load();
  stats().WinStreakCheck();
  EXPECT_EQ(store().GetString("Last Matches"), "");
  EXPECT_EQ(store().GetInt("Win Streak"), 4);
  EXPECT_EQ(store().GetString("Last Game"), "started");
}

TEST_F(GameStatsManagerTest, CounterOperationsWriteTheStoreAtOnce) {
  store().SetInt("Bid Win Count", 10);
  store().SetInt("Daily BidWin", 1);
  Load();
  GameStatsManager::WinCalculation();
  GameStatsManager::NilCalculation();
  GameStatsManager::DailyBidWinCalculation(3);
  GameStatsManager::BidCountCalculation();
  GameStatsManager::WinRoundCalculation();
  GameStatsManager::GoalCalculation();
  GameStatsManager::StarCalculation();
  GameStatsManager::DailyCompleteCalculation();
  GameStatsManager::GameCountCalculation();
  GameStatsManager::UndoCalculation();
  struct Expect {
    const char* key;
    int value;
  };
  for (const Expect e :
       {Expect{"Win Count", 1}, Expect{"Daily Win", 1}, Expect{"Nil Count", 1},
        Expect{"Daily Nil", 1}, Expect{"Bid Win Count", 13}, Expect{"Daily BidWin", 4},
        Expect{"Bid Count", 1}, Expect{"Win Bid", 1}, Expect{"Goal Count", 1},
        Expect{"Star Count", 1}, Expect{"Daily Complete", 1}, Expect{"Game Count", 1},
        Expect{"Undo Count", 1}}) {
    EXPECT_EQ(store().GetInt(e.key), e.value) << e.key;
  }
  EXPECT_EQ(store().UnflushedSets(), 0);
}

// A round that loses points leaves the total alone: 72, then 0, then -70 still gives 72, in the
// counter and in the store alike.
TEST_F(GameStatsManagerTest, OnlyAPositiveScoreRaisesTheTotal) {
  Load();
  GameStatsManager::TotalScoreCalculation(72);
  GameStatsManager::TotalScoreCalculation(0);
  GameStatsManager::TotalScoreCalculation(-70);
  EXPECT_EQ(GameStatsManager::counters().totalScore, 72);
  EXPECT_EQ(store().GetInt("Player Score"), 72);
}

TEST_F(GameStatsManagerTest, CountersOutliveAReloadOfTheTable) {
  Load();
  GameStatsManager::GoalCalculation();
  // The same world, and with it the same store, loads the game scene again. The goal count must
  // come back as 1, neither lost nor added a second time.
  table.world.Load(kGameSceneName);
  EXPECT_EQ(GameStatsManager::counters().goalCount, 1);
}

}  // namespace

// Every counter the game adds to stops at the largest 32-bit value instead of wrapping (a
// wrap is undefined behaviour, which the sanitizer build aborts on).
TEST_F(GameStatsManagerTest, CountersAtTheirLargestValueStayThere) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Pairs a stored key with an operation that raises it. An operation that raises two counters
  // appears once for each key, and those that need an argument are wrapped in a lambda.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"Win Count", GameStatsManager::WinCalculation},
      {"Daily Win", GameStatsManager::WinCalculation},
      {"Win Streak", GameStatsManager::WinStreakCalculation},
      {"Win Bid", GameStatsManager::WinRoundCalculation},
      {"Bid Count", GameStatsManager::BidCountCalculation},
      {"Nil Count", GameStatsManager::NilCalculation},
      {"Daily Nil", GameStatsManager::NilCalculation},
      {"Daily BidWin", [] { GameStatsManager::DailyBidWinCalculation(3); }},
      {"Bid Win Count", [] { GameStatsManager::DailyBidWinCalculation(3); }},
      {"Player Score", [] { GameStatsManager::TotalScoreCalculation(250); }},
      {"Goal Count", GameStatsManager::GoalCalculation},
      {"Star Count", GameStatsManager::StarCalculation},
      {"Daily Complete", GameStatsManager::DailyCompleteCalculation},
      {"Game Count", GameStatsManager::GameCountCalculation},
  };
  // All keys are seeded before the load, because the counters take their starting values from the
  // store at that point.
  for (const auto& [key, operation] : cases)
    store().SetInt(key, kMax);
  // The goal day is set by hand since this test does not go through Load(). Without it the daily
  // keys could be reset and would no longer start at the limit.
  store().SetInt("Goal Day", table.world.calendar().DayOfMonth());
  table.Load(kMax);
  for (const auto& [key, operation] : cases) {
    SCOPED_TRACE(key);
    // The first call tries to step past the limit and the second shows that the counter stays
    // there on repeated use.
    operation();
    operation();
    EXPECT_EQ(store().GetInt(key), kMax);
  }
}
