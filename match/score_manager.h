#pragma once

#include "engine/behaviour.h"
#include "match/scoring.h"

// The score state as the table shows it: each seat's bid and tricks for the round as the
// bidding and the trick counts display them, the partnership bids and tricks of the
// scoreboard, and the match totals per seat (solo) and per partnership, which the round-end
// popup takes from the match model's scored round. The scores themselves are the match
// model's (match/match_model.h).
class ScoreManager : public Behaviour {
 public:
  int playerAScore = 0;  // solo match totals
  int playerBScore = 0;
  int playerCScore = 0;
  int playerDScore = 0;
  int playerABid = 0;  // the round's bids, 0 is Nil
  int playerBBid = 0;
  int playerCBid = 0;
  int playerDBid = 0;
  int playerAPoint = 0;  // the round's tricks
  int playerBPoint = 0;
  int playerCPoint = 0;
  int playerDPoint = 0;
  int teamAScore = 0;  // partnership match totals: A and C against B and D
  int teamBScore = 0;
  int teamABid = 0;  // recomputed at each partner's bid; kept between rounds
  int teamBBid = 0;
  int teamAPoint = 0;  // the partnership's tricks in the round
  int teamBPoint = 0;

  // Seat 0 to 3's round bid, round tricks and solo total; null for any other seat.
  int* BidOf(int seat);
  int* PointOf(int seat);
  int* ScoreOf(int seat);
  const int* BidOf(int seat) const;
  const int* PointOf(int seat) const;
  const int* ScoreOf(int seat) const;
  // The round as the scoring rules take it.
  scoring::RoundState Round() const;

  void Awake() override;
  void OnDestroy() override;

  // A next round: the bids and tricks go back to 0, the totals stay.
  void ClearRoundScores();
  // A new match: the round values and every total.
  void ClearGameScores();
};
