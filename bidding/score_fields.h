#pragma once

#include "match/card.h"
#include "match/score_manager.h"
#include "match/scoring.h"

// Per-seat access to the score state that `ScoreManager` keeps as named fields, so the
// bidding, the Nil markers and the scoreboard can work by seat number and hand the round to
// the pure scoring rules.
namespace score_fields {

// The seat's field, or null for a seat outside 0 to 3.
inline int* SeatBid(ScoreManager& s, int seat) {
  switch (seat) {
    case 0:
      return &s.playerABid;
    case 1:
      return &s.playerBBid;
    case 2:
      return &s.playerCBid;
    case 3:
      return &s.playerDBid;
    default:
      return nullptr;
  }
}

inline int* SeatPoint(ScoreManager& s, int seat) {
  switch (seat) {
    case 0:
      return &s.playerAPoint;
    case 1:
      return &s.playerBPoint;
    case 2:
      return &s.playerCPoint;
    case 3:
      return &s.playerDPoint;
    default:
      return nullptr;
  }
}

inline int* SeatScore(ScoreManager& s, int seat) {
  switch (seat) {
    case 0:
      return &s.playerAScore;
    case 1:
      return &s.playerBScore;
    case 2:
      return &s.playerCScore;
    case 3:
      return &s.playerDScore;
    default:
      return nullptr;
  }
}

// The round as the scoring rules take it.
inline scoring::RoundState Round(ScoreManager& s) {
  scoring::RoundState round;
  for (int seat = 0; seat < cards::kSeats; ++seat) {
    round.bids[static_cast<std::size_t>(seat)] = *SeatBid(s, seat);
    round.points[static_cast<std::size_t>(seat)] = *SeatPoint(s, seat);
  }
  round.teamABid = s.teamABid;
  round.teamBBid = s.teamBBid;
  return round;
}

}  // namespace score_fields
