#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/run.h"

// The user's lifetime and daily statistics. The counters are class-level (they outlive
// the table scene), are loaded from the store when the component is created and are
// written back at every change. The statistics popup is built on top of this later.
class GameStatsManager : public Behaviour {
 public:
  struct Counters {
    int winGeneral = 0;
    int gameCount = 0;
    int winStreak = 0;
    int winRound = 0;
    int bidCount = 0;
    int nilCount = 0;
    int bidWinCount = 0;
    int totalScore = 0;
    int goalCount = 0;
    int starCount = 0;
    int dailyWin = 0;
    int dailyBidWin = 0;
    int dailyNil = 0;
    int dailyComplete = 0;
    int previousLevel = 0;
    int undoCount = 0;
    int bagsTaken = 0;     // the player's side's bags under that house rule
    int bagPenalties = 0;  // and the penalties they cost
  };
  static Counters& counters() { return Run::Current().Get<Counters>(); }

  static constexpr std::size_t kLastMatchesKept = 5;
  static constexpr int kHighestBid = 13;

  // Up to five recent results, "W" or "L", newest handling as AddLastMatch describes.
  std::vector<std::string> lastMatches;

  void Awake() override;
  void OnDestroy() override;

  // Loads every counter from the store and the recent results.
  void SetAllStats();
  void SetLastMatchesStart();
  // Records one result ("W" or "L") and stores the list.
  void AddLastMatch(const std::string& chosenState);
  // At a new match: "Last Game" reads "started" until it ends. A match an earlier run left
  // "started" (the program closed, crashed or was killed) counts for nothing here: it is
  // resumed, or, when it could not be kept, forgotten. Only its real end counts.
  void WinStreakCheck();
  // The player left the match before its end (dealt a new one over it, or went to the
  // Lobby): it counts as a played match and a loss, ending the win streak.
  void MatchAbandoned();

  // Counter operations: each updates the counter and the store at once.
  static void WinCalculation();
  static void WinStreakCalculation();
  static void WinRoundCalculation();
  static void BidCountCalculation();
  // A bid the user confirmed: kept as "Max Bid" when it is the highest so far.
  static void MaxBidCalculation(int bid);
  static void NilCalculation();
  static void DailyBidWinCalculation(int count);
  static void TotalScoreCalculation(int score);
  static void GoalCalculation();
  static void StarCalculation();
  static void DailyCompleteCalculation();
  // A match counted as played: at its end, won or lost, or when it is abandoned.
  static void GameCountCalculation();
  // The player took back a card.
  static void UndoCalculation();
  // A round under the bags rule brought the player's side `bags` and cost it `penalties`.
  static void BagsCalculation(int bags, int penalties);
};
