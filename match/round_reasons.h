#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/card.h"
#include "match/house_rules.h"

// Why each side scored what it did in the round just ended, as the round-end popup shows it
// under each side's score: the bid made or set ("set: bid 5, took 3, -50"), the overtricks,
// each Nil made or failed, and with the bags rule the side's bags and any bag penalty. The
// figures of a side's lines add up to its round score. Pure: the popup hands in the round
// the match model scored.
namespace round_reasons {

struct ScoredRoundFacts {
  bool solo = false;
  std::array<int, cards::kSeats> bids{};    // 0 is Nil
  std::array<int, cards::kSeats> tricks{};  // taken this round
  std::array<bool, cards::kSeats> blind{};  // Blind Nil bids (read with the rule on)
  int nilValue = 50;
  house_rules::HouseRules rules;
  // The round's scores as the match scored them (bag penalties included): team A then B,
  // or the four seats.
  std::vector<int> scores;
  // With the bags rule: each side's bags still unpaid after the round, same shape; empty
  // without it.
  std::vector<int> bags;
  // The seats' names as the table shows them, seat order (the Nil lines of a partnership
  // name the bidder); a missing one reads as its seat letter.
  std::vector<std::string> names;
};

// Each side's lines: two sides (team A: seats A and C; team B) or four seats. A side's
// lines are empty only when it bid nothing and took nothing.
std::vector<std::vector<std::string>> SideReasons(const ScoredRoundFacts& round);

// A signed figure as the popup prints it: "+52", "-50", "+0".
std::string Signed(int points);

}  // namespace round_reasons
