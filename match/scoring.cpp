#include "match/scoring.h"

#include <algorithm>
#include <limits>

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
// Ten for two hundred puts a flat 200 in place of the ten per trick of a high bid.
int BidScore(int bid, int tricks, int nil, const HouseRules& rules) {
  int contract = kPointsPerBidTrick * bid;
  if (rules.tenForTwoHundred && bid >= house_rules::kTenForTwoHundredBid)
    contract = house_rules::kTenForTwoHundredPoints;
  if (tricks < bid)
    return nil - contract;
  return contract + (tricks - bid) + nil;
}

int SeatNil(const RoundState& round, int seat, int nilValue, const HouseRules& rules) {
  const std::size_t at = static_cast<std::size_t>(seat);
  return SeatNilPoint(round.bids[at], round.points[at], nilValue,
                      rules.blindNil && round.blindNil[at]);
}

bool CheckSeat(int seat, std::string_view operation) {
  if (cards::IsSeat(seat))
    return true;
  Log::Write("scoring: " + std::string(operation) + " for seat " + std::to_string(seat) +
             ", which does not exist; 0 is used");
  return false;
}

}  // namespace

RoundState RoundFrom(const std::array<int, cards::kSeats>& bids,
                     const std::array<int, cards::kSeats>& points,
                     const std::array<bool, cards::kSeats>& blindNil) {
  RoundState round;
  round.bids = bids;
  round.points = points;
  round.teamABid = bids[Index(0)] + bids[Index(2)];
  round.teamBBid = bids[Index(1)] + bids[Index(3)];
  round.blindNil = blindNil;
  return round;
}

int SeatNilPoint(int bid, int tricks, int nilValue, bool blind) {
  if (bid != 0)
    return 0;
  const int value = blind ? house_rules::kBlindNilFactor * nilValue : nilValue;
  return tricks > 0 ? -value : value;
}

int NilPointCalculation(const RoundState& round, std::string_view chosenTeam, int nilValue,
                        const HouseRules& rules) {
  const int first = FirstSeatOf(chosenTeam);
  const int partner = cards::PartnerOf(first);
  return SeatNil(round, first, nilValue, rules) + SeatNil(round, partner, nilValue, rules);
}

int NilPointCalculationSolo(const RoundState& round, std::string_view chosenPlayer, int nilValue,
                            const HouseRules& rules) {
  for (int seat = 0; seat < cards::kSeats; ++seat) {
    if (chosenPlayer == cards::SeatLetter(seat))
      return SeatNil(round, seat, nilValue, rules);
  }
  Log::Write("scoring: Nil part asked for seat \"" + std::string(chosenPlayer) +
             "\", which does not exist; 0 is used");
  return 0;
}

int CalculateTeamScore(const RoundState& round, std::string_view chosenTeam, int nilValue,
                       const HouseRules& rules) {
  const int first = FirstSeatOf(chosenTeam);
  const int partner = cards::PartnerOf(first);
  // A Nil bidder's tricks still count for the partnership.
  const int tricks = round.points[Index(first)] + round.points[Index(partner)];
  const int bid = first == kTeamAFirst ? round.teamABid : round.teamBBid;
  return BidScore(bid, tricks, NilPointCalculation(round, chosenTeam, nilValue, rules), rules);
}

int CalculateSoloScore(const RoundState& round, int chosenPlayer, int nilValue,
                       const HouseRules& rules) {
  if (!CheckSeat(chosenPlayer, "round score"))
    return 0;
  const int nil = SeatNil(round, chosenPlayer, nilValue, rules);
  return BidScore(round.bids[Index(chosenPlayer)], round.points[Index(chosenPlayer)], nil, rules);
}

int RoundBags(int bid, int tricks) {
  return tricks < bid ? 0 : tricks - bid;
}

int BagPenalty(int bagsBefore, int roundBags, int& bagsAfter) {
  // A damaged count (a negative one) starts again from nothing rather than hide bags; the
  // sum is widened so no stored count can overflow it.
  const long long bags = static_cast<long long>(std::max(0, bagsBefore)) + std::max(0, roundBags);
  const long long penalties = bags / house_rules::kBagsPerPenalty;
  bagsAfter = static_cast<int>(bags % house_rules::kBagsPerPenalty);
  return static_cast<int>(
      std::max<long long>(-penalties * house_rules::kBagPenalty, std::numeric_limits<int>::min()));
}

ScoredRound ScoreRound(const MatchTotals& totals, const RoundState& round,
                       std::string_view gameMode, int nilValue, const HouseRules& rules) {
  ScoredRound scored;
  scored.totals = totals;
  MatchTotals& next = scored.totals;
  // One side of the round: its score, its bags and what they cost, into its totals.
  const auto addSide = [&](int score, int bid, int tricks, int& total, int& bags) {
    int roundBags = 0;
    int penalty = 0;
    if (rules.bags) {
      roundBags = RoundBags(bid, tricks);
      penalty = BagPenalty(bags, roundBags, bags);
    }
    scored.scores.push_back(score + penalty);
    scored.bags.push_back(roundBags);
    scored.penalties.push_back(penalty);
    total += score + penalty;
  };
  if (gameMode == kSoloMode) {
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      addSide(CalculateSoloScore(round, seat, nilValue, rules), round.bids[Index(seat)],
              round.points[Index(seat)], next.playerScores[Index(seat)],
              next.playerBags[Index(seat)]);
    }
  } else {
    addSide(CalculateTeamScore(round, kTeamA, nilValue, rules), round.teamABid,
            round.points[Index(0)] + round.points[Index(2)], next.teamAScore, next.teamABags);
    addSide(CalculateTeamScore(round, kTeamB, nilValue, rules), round.teamBBid,
            round.points[Index(1)] + round.points[Index(3)], next.teamBScore, next.teamBBags);
  }
  return scored;
}

MatchTotals AddRoundToTotals(const MatchTotals& totals, const RoundState& round,
                             std::string_view gameMode, int nilValue, const HouseRules& rules) {
  return ScoreRound(totals, round, gameMode, nilValue, rules).totals;
}

bool BlindNilAllowed(const HouseRules& rules, const MatchTotals& totals, std::string_view gameMode,
                     int seat) {
  if (!CheckSeat(seat, "Blind Nil"))
    return false;
  if (gameMode == kSoloMode) {
    int bestOther = 0;
    bool any = false;
    for (int other = 0; other < cards::kSeats; ++other) {
      if (other == seat)
        continue;
      const int total = totals.playerScores[Index(other)];
      bestOther = any ? std::max(bestOther, total) : total;
      any = true;
    }
    return house_rules::BlindNilAllowed(rules, totals.playerScores[Index(seat)], bestOther);
  }
  const bool teamA = seat % 2 == kTeamAFirst;
  const int own = teamA ? totals.teamAScore : totals.teamBScore;
  const int other = teamA ? totals.teamBScore : totals.teamAScore;
  return house_rules::BlindNilAllowed(rules, own, other);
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
