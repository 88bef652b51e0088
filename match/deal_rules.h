#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"

// The deck and the steered deal as plain rules on plain lists, so they run without a
// table. DealManager keeps the state between deals and hands the results to the table.
namespace deal_rules {

using CardList = std::vector<std::string>;

inline constexpr int kPlainDeal = 5;

// The 52 names, clubs, diamonds, hearts, spades, each from "01" to "13".
CardList GenerateDeck();

// Fisher-Yates from the back: while n > 1, k = random index below n, n = n - 1, swap the
// elements at k and n. A list of 0 or 1 elements draws nothing.
template <class T>
void Shuffle(std::vector<T>& list, Random& random) {
  std::size_t n = list.size();
  while (n > 1) {
    const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
}

// The card groups the user's hand is steered with.
CardList SpadesGroup();  // S01 .. S13
CardList AceGroup();     // H13, D13, C13
CardList RoyalGroup();   // jack, queen and king of hearts, diamonds, clubs

// The pattern of the next deal. Deals run in cycles of three: a steered pattern from 1 to
// 4, another steered one from the three left, then a plain deal (5), which restarts the
// cycle. `pickList` holds the patterns used so far in the cycle.
int ChoosePattern(std::vector<int>& pickList, Random& random);

// The least number of spades, aces and royals a steered pattern gives the user, drawn in
// that order. A pattern outside 1..4 steers nothing.
struct SteerCounts {
  int spades = 0;
  int aces = 0;
  int royals = 0;
  int Total() const { return spades + aces + royals; }
};
SteerCounts DrawCounts(int pattern, Random& random);

// Moves `chosenCount` names into `hand`: the i-th is read at position i of `chosenList`
// as it stands at that moment, and that name is then removed from `deck`. When
// `chosenList` is the deck itself each removal closes the gap, so the names taken are
// those at positions 0, 2, 4, ... of the deck before the call. Stops (logged) when the
// list runs short.
void PickChosenCards(CardList& chosenList, int chosenCount, CardList& hand, CardList& deck);

// What a deal keeps from one deal to the next for as long as the table lives.
struct SteerState {
  CardList spadesList = SpadesGroup();
  CardList aceList = AceGroup();
  CardList royalList = RoyalGroup();
  std::vector<int> pickList;
};

struct Deal {
  int pattern = kPlainDeal;
  std::array<CardList, 4> hands;  // seat order, each in the order the seat received it
  CardList deck;                  // what is left: empty once the deal is complete
};

// The whole deal on a fresh shuffled deck: the user's steered hand, then thirteen
// consecutive cards each for seats B, C and D.
Deal DealRound(SteerState& state, Random& random);

}  // namespace deal_rules
