#include "match/claim.h"

#include <cstdint>
#include <unordered_map>

#include "match/card.h"
#include "match/turn_order.h"

namespace claim {
namespace {

using Mask = std::uint64_t;

constexpr int kRanks = cards::kRanks;

int IndexOf(int suit, int rank) {
  return suit * kRanks + rank - 1;
}
Mask Bit(int index) {
  return Mask{1} << index;
}
Mask SuitMask(int suit) {
  return ((Mask{1} << kRanks) - 1) << (suit * kRanks);
}

// A card name as its bit index, or -1 when it is not one of the 52.
int ParseCard(const std::string& name) {
  if (!cards::IsCard(name))
    return -1;
  return IndexOf(cards::SuitIndex(cards::Suit(name)), cards::Rank(name));
}

std::string NameOf(int index) {
  return cards::CardName(cards::kSuitLetters[static_cast<std::size_t>(index / kRanks)],
                         index % kRanks + 1);
}

// The whole position in a few words: who holds what, the trick so far, whose turn.
struct State {
  std::array<Mask, cards::kSeats> hands{};
  Mask onTable = 0;  // the trick's cards: still in play for telling cards apart
  int led = -1;      // suit index of the lead; -1 before it
  bool trumped = false;
  int highest = 0;
  int best = -1;  // seat of the best card so far
  int played = 0;
  int turn = 0;
  bool broken = false;
};

enum Outcome : int { kFail = 0, kHold = 1, kOut = 2 };

class Solver {
 public:
  Solver(const ClaimPosition& position, int claimant, std::size_t budget)
      : cycle_(position.cycle),
        claimant_(claimant),
        partnership_(position.partnership),
        budget_(budget) {}

  std::size_t nodes() const { return nodes_; }

  // Turns the position's names into a state; false when it cannot be a real position.
  bool Load(const ClaimPosition& position, State& state) const {
    if (!cards::IsSeat(position.turn) || !cards::IsSeat(claimant_) ||
        position.trick.size() >= static_cast<std::size_t>(cards::kSeats)) {
      return false;
    }
    for (int seat : cycle_) {
      if (!cards::IsSeat(seat))
        return false;
    }
    Mask seen = 0;
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      for (const std::string& name : position.hands[static_cast<std::size_t>(seat)]) {
        const int index = ParseCard(name);
        if (index < 0 || (seen & Bit(index)) != 0)
          return false;
        seen |= Bit(index);
        state.hands[static_cast<std::size_t>(seat)] |= Bit(index);
      }
    }
    state.broken = position.spadesBroken;
    for (const trick_rules::TrickCard& card : position.trick) {
      const int index = ParseCard(card.card);
      if (index < 0 || (seen & Bit(index)) != 0 || !cards::IsSeat(card.seat))
        return false;
      seen |= Bit(index);
      state.hands[static_cast<std::size_t>(card.seat)] |= Bit(index);
      state.turn = card.seat;
      Play(state, index, /*resolve=*/false);
    }
    if (!position.trick.empty() && state.turn != position.turn)
      return false;
    state.turn = position.turn;
    // Every seat yet to play this trick holds one card more than those that have played.
    const int left = Count(state.hands[static_cast<std::size_t>(state.turn)]);
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      bool playedThisTrick = false;
      for (const trick_rules::TrickCard& card : position.trick)
        playedThisTrick = playedThisTrick || card.seat == seat;
      const int expected = playedThisTrick ? left - 1 : left;
      if (Count(state.hands[static_cast<std::size_t>(seat)]) != expected)
        return false;
    }
    return true;
  }

  // Whether the claimant's side takes every remaining trick from `state`.
  Outcome Search(const State& state) {
    if (++nodes_ > budget_)
      return kOut;
    Mask key = 0;
    if (state.played == 0) {
      const Mask remaining = state.hands[0] | state.hands[1] | state.hands[2] | state.hands[3];
      if (remaining == 0)
        return kHold;
      key = remaining | (Mask(state.turn) << 52) | (Mask(state.broken ? 1 : 0) << 54);
      const auto known = memo_.find(key);
      if (known != memo_.end())
        return known->second ? kHold : kFail;
    }
    const bool mine = state.turn == claimant_;
    Outcome result = mine ? kFail : kHold;
    for (int index : Candidates(state)) {
      State next = state;
      const Outcome outcome = Play(next, index, /*resolve=*/true) ? Search(next) : kFail;
      if (outcome == kOut)
        return kOut;
      if (mine && outcome == kHold) {
        result = kHold;
        break;
      }
      if (!mine && outcome == kFail) {
        result = kFail;
        break;
      }
    }
    if (state.played == 0)
      memo_[key] = result == kHold;
    return result;
  }

