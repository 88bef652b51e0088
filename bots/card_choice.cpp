#include "bots/card_choice.h"

#include <array>
#include <cstddef>

#include "bots/nil_play.h"
#include "engine/log.h"
#include "match/card.h"
#include "match/deal_rules.h"

namespace bots {

namespace {

constexpr std::string_view kCompetitive = "competative";
constexpr std::string_view kTeam = "team";

// Chances out of 100. The spade lead and third hand's duck play at both difficulties; the
// other three are the relaxed opponents' slips.
constexpr int kPercent = 100;
constexpr int kSpadeLeadChance = 50;      // a master spade is led half the time
constexpr int kPartnerSeenChance = 25;    // B and D notice their partner's winning card
constexpr int kNilAttackChance = 25;      // B and D let a Nil bidder's card stand
constexpr int kThirdHandDuckChance = 55;  // third hand ducks under a partner's jack or queen
constexpr int kMasterCardChance = 65;     // B and D cash a master card when following

// Third hand ducks only under a partner's jack or better, always under a king or an ace.
constexpr int kJack = 10;
constexpr int kKing = 12;
constexpr int kAce = 13;
// With this many cards of a side suit or fewer in the other hands, one seat is likely void.
constexpr int kThinSuit = 3;

constexpr int kSeatB = 1;
constexpr int kSeatC = 2;
constexpr int kSeatD = 3;

// The lists in the card model's suit order.
constexpr std::array<std::vector<int> UnplayedRanks::*, cards::kSuits> kRankLists = {
    &UnplayedRanks::clubsThrown, &UnplayedRanks::diamondsThrown, &UnplayedRanks::heartsThrown,
    &UnplayedRanks::spadesThrown};

std::vector<int>* RanksOf(UnplayedRanks& unplayed, std::string_view suit) {
  const int index = cards::SuitIndex(suit);
  return index < 0 ? nullptr : &(unplayed.*kRankLists[static_cast<std::size_t>(index)]);
}

bool IsCompetitive(std::string_view gameDiff) {
  return gameDiff == kCompetitive;
}

// Ranks of `held` are searched from just above `highest` up to the ace.
std::string LowestAbove(const std::vector<std::string>& held, int highest) {
  if (held.empty())
    return {};
  if (highest < kAce) {
    for (const std::string& card : held) {
      if (cards::Rank(card) > highest)
        return card;
    }
  }
  return held.front();
}

bool NilWithoutTrick(const BotPosition& position, int seat) {
  const auto index = static_cast<std::size_t>(seat);
  return position.bids[index] == 0 && position.points[index] == 0 &&
         position.trick.highestPlayer == cards::SeatText(seat);
}

// A card drawn uniformly from the hand; names that are not cards are never drawn.
std::string RandomCard(const std::vector<std::string>& cardList, Random& random) {
  std::vector<std::string> playable;
  for (const std::string& card : cardList) {
    if (cards::IsCard(card))
      playable.push_back(card);
  }
  if (playable.empty())
    return {};
  const int index = random.Range(0, static_cast<int>(playable.size()));
  return playable[static_cast<std::size_t>(index)];
}

// One regular decision: the hand, the unplayed ranks and the draw `r` the decision
// starts with.
class RegularDecision {
 public:
  RegularDecision(const BotPosition& position, Random& random)
      : position_(position), trick_(position.trick), random_(random) {}

  std::string Choose() {
    suits_ = DivideSuitsForBot(position_.cardList);
    if (suits_.spadesList.empty() && !suits_.HoldsSideCard()) {
      Log::Write("bots: seat " + std::to_string(position_.seat) + " has no card to play");
      return {};
    }
    r_ = random_.Range(0, kPercent);
    unplayed_ = DivideThrownCards(position_.thrownCardRecords);

    const std::string& led = trick_.chosenSuit;
    if (led.empty())
      return Lead();
    const std::vector<std::string>& ledList = suits_.Of(led);
    if (ledList.empty())
      return Void();
    if (led != cards::kSpades && trick_rules::SpadesTurnResult(trick_))
      return ledList.front();  // trumped: nothing of the led suit can win
    return Follow(ledList);
  }

