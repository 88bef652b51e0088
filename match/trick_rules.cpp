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

bool HoldsSuit(const std::vector<std::string>& hand, std::string_view suit) {
  return std::any_of(hand.begin(), hand.end(),
                     [suit](const std::string& card) { return cards::Suit(card) == suit; });
}

std::vector<std::string> AllSuits() {
  return {std::string(kHearts), std::string(kDiamonds), std::string(kClubs),
          std::string(cards::kSpades)};
}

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

std::vector<std::string> PermittedSuits(const std::vector<std::string>& hand, int playCount,
                                        std::string_view chosenSuit, bool spadesBroken) {
  if (playCount != 0) {
    if (cards::SuitIndex(chosenSuit) >= 0 && HoldsSuit(hand, chosenSuit))
      return {std::string(chosenSuit)};
    return AllSuits();
  }
  if (spadesBroken)
    return AllSuits();
  const bool sideCardLeft =
      HoldsSuit(hand, kHearts) || HoldsSuit(hand, kDiamonds) || HoldsSuit(hand, kClubs);
  if (!sideCardLeft)
    return AllSuits();
  return {std::string(kHearts), std::string(kDiamonds), std::string(kClubs)};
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

void SetHighestSuit(Trick& trick, std::string_view cardName, int seat) {
  const std::string suit = cards::Suit(cardName);
  const int rank = cards::Rank(cardName);
  const auto takeLead = [&] {
    trick.highest = rank;
    trick.highestPlayer = cards::SeatText(seat);
  };

  if (suit == trick.chosenSuit) {
    if (trick.chosenSuit == cards::kSpades) {
      if (rank > trick.highest)
        takeLead();
    } else if (HoldsSpade(trick.cards)) {
      // The trick is trumped: the led suit can no longer win.
    } else if (rank > trick.highest) {
      takeLead();
    }
    return;
  }
  if (suit != cards::kSpades)
    return;  // a discard never wins
  if (!HoldsSpade(trick.cards)) {
    takeLead();  // the first trump takes the lead, whatever the led suit's best was
  } else if (rank > trick.highest) {
    takeLead();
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
  if (spadesBroken || trick.cards.empty())
    return false;
  if (trick.cards.size() > 1)
    return SpadesTurnResult(trick);
  return cards::IsSpade(trick.cards.front().card);
}

std::optional<TrickWinner> PickWinnerCard(const Trick& trick) {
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
                          std::string_view chosenSuit, bool spadesBroken, std::string_view card) {
  const std::string suit = cards::Suit(card);
  const std::vector<std::string> permitted =
      PermittedSuits(hand, playCount, chosenSuit, spadesBroken);
  if (suit.empty() || std::find(permitted.begin(), permitted.end(), suit) != permitted.end())
    return {};
  if (playCount > 0)
    return "Follow suit: " + std::string(SuitWord(chosenSuit));
  if (suit == "S" && !spadesBroken)
    return "Spades are not broken yet";
  return {};
}

}  // namespace trick_rules
