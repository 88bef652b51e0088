/*
 * Makes the deck and deals four hands from it, steering the user's hand in some deals. DealRound
 * runs the steps: shuffle the deck, choose a pattern, shuffle the groups, draw the counts, fill
 * the user's hand, then the bots'. Each step draws from the same Random, so changing their order
 * changes the deal a given random sequence produces.
 */
#include "match/deal_rules.h"

#include <algorithm>

#include "engine/log.h"
#include "match/card.h"

namespace deal_rules {

CardList GenerateDeck() {
  CardList deck;
  deck.reserve(cards::kDeckSize);
  for (std::string_view suit : cards::kSuitLetters) {
    for (int rank = 1; rank <= cards::kRanks; ++rank)
      deck.push_back(cards::CardName(suit, rank));
  }
  return deck;
}

CardList SpadesGroup() {
  CardList list;
  for (int rank = 1; rank <= cards::kRanks; ++rank)
    list.push_back(cards::CardName(cards::kSpades, rank));
  return list;
}

CardList AceGroup() {
  return {"H13", "D13", "C13"};
}

CardList RoyalGroup() {
  return {"H10", "H11", "H12", "D10", "D11", "D12", "C10", "C11", "C12"};
}

int ChoosePattern(std::vector<int>& pickList, Random& random) {
  std::vector<int> candidates;
  for (int pattern = 1; pattern <= 4; ++pattern) {
    if (std::find(pickList.begin(), pickList.end(), pattern) == pickList.end())
      candidates.push_back(pattern);
  }
  // Example of a cycle: an empty list may draw 3, then {3} draws from 1, 2 and 4, say 1, and {3,
  // 1} is cleared and gives the plain deal without a random draw.
  if (pickList.size() >= 2) {
    pickList.clear();
    return kPlainDeal;
  }
  // At most one pattern is used up at this point, so at least three candidates remain and the
  // range is never empty.
  const int chosen =
      candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  pickList.push_back(chosen);
  return chosen;
}

SteerCounts DrawCounts(int pattern, Random& random) {
  SteerCounts counts;
  switch (pattern) {
    case 1:
      // Range leaves out its upper bound, so this is 5 or 6 spades. The largest total here is 6 +
      // 2 + 3 = 11, below the 13 of a hand; the other patterns reach at most 9, 5 and 4.
      counts.spades = random.Range(5, 7);
      counts.aces = random.Range(1, 3);
      counts.royals = random.Range(2, 4);
      break;
    case 2:
      counts.spades = random.Range(1, 3);
      counts.aces = random.Range(2, 4);
      counts.royals = random.Range(3, 5);
      break;
    case 3:
      counts.spades = 1;
      counts.aces = random.Range(1, 3);
      counts.royals = random.Range(1, 3);
      break;
    case 4:
      counts.spades = 1;
      counts.aces = 1;
      counts.royals = random.Range(1, 3);
      break;
    default:
      break;
  }
  return counts;
}

void PickChosenCards(CardList& chosenList, int chosenCount, CardList& hand, CardList& deck) {
  for (int i = 0; i < chosenCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at >= chosenList.size()) {
      Log::Write("DealManager: " + std::to_string(chosenCount) + " cards asked of a list of " +
                 std::to_string(chosenList.size()) + "; the hand is dealt short");
      return;
    }
    // The name is copied because `chosenList` may be the deck itself, where the erase below would
    // shift another name into this place.
    const std::string name = chosenList[at];
    hand.push_back(name);
    const auto it = std::find(deck.begin(), deck.end(), name);
    if (it != deck.end())
      deck.erase(it);
  }
}

Deal DealRound(SteerState& state, Random& random) {
  Deal deal;
  deal.deck = GenerateDeck();
  Shuffle(deal.deck, random);

  deal.pattern = ChoosePattern(state.pickList, random);
  Shuffle(state.spadesList, random);
  Shuffle(state.aceList, random);
  Shuffle(state.royalList, random);
  CardList& hand = deal.hands[0];
  if (deal.pattern != kPlainDeal) {
    const SteerCounts counts = DrawCounts(deal.pattern, random);
    PickChosenCards(state.spadesList, counts.spades, hand, deal.deck);
    PickChosenCards(state.aceList, counts.aces, hand, deal.deck);
    PickChosenCards(state.royalList, counts.royals, hand, deal.deck);
    // The steered cards have already left the deck, so the fill cannot repeat them. Counts of 5, 1
    // and 2 leave 13 - 8 = 5 cards to take, and these may include more spades, aces or royals.
    PickChosenCards(deal.deck, cards::kHandSize - counts.Total(), hand, deal.deck);
  } else {
    PickChosenCards(deal.deck, cards::kHandSize, hand, deal.deck);
  }

  for (int seat = 1; seat < cards::kSeats; ++seat) {
    CardList& bot = deal.hands[static_cast<std::size_t>(seat)];
    // The user's 13 cards leave 39, exactly three hands, so the deck ends empty.
    for (int i = 0; i < cards::kHandSize && !deal.deck.empty(); ++i) {
      bot.push_back(deal.deck.front());
      deal.deck.erase(deal.deck.begin());
    }
  }
  return deal;
}

}  // namespace deal_rules