 private:
  std::size_t TrickSize() const { return trick_.cards.size(); }

  bool HighCard(const std::string& card) const { return HighCardCheck(card, suits_, unplayed_); }

  std::string Lead() {
    const auto& spades = suits_.spadesList;
    if (position_.spadesBroken && !spades.empty() && HighCard(spades.back()) &&
        r_ < kSpadeLeadChance) {
      return spades.back();
    }
    // The side suits in a random order, shuffled as the deal shuffles its deck.
    std::vector<const std::vector<std::string>*> order = {&suits_.heartsList, &suits_.clubsList,
                                                          &suits_.diamondsList};
    deal_rules::Shuffle(order, random_);
    for (const auto* list : order) {
      if (!list->empty() && HighCard(list->back()))
        return list->back();
    }
    for (const auto* list : order) {
      if (!list->empty())
        return list->front();
    }
    return RandomCard(position_.cardList, random_);  // only spades left
  }

  // Following with cards of the led suit, the trick not trumped.
  std::string Follow(const std::vector<std::string>& held) {
    if (TrickSize() == 2 && CheckPartnerActionB(position_, random_))
      return held.front();
    if (TrickSize() == 3) {
      if (CheckPartnerAction(position_, random_))
        return held.front();
      return LastPlayPick(suits_, trick_.chosenSuit, trick_.highest);
    }
    const std::string& best = held.back();
    if (cards::Rank(best) > trick_.highest && HighCard(best) &&
        (CheckGameDiff(kMasterCardChance, position_.gameDiff, random_) ||
         position_.seat == kSeatC)) {
      return best;
    }
    return held.front();
  }

  std::string Void() {
    const auto& spades = suits_.spadesList;
    if (trick_.chosenSuit == cards::kSpades || spades.empty())
      return PickSuitableLowest(suits_);
    if (trick_rules::SpadesTurnResult(trick_)) {
      if (TrickSize() == 2 && CheckPartnerActionB(position_, random_))
        return PickSuitableLowest(suits_);
      if (TrickSize() == 3) {
        if (CheckPartnerAction(position_, random_))
          return PickSuitableLowest(suits_);
        return LastPlayPickSpades(suits_, trick_.highest);
      }
      if (trick_.highest >= cards::Rank(spades.back())) {
        // It cannot overtrump: give the cheapest card away.
        if (!suits_.HoldsSideCard())
          return RandomCard(position_.cardList, random_);
        return PickSuitableLowest(suits_);
      }
      return spades.back();
    }
    if (TrickSize() == 2 && CheckPartnerActionB(position_, random_))
      return PickSuitableLowest(suits_);
    if (TrickSize() == 3 && CheckPartnerAction(position_, random_))
      return PickSuitableLowest(suits_);
    return spades.front();
  }

