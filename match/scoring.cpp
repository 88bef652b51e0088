/*
 * Turns a round's bids and tricks into points, adds them to the match totals and decides whether
 * the match is over. No state is kept here: values come in as arguments, and only
 * CalculatePlayerPoint changes the round it is given. The Nil parts go into BidScore, which gives
 * a team or solo round score, and AddRoundToTotals adds that to a copy of the totals.
 * CalculateGameState sees totals alone, so the round has to be added before the test.
 */
#include "match/scoring.h"

#include <algorithm>

#include "engine/log.h"

namespace scoring {

namespace {

constexpr std::string_view kTeamA = "A";
constexpr std::string_view kTeamB = "B";

// Team A is seats A and C, team B seats B and D.
constexpr int kTeamAFirst = 0;
constexpr int kTeamBFirst = 1;

int FirstSeatOf(std::string_view chosenTeam) {
  return chosenTeam == kTeamA ? kTeamAFirst : kTeamBFirst;
}

std::size_t Index(int seat) {
  return static_cast<std::size_t>(seat);
}

// Ten per trick bid when made, plus one per overtrick; ten per trick bid lost when set.
int BidScore(int bid, int tricks, int nil) {
  // The Nil part is added on both paths. With bid 5, 7 tricks give 50 + 2 plus Nil, while 4 tricks
  // give -50 plus Nil and the tricks taken earn nothing.
  if (tricks < bid)
    return nil - kPointsPerBidTrick * bid;
  return kPointsPerBidTrick * bid + (tricks - bid) + nil;
}

bool CheckSeat(int seat, std::string_view operation) {
  if (cards::IsSeat(seat))
    return true;
  Log::Write("scoring: " + std::string(operation) + " for seat " + std::to_string(seat) +
             ", which does not exist; 0 is used");
  return false;
}

}  // namespace

int SeatNilPoint(int bid, int tricks, int nilValue) {
  if (bid != 0)
    return 0;
  return tricks > 0 ? -nilValue : nilValue;
}

int NilPointCalculation(const RoundState& round, std::string_view chosenTeam, int nilValue) {
  const int first = FirstSeatOf(chosenTeam);
  const int partner = cards::PartnerOf(first);
  return SeatNilPoint(round.bids[Index(first)], round.points[Index(first)], nilValue) +
         SeatNilPoint(round.bids[Index(partner)], round.points[Index(partner)], nilValue);
}

int NilPointCalculationSolo(const RoundState& round, std::string_view chosenPlayer, int nilValue) {
  for (int seat = 0; seat < cards::kSeats; ++seat) {
    if (chosenPlayer == cards::SeatLetter(seat))
      return SeatNilPoint(round.bids[Index(seat)], round.points[Index(seat)], nilValue);
  }
  Log::Write("scoring: Nil part asked for seat \"" + std::string(chosenPlayer) +
             "\", which does not exist; 0 is used");
  return 0;
}

int CalculateTeamScore(const RoundState& round, std::string_view chosenTeam, int nilValue) {
  const int first = FirstSeatOf(chosenTeam);
  const int partner = cards::PartnerOf(first);
  // A Nil bidder's tricks still count for the partnership.
  const int tricks = round.points[Index(first)] + round.points[Index(partner)];
  // The bid comes from the summed field, not from round.bids, which the Nil part reads; both must
  // be current before scoring.
  const int bid = first == kTeamAFirst ? round.teamABid : round.teamBBid;
  // Example with nilValue 100: one partner bids 4 and takes 4, the other bids Nil and takes 1.
  // Five tricks against a bid of 4 give 41, and the broken Nil brings that to -59.
  return BidScore(bid, tricks, NilPointCalculation(round, chosenTeam, nilValue));
}

int CalculateSoloScore(const RoundState& round, int chosenPlayer, int nilValue) {
  if (!CheckSeat(chosenPlayer, "round score"))
    return 0;
  const int nil = NilPointCalculationSolo(round, cards::SeatLetter(chosenPlayer), nilValue);
  return BidScore(round.bids[Index(chosenPlayer)], round.points[Index(chosenPlayer)], nil);
}

MatchTotals AddRoundToTotals(const MatchTotals& totals, const RoundState& round,
                             std::string_view gameMode, int nilValue) {
  // The caller's totals stay as they are until it stores the result. Passing that result in again
  // with the same round would count the round twice.
  MatchTotals next = totals;
  if (gameMode == kSoloMode) {
    for (int seat = 0; seat < cards::kSeats; ++seat)
      next.playerScores[Index(seat)] += CalculateSoloScore(round, seat, nilValue);
  } else {
    next.teamAScore += CalculateTeamScore(round, kTeamA, nilValue);
    next.teamBScore += CalculateTeamScore(round, kTeamB, nilValue);
  }
  return next;
}

int CalculatePlayerBid(const RoundState& round, int chosenPlayer) {
  if (!CheckSeat(chosenPlayer, "bid"))
    return 0;
  return round.bids[Index(chosenPlayer)];
}

int CalculatePlayerPoint(RoundState& round, int chosenPlayer) {
  if (!CheckSeat(chosenPlayer, "trick count"))
    return 0;
  return ++round.points[Index(chosenPlayer)];
}

bool CheckMercyRuleTeam(int mercyRule, int teamAScore, int teamBScore) {
  return mercyRule == kMercyRuleOn && (teamBScore < kMercyFloor || teamAScore < kMercyFloor);
}

GameStateResult CalculateGameStateTeam(int teamAScore, int teamBScore, int target, int mercyRule) {
  const bool decided = teamAScore >= target ||
                       CheckMercyRuleTeam(mercyRule, teamAScore, teamBScore) ||
                       teamBScore >= target;
  // Being ahead decides, not who reached the target: at 260 to 270 with target 250, team B wins.
  // Equal totals fail both tests, and the empty result keeps the match going.
  if (decided && teamAScore > teamBScore)
    return {std::string(kGameEndWin), std::string(kTeamA)};
  if (decided && teamAScore < teamBScore)
    return {std::string(kGameEndLose), std::string(kTeamB)};
  return {};
}

GameStateResult CalculateGameStateSolo(const std::array<int, cards::kSeats>& playerScores,
                                       int target) {
  const bool passed = std::any_of(playerScores.begin(), playerScores.end(),
                                  [target](int total) { return total > target; });
  if (!passed)
    return {};
  // A copy is sorted because the seat search below needs playerScores in seat order.
  std::array<int, cards::kSeats> sorted = playerScores;
  std::sort(sorted.begin(), sorted.end());
  // After the ascending sort the last two entries are the two highest totals. With 130, 125, 90
  // and 60 at target 120, 130 beats 125 and seat A wins; a second 130 would let the match go on.
  const int highest = sorted[cards::kSeats - 1];
  if (highest <= sorted[cards::kSeats - 2])
    return {};  // a shared top goes on
  const auto top = std::find(playerScores.begin(), playerScores.end(), highest);
  const int seat = static_cast<int>(top - playerScores.begin());
  const std::string_view gameEnd = seat == cards::kUser ? kGameEndWin : kGameEndLose;
  return {std::string(gameEnd), cards::SeatLetter(seat)};
}

GameStateResult CalculateGameState(std::string_view gameMode, const MatchTotals& totals, int target,
                                   int mercyRule) {
  if (gameMode == kSoloMode)
    return CalculateGameStateSolo(totals.playerScores, target);
  return CalculateGameStateTeam(totals.teamAScore, totals.teamBScore, target, mercyRule);
}

}  // namespace scoring
