/*
 * Turns a flat hand of card names into four rank-sorted suit lists and picks the cheapest card to
 * discard from them. DivideSuitsForBot builds the lists; LowestSideCards and PickSuitableLowest
 * then read only the front of each list, so they depend on that sorting. Nothing is remembered
 * between calls.
 */
#include "bots/suit_lists.h"

#include <algorithm>
#include <array>

#include "engine/log.h"
#include "match/card.h"

namespace bots {

namespace {

// The lists in the card model's suit order.
constexpr std::array<std::vector<std::string> SuitLists::*, cards::kSuits> kLists = {
    &SuitLists::clubsList, &SuitLists::diamondsList, &SuitLists::heartsList,
    &SuitLists::spadesList};

}  // namespace

// The fallback list is static because a reference is returned: it has to outlive the call when
// SuitIndex gives a negative index.
const std::vector<std::string>& SuitLists::Of(std::string_view suit) const {
  static const std::vector<std::string> kNone;
  const int index = cards::SuitIndex(suit);
  return index < 0 ? kNone : this->*kLists[static_cast<std::size_t>(index)];
}

void SortByRank(std::vector<std::string>& names) {
  // The sort must be stable, because LowestSideCards settles equal ranks by the order in which it
  // pushed the cards: a heart and a club of the same rank leave the heart in front.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return cards::Rank(a) < cards::Rank(b);
  });
}

SuitLists DivideSuitsForBot(const std::vector<std::string>& cardList) {
  SuitLists suits;
  for (const std::string& card : cardList) {
    if (!cards::IsCard(card)) {
      Log::Write("bots: \"" + card + "\" in a bot hand is not a card; ignored");
      continue;
    }
    // A card's suit is always one of the four.
    const int index = cards::SuitIndex(cards::Suit(card));
    (suits.*kLists[static_cast<std::size_t>(index)]).push_back(card);
  }
  SortByRank(suits.heartsList);
  SortByRank(suits.spadesList);
  SortByRank(suits.clubsList);
  SortByRank(suits.diamondsList);
  return suits;
}

std::vector<std::string> LowestSideCards(const SuitLists& suits) {
  std::vector<std::string> lowest;
  for (const auto* list : {&suits.heartsList, &suits.clubsList, &suits.diamondsList}) {
    if (!list->empty())
      lowest.push_back(list->front());
  }
  SortByRank(lowest);
  return lowest;
}

std::string PickSuitableLowest(const SuitLists& suits) {
  const std::vector<std::string> lowest = LowestSideCards(suits);
  if (!lowest.empty())
    return lowest.front();
  if (!suits.spadesList.empty())
    return suits.spadesList.front();
  Log::Write("bots: no card left to give away");
  return {};
}

}  // namespace bots
