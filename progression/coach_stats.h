#pragma once

#include <cstdint>
#include <future>
#include <string>

#include "bots/coach_review.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The coach's statistics: how often the player's decisions match the coach's and what the
// others cost, per match and over time, with the accuracy of the player's bids, the Nils
// made and broken and the rounds the player's side was set. Kept in the store (the "Coach"
// keys of storage_keys.h); the statistics popup shows them.
namespace coach_stats {

// What one round adds.
struct RoundFigures {
  int decisions = 0;
  int matched = 0;
  int pointsLost = 0;
  bool bidCounted = false;  // a number bid (not Nil)
  bool bidExact = false;    // and the seat took exactly that many tricks
  bool nilMade = false;
  bool nilBroken = false;
  bool set = false;  // the seat's side took fewer tricks than it bid
};
RoundFigures FiguresOf(const coach::PlayedRound& round, const coach::RoundReview& review, int seat);

struct Totals {
  std::int32_t decisions = 0;
  std::int32_t matched = 0;
  std::int32_t rounds = 0;
  std::int32_t pointsLost = 0;
  std::int32_t bids = 0;
  std::int32_t bidsExact = 0;
  std::int32_t nilsMade = 0;
  std::int32_t nilsBroken = 0;
  std::int32_t sets = 0;
};
Totals OverTime();
// The match named `matchId`'s figures; zeros for any other match.
Totals ForMatch(const std::string& matchId);
// Adds a round of the match `matchId` (a new match starts its own figures afresh).
void Add(const RoundFigures& figures, const std::string& matchId);

// "85 %" (nothing reviewed: "–"), and the average points lost a round ("12").
std::string Share(std::int32_t part, std::int32_t whole);
std::string PerRound(std::int32_t points, std::int32_t rounds);

}  // namespace coach_stats

// Reviews each round the player finishes, on a worker thread, and counts it. The table's
// match driver calls RoundScored after the round's last trick.
class CoachStats : public Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

  void RoundScored(const match::MatchModel& model);
  // Blocks until a running review is done (the headless tests); the routine counts it.
  void WaitForReview();

 private:
  Routine Follow();

  std::future<coach::RoundReview> work_;
  coach::PlayedRound round_;
  std::string matchId_;
  RoutineId following_ = 0;
};

class Text;

// The statistics popup's "Coach" page: a control in the popup's top left corner that lays
// the coach's figures over the totals, and takes them away again. Each opening reads the
// store afresh.
class CoachStatsPanel : public Behaviour {
 public:
  Ref<GameObject> panel;
  Ref<Text> matchShare;    // this match's decisions as the coach plays
  Ref<Text> overallShare;  // over time
  Ref<Text> costPerRound;  // points the flagged decisions cost a round, over time
  Ref<Text> bidAccuracy;   // number bids that took exactly the tricks bid
  Ref<Text> nils;          // "made / broken"
  Ref<Text> sets;

  void Toggle();
  void Fill();
  bool IsOpen() const;
};
