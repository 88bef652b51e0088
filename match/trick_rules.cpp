#include "match/trick_rules.h"

#include <algorithm>

#include "engine/log.h"
#include "match/card.h"

namespace trick_rules {

namespace {

// The permitted suits come out in the order the hand layout reads them.
constexpr std::string_view kHearts = "H";
constexpr std::string_view kDiamonds = "D";
constexpr std::string_view kClubs = "C";

bool HoldsSpade(const std::vector<TrickCard>& trickCards) {
  return std::any_of(trickCards.begin(), trickCards.end(),
                     [](const TrickCard& played) { return cards::IsSpade(played.card); });
}

// The led suit as the refusal line names it.
std::string_view SuitWord(std::string_view suit) {
  if (suit == "H")
    return "hearts";
  if (suit == "D")
    return "diamonds";
  if (suit == "C")
    return "clubs";
  if (suit == "S")
    return "spades";
  return "the led suit";
}

}  // namespace

unsigned PermittedSuitSet(unsigned heldSuits, bool lead, int ledSuit, bool spadesBroken,
                          SpadeLead spadeLead) {
  constexpr unsigned kAll = (1u << cards::kSuits) - 1;
  constexpr unsigned kSpadeBit = 1u << kSpadeIndex;
  if (!lead) {
    if (ledSuit >= 0 && ledSuit < cards::kSuits && (heldSuits & (1u << ledSuit)) != 0)
      return 1u << ledSuit;
    return kAll;
  }
  if (spadesBroken || spadeLead == SpadeLead::kAnyTime)
    return kAll;
  const bool sideCardLeft = (heldSuits & ~kSpadeBit & kAll) != 0;
  if (!sideCardLeft)
    return kAll;
  return kAll & ~kSpadeBit;
}

std::vector<std::string> PermittedSuits(const std::vector<std::string>& hand, int playCount,
                                        std::string_view chosenSuit, bool spadesBroken,
                                        SpadeLead spadeLead) {
  unsigned held = 0;
  for (const std::string& card : hand) {
    const int suit = cards::SuitIndex(cards::Suit(card));
    if (suit >= 0)
      held |= 1u << suit;
  }
  const unsigned permitted =
      PermittedSuitSet(held, playCount == 0, cards::SuitIndex(chosenSuit), spadesBroken, spadeLead);
  std::vector<std::string> suits;
  for (std::string_view suit : {kHearts, kDiamonds, kClubs, cards::kSpades}) {
    if ((permitted & (1u << cards::SuitIndex(suit))) != 0)
      suits.emplace_back(suit);
  }
  return suits;
}

bool SpadesTurnResult(const Trick& trick) {
  if (trick.chosenSuit == cards::kSpades)
    return false;
  return HoldsSpade(trick.cards);
}

void SetSuit(Trick& trick, std::string_view cardName) {
  if (trick.chosenSuit.empty())
    trick.chosenSuit = cards::Suit(cardName);
}

// Example: hearts are led and the best rank is 9. A spade of rank 2 is the first trump, takes the
// lead and sets the best to 2. A heart of rank 12 then loses although 12 is above 2; only a spade
// above 2 can win.
bool TakesLead(int suit, int rank, int ledSuit, bool trumped, int highest) {
  if (suit == ledSuit) {
    // Once the trick is trumped the led suit can no longer win.
    return (ledSuit == kSpadeIndex || !trumped) && rank > highest;
  }
  if (suit != kSpadeIndex)
    return false;  // a discard never wins
  // The first trump takes the lead, whatever the led suit's best was.
  return !trumped || rank > highest;
}

bool BreaksSpades(int suit, bool lead, int ledSuit, bool spadesBroken) {
  if (spadesBroken || suit != kSpadeIndex)
    return false;
  return lead || ledSuit != kSpadeIndex;
}

void SetHighestSuit(Trick& trick, std::string_view cardName, int seat) {
  const int suit = cards::SuitIndex(cards::Suit(cardName));
  if (suit < 0)
    return;
  // HoldsSpade is also true for a trick led in spades. TakesLead allows for that by still
  // comparing ranks when spades were led.
  if (TakesLead(suit, cards::Rank(cardName), cards::SuitIndex(trick.chosenSuit),
                HoldsSpade(trick.cards), trick.highest)) {
    trick.highest = cards::Rank(cardName);
    trick.highestPlayer = cards::SeatText(seat);
  }
}

bool RecordCard(Trick& trick, std::string_view cardName, int seat) {
  if (!cards::IsCard(cardName)) {
    Log::Write("trick: \"" + std::string(cardName) + "\" is not a card; not recorded");
    return false;
  }
  if (!cards::IsSeat(seat)) {
    Log::Write("trick: seat " + std::to_string(seat) + " does not exist; card not recorded");
    return false;
  }
  if (trick.playCount() >= cards::kSeats) {
    Log::Write("trick: already holds four cards; " + std::string(cardName) + " not recorded");
    return false;
  }
  // The led suit is set first, so that a lead counts as following its own suit. The append is
  // last: a first trump of rank 2 already in the list would make the trick look trumped and lose
  // to a led card of rank 9.
  SetSuit(trick, cardName);
  SetHighestSuit(trick, cardName, seat);
  trick.cards.push_back({std::string(cardName), seat});
  return true;
}

ThrowColouring CardColorChange(const Trick& trick, std::string_view cardName) {
  if (trick.IsLead())
    return ThrowColouring::kNone;
  const std::string suit = cards::Suit(cardName);
  const int rank = cards::Rank(cardName);
  // This comparison holds only for a card of the suit that can still win, because highest is a
  // spade rank once the trick is trumped. The branches below sort out the other cards first.
  const auto againstBest = [&] {
    return rank > trick.highest ? ThrowColouring::kTakesLead : ThrowColouring::kFadeToGrey;
  };

  if (suit != trick.chosenSuit) {
    if (suit != cards::kSpades)
      return ThrowColouring::kGreyAtOnce;
    if (!SpadesTurnResult(trick))
      return ThrowColouring::kTakesLead;
    return againstBest();
  }
  if (trick.chosenSuit != cards::kSpades && SpadesTurnResult(trick))
    return ThrowColouring::kFadeToGrey;
  return againstBest();
}

bool ThrowBreaksSpades(const Trick& trick, bool spadesBroken) {
  if (trick.cards.empty())
    return false;
  return BreaksSpades(cards::SuitIndex(cards::Suit(trick.cards.back().card)),
                      trick.cards.size() == 1, cards::SuitIndex(trick.chosenSuit), spadesBroken);
}

std::optional<TrickWinner> PickWinnerCard(const Trick& trick) {
  // The suit must fit the rank kept in highest: with highest 9, a heart trick looks for H09, and a
  // trumped one for the spade of rank 9.
  const std::string suit = SpadesTurnResult(trick) ? std::string(cards::kSpades) : trick.chosenSuit;
  const std::string winnerCard = cards::CardName(suit, trick.highest);
  const auto found =
      std::find_if(trick.cards.begin(), trick.cards.end(),
                   [&](const TrickCard& played) { return played.card == winnerCard; });
  const std::optional<int> seat = cards::SeatFromText(trick.highestPlayer);
  if (found == trick.cards.end() || !seat) {
    Log::Write("trick: no winner found for \"" + winnerCard + "\" held by seat \"" +
               trick.highestPlayer + "\"");
    return std::nullopt;
  }
  TrickWinner winner;
  winner.lastWinner = trick.highestPlayer;
  winner.seat = *seat;
  winner.winnerCard = winnerCard;
  winner.cardIndex = static_cast<std::size_t>(found - trick.cards.begin());
  return winner;
}

std::string RefusalReason(const std::vector<std::string>& hand, int playCount,
                          std::string_view chosenSuit, bool spadesBroken, std::string_view card,
                          SpadeLead spadeLead) {
  const std::string suit = cards::Suit(card);
  const std::vector<std::string> permitted =
      PermittedSuits(hand, playCount, chosenSuit, spadesBroken, spadeLead);
  if (suit.empty() || std::find(permitted.begin(), permitted.end(), suit) != permitted.end())
    return {};
  if (playCount > 0)
    return "Follow suit: " + std::string(SuitWord(chosenSuit));
  if (suit == "S" && !spadesBroken)
    return "Spades are not broken yet";
  return {};
}

}  // namespace trick_rules
