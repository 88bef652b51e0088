#include "bots/suit_lists.h"

#include <algorithm>

#include "engine/log.h"
#include "match/card.h"

namespace bots {

const std::vector<std::string>& SuitLists::Of(std::string_view suit) const {
  static const std::vector<std::string> kNone;
  if (suit == "H")
    return heartsList;
  if (suit == "S")
    return spadesList;
  if (suit == "C")
    return clubsList;
  if (suit == "D")
    return diamondsList;
  return kNone;
}

void SortByRank(std::vector<std::string>& names) {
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
    const std::string suit = cards::Suit(card);
    if (suit == "H")
      suits.heartsList.push_back(card);
    else if (suit == "S")
      suits.spadesList.push_back(card);
    else if (suit == "C")
      suits.clubsList.push_back(card);
    else
      suits.diamondsList.push_back(card);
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