  const BotPosition& position_;
  const trick_rules::Trick& trick_;
  Random& random_;
  SuitLists suits_;
  UnplayedRanks unplayed_;
  int r_ = 0;
};

}  // namespace

const std::vector<int>& UnplayedRanks::Of(std::string_view suit) const {
  static const std::vector<int> kNone;
  const int index = cards::SuitIndex(suit);
  return index < 0 ? kNone : this->*kRankLists[static_cast<std::size_t>(index)];
}

UnplayedRanks DivideThrownCards(const std::vector<std::string>& thrownCardRecords) {
  // Marked first, then listed: the same lists as erasing each record, without the erasing.
  std::array<std::array<bool, cards::kRanks + 1>, cards::kSuits> seen{};
  for (const std::string& card : thrownCardRecords) {
    if (!cards::IsCard(card))
      continue;
    const int suit = cards::SuitIndex(std::string_view(card).substr(0, 1));
    seen[static_cast<std::size_t>(suit)][static_cast<std::size_t>(cards::Rank(card))] = true;
  }
  UnplayedRanks unplayed;
  for (std::string_view suit : cards::kSuitLetters) {
    std::vector<int>* list = RanksOf(unplayed, suit);
    const auto& marks = seen[static_cast<std::size_t>(cards::SuitIndex(suit))];
    list->reserve(cards::kRanks);
    for (int rank = 1; rank <= cards::kRanks; ++rank) {
      if (!marks[static_cast<std::size_t>(rank)])
        list->push_back(rank);
    }
  }
  return unplayed;
}

bool HighCardCheck(std::string_view card, const SuitLists& suits, const UnplayedRanks& unplayed) {
  const std::string suit = cards::Suit(card);
  const std::vector<int>& ranks = unplayed.Of(suit);
  if (suit != cards::kSpades) {
    const int elsewhere = static_cast<int>(ranks.size()) - static_cast<int>(suits.Of(suit).size());
    if (elsewhere <= kThinSuit)
      return false;
  }
  return ranks.empty() || cards::Rank(card) >= ranks.back();
}

std::string LastPlayPick(const SuitLists& suits, std::string_view chosenSuit, int highest) {
  return LowestAbove(suits.Of(chosenSuit), highest);
}

std::string LastPlayPickSpades(const SuitLists& suits, int highest) {
  return LowestAbove(suits.spadesList, highest);
}

bool CheckGameDiff(int chosenChance, std::string_view gameDiff, Random& random) {
  if (IsCompetitive(gameDiff))
    return true;
  return random.Range(0, kPercent) < chosenChance;
}

bool CheckPartnership(const BotPosition& position, Random& random) {
  const std::string& best = position.trick.highestPlayer;
  switch (position.seat) {
    case kSeatC:
      return best == "0";
    case kSeatD:
      return best == "1" && CheckGameDiff(kPartnerSeenChance, position.gameDiff, random);
    case kSeatB:
      return best == "3" && CheckGameDiff(kPartnerSeenChance, position.gameDiff, random);
    default:
      return false;
  }
}

bool CheckPartnerNil(const BotPosition& position) {
  switch (position.seat) {
    case kSeatB:
      return position.bids[kSeatD] != 0;
    case kSeatC:
      return position.bids[cards::kUser] != 0;
    case kSeatD:
      return position.bids[kSeatB] != 0;
    default:
      return false;
  }
}

bool CheckOpponentNil(const BotPosition& position, Random& random) {
  switch (position.seat) {
    case kSeatB:
    case kSeatD:
      if (!IsCompetitive(position.gameDiff) && random.Range(0, kPercent) >= kNilAttackChance)
        return false;
      return NilWithoutTrick(position, cards::kUser) || NilWithoutTrick(position, kSeatC);
    case kSeatC:
      return NilWithoutTrick(position, kSeatB) || NilWithoutTrick(position, kSeatD);
    default:
      return false;
  }
}

bool CheckPartnerAction(const BotPosition& position, Random& random) {
  if (position.gameMode == kTeam && CheckPartnership(position, random) &&
      CheckPartnerNil(position)) {
    return true;
  }
  return CheckOpponentNil(position, random);
}

bool CheckPartnerActionB(const BotPosition& position, Random& random) {
  if (!CheckPartnership(position, random) || !CheckPartnerNil(position) ||
      position.trick.highest < kJack || position.gameMode != kTeam) {
    return false;
  }
  if (position.trick.highest == kKing || position.trick.highest == kAce)
    return true;
  return random.Range(0, kPercent) < kThirdHandDuckChance;
}

std::string BotCardPickingLogic(const BotPosition& position, Random& random) {
  return RegularDecision(position, random).Choose();
}

std::string PickBotCard(const BotPosition& position, Random& random) {
  if (position.seat < kSeatB || position.seat > kSeatD) {
    Log::Write("bots: seat " + std::to_string(position.seat) + " is not a computer seat");
    return {};
  }
  if (position.bids[static_cast<std::size_t>(position.seat)] == 0)
    return BotPlayNil(position);
  return BotCardPickingLogic(position, random);
}

}  // namespace bots
