#include "match/match_equality.h"

#include <tuple>

namespace trick_rules {

bool operator==(const TrickCard& a, const TrickCard& b) {
  return std::tie(a.card, a.seat) == std::tie(b.card, b.seat);
}

bool operator==(const Trick& a, const Trick& b) {
  return std::tie(a.chosenSuit, a.highest, a.highestPlayer, a.cards) ==
         std::tie(b.chosenSuit, b.highest, b.highestPlayer, b.cards);
}

}  // namespace trick_rules

namespace scoring {

bool operator==(const MatchTotals& a, const MatchTotals& b) {
  return std::tie(a.playerScores, a.teamAScore, a.teamBScore, a.playerBags, a.teamABags,
                  a.teamBBags) == std::tie(b.playerScores, b.teamAScore, b.teamBScore, b.playerBags,
                                           b.teamABags, b.teamBBags);
}

}  // namespace scoring

namespace match {

bool operator==(const MatchConfig& a, const MatchConfig& b) {
  return std::tie(a.mode, a.diff, a.length, a.target, a.nilValue, a.flow, a.mercy, a.start,
                  a.cappedSeats, a.policies, a.id,
                  a.undo) == std::tie(b.mode, b.diff, b.length, b.target, b.nilValue, b.flow,
                                      b.mercy, b.start, b.cappedSeats, b.policies, b.id, b.undo) &&
         a.rules == b.rules;
}

bool operator==(const MatchState& a, const MatchState& b) {
  using trick_rules::operator==;
  using scoring::operator==;
  return a.config == b.config &&
         std::tie(a.phase, a.round, a.pattern, a.dealt, a.hands, a.turn, a.firstBidder, a.bids,
                  a.bidsMade) == std::tie(b.phase, b.round, b.pattern, b.dealt, b.hands, b.turn,
                                          b.firstBidder, b.bids, b.bidsMade) &&
         a.blind == b.blind && a.trick == b.trick && a.plays == b.plays &&
         std::tie(a.completed, a.tricksDone, a.tricks, a.spadesBroken) ==
             std::tie(b.completed, b.tricksDone, b.tricks, b.spadesBroken) &&
         a.totals == b.totals &&
         std::tie(a.roundScores, a.end, a.winner, a.abandoned, a.undos, a.roundUndone,
                  a.claimedBy) == std::tie(b.roundScores, b.end, b.winner, b.abandoned, b.undos,
                                           b.roundUndone, b.claimedBy);
}

bool operator==(const DealCommand& a, const DealCommand& b) {
  return std::tie(a.pattern, a.hands) == std::tie(b.pattern, b.hands);
}
bool operator==(const BidCommand& a, const BidCommand& b) {
  return std::tie(a.seat, a.bid, a.blind) == std::tie(b.seat, b.bid, b.blind);
}
bool operator==(const PlayCommand& a, const PlayCommand& b) {
  return std::tie(a.seat, a.card) == std::tie(b.seat, b.card);
}
bool operator==(const LengthCommand& a, const LengthCommand& b) {
  return a.length == b.length;
}
bool operator==(const MercyCommand& a, const MercyCommand& b) {
  return a.mercy == b.mercy;
}
bool operator==(const AbandonCommand&, const AbandonCommand&) {
  return true;
}
bool operator==(const UndoCommand& a, const UndoCommand& b) {
  return a.seat == b.seat;
}
bool operator==(const ClaimCommand& a, const ClaimCommand& b) {
  return a.seat == b.seat;
}

}  // namespace match
