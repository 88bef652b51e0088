#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "history_checker.h"
#include "tools/spades-sim/sim_summary.h"

// Reads every hand-history line the table writes during a run: hands it to the history
// checker (the rules are written once, there), counts what the summary reports, and keeps
// the little the autopilot and the loop need to know (the match in play, whether it was
// decided, the rounds done, the user's plays). Beyond the rules of the history it checks
// one thing only the simulator knows: seat A's bid is the one its confirm tap showed.
class HistoryTally {
 public:
  explicit HistoryTally(SimSummary& summary) : summary_(summary), checker_(kSimViolationsKept) {}

  void Line(std::string_view line);

  // The user's next bid must be this one (what the confirm label read when it was tapped).
  void ExpectUserBid(int bid) { expectedUserBid_ = bid; }

  int match() const { return match_; }
  int roundsDone() const { return roundsDone_; }
  bool decided() const { return decided_; }
  int userPlays() const { return userPlays_; }
  bool bidding() const { return inRound_ && bidCount_ < 4; }

 private:
  void Check(std::string_view line);
  void Tally(std::string_view line);

  SimSummary& summary_;
  history_check::HistoryChecker checker_;
  long lines_ = 0;
  std::size_t violationsSeen_ = 0;  // the checker's kept violations passed on in words
  long violationsCounted_ = 0;
  std::optional<int> expectedUserBid_;

  int match_ = 0;
  bool decided_ = false;
  int roundsDone_ = 0;
  int userPlays_ = 0;
  bool inRound_ = false;
  int bidCount_ = 0;
  int tricksThisRound_ = 0;
};
