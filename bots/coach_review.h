#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bots/expert_player.h"
#include "match/hand_review.h"
#include "match/match_model.h"
#include "match/trick_rules.h"

// The review of a player's round: each of the seat's decisions (its bid and its thirteen
// cards) weighed by the coach from what the seat knew then, and the ones the expert would
// have made otherwise at a cost worth telling, with the better choice and why. Pure values:
// the round comes from the match model or from the hand history alike.
namespace coach {

// A round as it was played, as much as a review needs.
struct PlayedRound {
  int round = 0;
  std::array<std::vector<std::string>, cards::kSeats> dealt;
  std::array<int, cards::kSeats> bids = {-1, -1, -1, -1};
  int firstSeat = 0;
  std::vector<trick_rules::TrickCard> plays;  // in order
  std::array<int, cards::kSeats> tricks{};    // taken, once the round is over
  std::string mode = "team";
  int target = 250;
  int nilValue = 50;
  int mercy = 1;
  std::string flow = "clock";
  scoring::MatchTotals totalsBefore;
  house_rules::HouseRules rules;
  std::array<bool, cards::kSeats> blind{};  // the Nils bid blind
};

// The round just played in a match model (its last dealt round), with the totals it began
// from; nullopt-like empty `dealt` when the match has dealt none.
PlayedRound RoundOfModel(const match::MatchModel& model);
// A recorded round of the hand history (`round` from 0); the direction of play is read
// from its first trick.
PlayedRound RoundOfHistory(const ReviewMatch& match, int round);

// Costs below this, in the expert's own value of a round (roughly points), are not flagged.
inline constexpr double kFlagCost = 5;

struct ReviewedDecision {
  int trick = 0;         // 0: the bid; 1 to 13: the trick the card went to
  std::string chosen;    // the card ("C13") or the bid ("4", "Nil")
  std::string better;    // the coach's choice, the same when it matched
  bool matched = true;   // the player chose what the coach would (or a card that plays alike)
  bool flagged = false;  // matched is false and the cost reaches kFlagCost
  double cost = 0;       // in the expert's value
  double points = 0;     // the side's points lost on average
  double tricks = 0;     // the side's tricks lost on average
  std::string line;      // "Trick 3: ♣A; ♣4 was better (−8 points, −0.6 tricks): ..."
};

struct RoundReview {
  int round = 0;
  std::vector<ReviewedDecision> decisions;  // every decision of the seat, the bid first
  int matched = 0;
  int flagged = 0;
  double points = 0;  // the flagged decisions' costs summed
  double tricks = 0;
  // "Round 2: 2 decisions cost 31 points and 1.4 tricks; 12 of 14 as the coach plays".
  std::string Summary() const;
};

// The review weighs each decision on as many deals as the expert decides on.
inline constexpr expert::Budget kReviewBudget{};

RoundReview ReviewPlayerRound(const PlayedRound& round, int seat, std::uint64_t seed,
                              const expert::Budget& budget = kReviewBudget);

// The decision's slider place in the replay: the tricks gathered before it.
inline int ReplayStep(const ReviewedDecision& decision) {
  return decision.trick <= 0 ? 0 : decision.trick - 1;
}

}  // namespace coach
