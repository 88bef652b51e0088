#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "match/trick_rules.h"

// Whether a side can claim the rest of a round: given every seat's remaining cards (the
// table knows them all), the claimant's side must take every remaining trick whatever the
// other three seats play, partner included, since after a claim each seat is played by its
// own player. The claimant alone chooses its cards, and `ClaimingCard` gives the card that
// keeps the claim. The search is exact on the actual hands; a position too large for its
// node budget is answered "not proven", so a claim that might fail is never offered.
namespace claim {

struct ClaimPosition {
  std::array<std::vector<std::string>, 4> hands;  // each seat's remaining cards
  std::vector<trick_rules::TrickCard> trick;      // the trick in progress, in play order
  int turn = 0;                                   // the seat to play next
  bool spadesBroken = false;
  std::array<int, 4> cycle = {0, 3, 2, 1};  // the order of play (turn_order::CycleFor)
  bool partnership = true;                  // false: the claimant's side is itself alone
};

// How many search nodes a check may visit before it gives up; a late-round position needs
// a few hundred, a hopeless one is refuted in a handful.
inline constexpr std::size_t kDefaultNodeBudget = 200000;

enum class Verdict {
  kHolds,      // every remaining trick goes to the claimant's side, whatever the others play
  kFails,      // some play of the others takes a trick
  kUndecided,  // the budget ran out, or the position is not a sound one
};

struct ClaimCheck {
  Verdict verdict = Verdict::kUndecided;
  int tricks = 0;         // the remaining tricks, counting the one in progress
  std::size_t nodes = 0;  // search nodes visited
  bool holds() const { return verdict == Verdict::kHolds; }
};

ClaimCheck CheckClaim(const ClaimPosition& position, int claimant,
                      std::size_t nodeBudget = kDefaultNodeBudget);

// The claimant's card that keeps a holding claim, when it is the claimant's turn; nullopt
// when it is not its turn or the claim does not hold from here.
std::optional<std::string> ClaimingCard(const ClaimPosition& position, int claimant,
                                        std::size_t nodeBudget = kDefaultNodeBudget);

}  // namespace claim
