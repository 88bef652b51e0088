#include "progression/game_stats_manager.h"

#include "engine/log.h"
#include "engine/saturating.h"
#include "storage/encodings.h"
#include "storage/player_prefs_manager.h"

namespace {

// One more, except at the largest value a counter can hold, where it stays.
int Bump(int& counter) {
  counter = SaturatingAdd(counter, 1);
  return counter;
}

}  // namespace

void GameStatsManager::Awake() {
  PublishInstance(this);
  SetAllStats();
}

void GameStatsManager::OnDestroy() {
  ClearInstance(this);
}

void GameStatsManager::SetAllStats() {
  Counters& c = counters();
  c.winGeneral = PlayerPrefsManager::GetWinCount();
  c.gameCount = PlayerPrefsManager::GetGameCount();
  c.winStreak = PlayerPrefsManager::GetWinStreakCount();
  c.winRound = PlayerPrefsManager::GetWinRoundCount();
  c.bidCount = PlayerPrefsManager::GetBidCount();
  c.nilCount = PlayerPrefsManager::GetNilCount();
  c.bidWinCount = PlayerPrefsManager::GetBidWinCount();
  c.totalScore = PlayerPrefsManager::GetScore();
  c.goalCount = PlayerPrefsManager::GetGoalCount();
  c.starCount = PlayerPrefsManager::GetStarCount();
  c.dailyWin = PlayerPrefsManager::GetDailyWin();
  c.dailyBidWin = PlayerPrefsManager::GetDailyBidWin();
  c.dailyNil = PlayerPrefsManager::GetDailyNil();
  c.dailyComplete = PlayerPrefsManager::GetDailyComplete();
  c.previousLevel = PlayerPrefsManager::GetPreviousLevel();
  c.undoCount = PlayerPrefsManager::GetUndoCount();
  c.bagsTaken = PlayerPrefsManager::GetBagsTaken();
  c.bagPenalties = PlayerPrefsManager::GetBagPenalties();
  SetLastMatchesStart();
}

void GameStatsManager::SetLastMatchesStart() {
  lastMatches.clear();
  const std::string stored = PlayerPrefsManager::GetLastMatches();
  if (stored.empty())
    return;
  // The decoder drops damaged pieces and keeps at most five, so the list stays in shape.
  for (std::string& entry : DecodeLastMatches(stored))
    lastMatches.push_back(std::move(entry));
}

void GameStatsManager::AddLastMatch(const std::string& chosenState) {
  // Oldest first: the new result goes at the end and the oldest falls off past five, so
  // icon 1 always shows the oldest kept result. A list stored under the earlier rule keeps
  // its order; it only shifts as new results come in.
  lastMatches.push_back(chosenState);
  if (lastMatches.size() > kLastMatchesKept) {
    lastMatches.erase(lastMatches.begin(),
                      lastMatches.end() - static_cast<std::ptrdiff_t>(kLastMatchesKept));
  }
  PlayerPrefsManager::SetLastMatches(JoinList(lastMatches));
}

void GameStatsManager::WinStreakCheck() {
  PlayerPrefsManager::SetLastGame("started");
}

void GameStatsManager::MatchAbandoned() {
  GameCountCalculation();
  // The streak ends in memory too, or the next win would store the old streak plus one.
  counters().winStreak = 0;
  PlayerPrefsManager::SetWinStreakCount(0);
  AddLastMatch("L");
  PlayerPrefsManager::SetLastGame("abandoned");
}

void GameStatsManager::WinCalculation() {
  Counters& c = counters();
  PlayerPrefsManager::SetWinCount(Bump(c.winGeneral));
  PlayerPrefsManager::SetDailyWin(Bump(c.dailyWin));
}

void GameStatsManager::WinStreakCalculation() {
  PlayerPrefsManager::SetWinStreakCount(Bump(counters().winStreak));
}

void GameStatsManager::WinRoundCalculation() {
  PlayerPrefsManager::SetWinRoundCount(Bump(counters().winRound));
}

void GameStatsManager::BidCountCalculation() {
  PlayerPrefsManager::SetBidCount(Bump(counters().bidCount));
}

void GameStatsManager::MaxBidCalculation(int bid) {
  if (bid < 0 || bid > kHighestBid) {
    Log::Write("GameStatsManager: a bid of " + std::to_string(bid) + " is no bid; not kept");
    return;
  }
  if (bid > PlayerPrefsManager::GetMaxBid())
    PlayerPrefsManager::SetMaxBid(bid);
}

void GameStatsManager::NilCalculation() {
  Counters& c = counters();
  PlayerPrefsManager::SetNilCount(Bump(c.nilCount));
  PlayerPrefsManager::SetDailyNil(Bump(c.dailyNil));
}

void GameStatsManager::DailyBidWinCalculation(int count) {
  Counters& c = counters();
  c.dailyBidWin = SaturatingAdd(c.dailyBidWin, count);
  c.bidWinCount = SaturatingAdd(c.bidWinCount, count);
  PlayerPrefsManager::SetDailyBidWin(c.dailyBidWin);
  PlayerPrefsManager::SetBidWinCount(c.bidWinCount);
}

void GameStatsManager::TotalScoreCalculation(int score) {
  if (score <= 0)
    return;
  Counters& c = counters();
  c.totalScore = SaturatingAdd(c.totalScore, score);
  PlayerPrefsManager::SetScore(c.totalScore);
}

void GameStatsManager::GoalCalculation() {
  PlayerPrefsManager::SetGoalCount(Bump(counters().goalCount));
}

void GameStatsManager::StarCalculation() {
  PlayerPrefsManager::SetStarCount(Bump(counters().starCount));
}

void GameStatsManager::DailyCompleteCalculation() {
  PlayerPrefsManager::SetDailyComplete(Bump(counters().dailyComplete));
}

void GameStatsManager::GameCountCalculation() {
  PlayerPrefsManager::SetGameCount(Bump(counters().gameCount));
}

void GameStatsManager::UndoCalculation() {
  PlayerPrefsManager::SetUndoCount(Bump(counters().undoCount));
}

void GameStatsManager::BagsCalculation(int bags, int penalties) {
  Counters& c = counters();
  if (bags > 0)
    PlayerPrefsManager::SetBagsTaken(c.bagsTaken = SaturatingAdd(c.bagsTaken, bags));
  if (penalties > 0)
    PlayerPrefsManager::SetBagPenalties(c.bagPenalties = SaturatingAdd(c.bagPenalties, penalties));
}