  // The cards the seat to play may throw, one of each run of cards that no card still in
  // play separates: holding 9 and 10 with the jack gone, either gives the same play. A
  // card on the table does separate (it may be the one to beat).
  std::vector<int> Candidates(const State& state) const {
    const Mask hand = state.hands[static_cast<std::size_t>(state.turn)];
    unsigned held = 0;
    for (int suit = 0; suit < cards::kSuits; ++suit) {
      if ((hand & SuitMask(suit)) != 0)
        held |= 1u << suit;
    }
    const unsigned permitted =
        trick_rules::PermittedSuitSet(held, state.played == 0, state.led, state.broken);
    const Mask live =
        state.hands[0] | state.hands[1] | state.hands[2] | state.hands[3] | state.onTable;
    std::vector<int> out;
    for (int suit = 0; suit < cards::kSuits; ++suit) {
      if ((permitted & (1u << suit)) == 0)
        continue;
      bool runOpen = false;
      // High cards first: they settle most positions in the fewest nodes.
      for (int rank = kRanks; rank >= 1; --rank) {
        const Mask bit = Bit(IndexOf(suit, rank));
        if ((hand & bit) != 0) {
          if (!runOpen)
            out.push_back(IndexOf(suit, rank));
          runOpen = true;
        } else if ((live & bit) != 0) {
          runOpen = false;
        }
      }
    }
    return out;
  }

  // Throws card `index` for the seat to play. With `resolve`, a fourth card settles the
  // trick: false when the trick goes to the other side.
  bool Play(State& state, int index, bool resolve) const {
    const int seat = state.turn;
    const int suit = index / kRanks;
    const int rank = index % kRanks + 1;
    state.hands[static_cast<std::size_t>(seat)] &= ~Bit(index);
    state.onTable |= Bit(index);
    const bool lead = state.played == 0;
    if (trick_rules::BreaksSpades(suit, lead, state.led, state.broken))
      state.broken = true;
    if (lead) {
      state.led = suit;
      state.highest = rank;
      state.best = seat;
    } else if (trick_rules::TakesLead(suit, rank, state.led, state.trumped, state.highest)) {
      if (suit == trick_rules::kSpadeIndex && state.led != trick_rules::kSpadeIndex)
        state.trumped = true;
      state.highest = rank;
      state.best = seat;
    }
    ++state.played;
    state.turn = turn_order::NextInCycle(cycle_, seat);
    if (!resolve || state.played < cards::kSeats)
      return true;
    const bool ours = partnership_ ? (state.best % 2) == (claimant_ % 2) : state.best == claimant_;
    state.turn = state.best;
    state.onTable = 0;
    state.led = -1;
    state.trumped = false;
    state.highest = 0;
    state.best = -1;
    state.played = 0;
    return ours;
  }

 private:
  static int Count(Mask mask) { return __builtin_popcountll(mask); }

  std::array<int, 4> cycle_;
  int claimant_;
  bool partnership_;
  std::size_t budget_;
  std::size_t nodes_ = 0;
  std::unordered_map<Mask, bool> memo_;
};

int RemainingTricks(const ClaimPosition& position) {
  std::size_t cardsLeft = position.trick.size();
  for (const auto& hand : position.hands)
    cardsLeft += hand.size();
  return static_cast<int>(cardsLeft / cards::kSeats);
}

}  // namespace

ClaimCheck CheckClaim(const ClaimPosition& position, int claimant, std::size_t nodeBudget) {
  ClaimCheck check;
  Solver solver(position, claimant, nodeBudget);
  State state;
  if (!solver.Load(position, state))
    return check;
  check.tricks = RemainingTricks(position);
  if (check.tricks == 0)
    return check;  // nothing left to claim
  const Outcome outcome = solver.Search(state);
  check.nodes = solver.nodes();
  check.verdict = outcome == kHold   ? Verdict::kHolds
                  : outcome == kFail ? Verdict::kFails
                                     : Verdict::kUndecided;
  return check;
}

std::optional<std::string> ClaimingCard(const ClaimPosition& position, int claimant,
                                        std::size_t nodeBudget) {
  if (position.turn != claimant)
    return std::nullopt;
  Solver solver(position, claimant, nodeBudget);
  State state;
  if (!solver.Load(position, state))
    return std::nullopt;
  for (int index : solver.Candidates(state)) {
    State next = state;
    if (solver.Play(next, index, /*resolve=*/true) && solver.Search(next) == kHold)
      return NameOf(index);
  }
  return std::nullopt;
}

}  // namespace claim
