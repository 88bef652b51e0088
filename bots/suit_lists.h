#pragma once

#include <string>
#include <string_view>
#include <vector>

// A computer seat's hand split by suit, the view both the regular and the Nil card choice
// start from. Rebuilt from the hand at every decision; nothing is kept between turns.
namespace bots {

struct SuitLists {
  // Each list holds card names sorted by rank, lowest first.
  std::vector<std::string> heartsList;
  std::vector<std::string> spadesList;
  std::vector<std::string> clubsList;
  std::vector<std::string> diamondsList;

  // The list of a suit letter; an empty list for anything that is not a suit.
  const std::vector<std::string>& Of(std::string_view suit) const;
  bool HoldsSideCard() const {
    return !heartsList.empty() || !clubsList.empty() || !diamondsList.empty();
  }
};

// Splits `cardList` by suit, each list sorted lowest first. A name that is not a card is
// logged and left out, so no rule ever plays it.
SuitLists DivideSuitsForBot(const std::vector<std::string>& cardList);

// Sorts card names by rank, lowest first, keeping the given order for equal ranks.
void SortByRank(std::vector<std::string>& names);

// The lowest heart, club and diamond held, in that order, sorted by rank with that order
// kept for equal ranks.
std::vector<std::string> LowestSideCards(const SuitLists& suits);

// The cheapest card to give away: the lowest side card (hearts before clubs before
// diamonds on equal ranks), or the lowest spade when only spades are left. Empty, and
// logged, for an empty hand.
std::string PickSuitableLowest(const SuitLists& suits);

}  // namespace bots
