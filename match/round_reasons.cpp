#include "match/round_reasons.h"

#include "match/scoring.h"

namespace round_reasons {

namespace {

std::size_t At(int seat) {
  return static_cast<std::size_t>(seat);
}

std::string NameOf(const ScoredRoundFacts& round, int seat) {
  if (At(seat) < round.names.size() && !round.names[At(seat)].empty())
    return round.names[At(seat)];
  return cards::SeatLetter(seat);
}

std::string Count(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string Signed(int points) {
  return points >= 0 ? "+" + std::to_string(points) : std::to_string(points);
}

std::vector<std::vector<std::string>> SideReasons(const ScoredRoundFacts& round) {
  const int sides = round.solo ? cards::kSeats : 2;
  std::vector<std::vector<std::string>> reasons(At(sides));
  for (int side = 0; side < sides; ++side) {
    std::vector<int> seats = {side};
    if (!round.solo)
      seats.push_back(cards::PartnerOf(side));
    int bid = 0;
    int tricks = 0;
    for (int seat : seats) {
      bid += round.bids[At(seat)];
      tricks += round.tricks[At(seat)];
    }
    std::vector<std::string>& lines = reasons[At(side)];
    // The bid above nothing: made or set, then what came over it. Over a bid of nothing
    // (Nil alone) every trick is one point.
    if (bid > 0) {
      int contract = scoring::kPointsPerBidTrick * bid;
      if (round.rules.tenForTwoHundred && bid >= house_rules::kTenForTwoHundredBid)
        contract = house_rules::kTenForTwoHundredPoints;
      const std::string figures = "bid " + std::to_string(bid) + ", took " + std::to_string(tricks);
      if (tricks < bid) {
        lines.push_back("set: " + figures + ", " + Signed(-contract));
      } else {
        lines.push_back("made: " + figures + ", " + Signed(contract));
        if (tricks > bid)
          lines.push_back(Count(tricks - bid, "overtrick", "overtricks") + " " +
                          Signed(tricks - bid));
      }
    } else if (tricks > 0) {
      lines.push_back(Count(tricks, "trick", "tricks") + " over Nil " + Signed(tricks));
    }
    for (int seat : seats) {
      if (round.bids[At(seat)] != 0)
        continue;
      const bool blind = round.rules.blindNil && round.blind[At(seat)];
      const int points = scoring::SeatNilPoint(0, round.tricks[At(seat)], round.nilValue, blind);
      std::string line = std::string(blind ? "Blind Nil" : "Nil") +
                         (points > 0 ? " made " : " failed ") + Signed(points);
      lines.push_back(round.solo ? line : NameOf(round, seat) + ": " + line);
    }
    if (!round.rules.bags || At(side) >= round.bags.size())
      continue;
    // The penalty is what the match took off beyond the round's own arithmetic.
    const scoring::RoundState state = scoring::RoundFrom(round.bids, round.tricks, round.blind);
    const int own =
        round.solo
            ? scoring::CalculateSoloScore(state, side, round.nilValue, round.rules)
            : scoring::CalculateTeamScore(state, cards::TeamOf(side), round.nilValue, round.rules);
    if (At(side) < round.scores.size() && round.scores[At(side)] < own)
      lines.push_back("bag penalty " + Signed(round.scores[At(side)] - own));
    lines.push_back("bags: " + std::to_string(round.bags[At(side)]));
  }
  return reasons;
}

}  // namespace round_reasons
