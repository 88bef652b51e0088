/*
 * Picks the card for a bot that bid Nil, trying to lose the trick while shedding its highest
 * cards. BotPlayNil splits the hand by suit and either leads through PickSuitableLowest or follows
 * through PickChosenLowestNil. The helpers read lists sorted lowest first, so front() is the
 * lowest card and back() the highest.
 */
#include "bots/nil_play.h"

#include "bots/card_choice.h"
#include "engine/log.h"
#include "match/card.h"

namespace bots {

namespace {

bool IsSideSuit(std::string_view suit) {
  return suit == "H" || suit == "D" || suit == "C";
}

}  // namespace

std::string BotPlayNil(const BotPosition& position) {
  const SuitLists suits = DivideSuitsForBot(position.cardList);
  if (suits.spadesList.empty() && !suits.HoldsSideCard()) {
    Log::Write("bots: Nil seat " + std::to_string(position.seat) + " has no card to play");
    return {};
  }
  if (position.trick.chosenSuit.empty())
    return PickSuitableLowest(suits);
  return PickChosenLowestNil(suits, position.trick, position.trick.chosenSuit);
}

std::string PickChosenLowestNil(const SuitLists& suits, const trick_rules::Trick& trick,
                                std::string_view chosenType) {
  const bool trumped = trick_rules::SpadesTurnResult(trick);
  const auto& spades = suits.spadesList;
  if (IsSideSuit(chosenType)) {
    const auto& held = suits.Of(chosenType);
    // Once a spade is in the trick a side suit cannot win it, so the highest card held goes;
    // otherwise the throw tries to stay under the best rank.
    if (!held.empty())
      return trumped ? held.back() : PickHighestLow(held, trick.highest);
    // A spade is thrown only if it can stay under the one already winning. Failing that, a high
    // side card is shed.
    if (trumped && !spades.empty() && SpadesControlNil(spades, trick.highest))
      return PickHighestLow(spades, trick.highest);
    return PickHighestLeft({}, suits);
  }
  if (chosenType == cards::kSpades) {
    if (!spades.empty())
      return PickHighestLow(spades, trick.highest);
    // The highest of the lowest side cards: the cheapest way to shed a high card.
    const std::vector<std::string> lowest = LowestSideCards(suits);
    return lowest.empty() ? std::string() : lowest.back();
  }
  Log::Write("bots: led suit \"" + std::string(chosenType) + "\" is not a suit");
  return PickSuitableLowest(suits);
}

std::string PickHighestLow(const std::vector<std::string>& chosenList, int highest) {
  if (chosenList.empty())
    return {};
  // The list is sorted lowest first, so the last card under the winner is the one.
  std::string best;
  for (const std::string& card : chosenList) {
    if (cards::Rank(card) < highest)
      best = card;
  }
  // With ranks 3, 6 and 9 against a highest of 8 the loop ends on 6. Against 2 nothing fits under,
  // so the lowest, 3, is thrown.
  return best.empty() ? chosenList.front() : best;
}

std::string PickHighestLeft(std::vector<std::string> chosenList, const SuitLists& suits) {
  bool sideCard = false;
  for (const auto* list : {&suits.clubsList, &suits.heartsList, &suits.diamondsList}) {
    if (!list->empty()) {
      chosenList.push_back(list->back());
      sideCard = true;
    }
  }
  // With only spades left the lowest goes, and whatever chosenList held is ignored.
  if (!sideCard)
    return suits.spadesList.empty() ? std::string() : suits.spadesList.front();
  SortByRank(chosenList);
  return chosenList.back();
}

bool SpadesControlNil(const std::vector<std::string>& chosenList, int highest) {
  // The front card is the lowest, so this one comparison tells whether some spade stays under.
  return !chosenList.empty() && cards::Rank(chosenList.front()) < highest;
}

}  // namespace bots
