#pragma once

#include <string>

#include "engine/behaviour.h"
#include "match/scoring.h"

// The round as the table shows it: each seat's bid and tricks as the bidding and the trick
// counts display them (a trick counts once its gathering has reached the winner's box); a
// partnership's figures are its partners' sums. The match totals are not kept here: they
// are the match model's (match/match_model.h), read through Totals().
class ScoreManager : public Behaviour {
 public:
  int playerABid = 0;  // the round's bids, 0 is Nil
  int playerBBid = 0;
  int playerCBid = 0;
  int playerDBid = 0;
  int playerAPoint = 0;  // the round's tricks
  int playerBPoint = 0;
  int playerCPoint = 0;
  int playerDPoint = 0;

  // Seat 0 to 3's round bid and round tricks; null for any other seat.
  int* BidOf(int seat);
  int* PointOf(int seat);
  const int* BidOf(int seat) const;
  const int* PointOf(int seat) const;
  // A partnership's bid and tricks this round as the table shows them ("A": seats A and C,
  // any other text B and D): the partners' sums.
  int TeamBid(const std::string& team) const;
  int TeamTricks(const std::string& team) const;
  // The match in play's totals after the rounds it has scored (all 0 before a match).
  static scoring::MatchTotals Totals();
  // A partnership's total ("A": seats A and C) and a solo seat's (0 to 3; 0 for any other).
  static int TeamTotal(const std::string& team);
  static int SeatTotal(int seat);
  // Whether the match has scored the round on the table (from its last card until the
  // next deal): the totals then hold the round already.
  static bool RoundIsScored();
  // The round as the scoring rules take it.
  scoring::RoundState Round() const;

  void Awake() override;
  void OnDestroy() override;

  // A next round or a new match: the bids and tricks go back to 0.
  void ClearRoundScores();
};
