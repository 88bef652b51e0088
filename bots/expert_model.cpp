#include "bots/expert_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "bidding/bid_estimate.h"
#include "match/trick_rules.h"

namespace expert {

namespace {

constexpr int kSeven = 6;
constexpr int kTen = 9;
constexpr int kKing = 12;
constexpr int kAce = 13;
constexpr Mask kSideCards = SuitCards(0) | SuitCards(1) | SuitCards(2);
// A round that decides the match weighs this much more than its points (against an even
// match); the match's chance is read from the lead with a spread in parts of the target.
constexpr double kMatchWeight = 300;
// A solo seat's round is worth about half a partnership's points, and the match beside them
// weighs as much less: measured against three competitive bots, 150 kept the wins of 300
// and lost 1.5 points less a match.
constexpr double kSoloMatchWeight = 150;
constexpr double kLeadSpreadBase = 0.16;     // of the target
constexpr double kLeadSpreadPerRound = 0.1;  // of the target, for each round still to come
constexpr std::string_view kTeamMode = "team";
// Bags held are paid for in full when this many rounds or more are still to come.
constexpr double kBagRoundsToPay = 3;

// Cards of the set above `rank` in `suit`.
Mask Above(Mask set, int suit, int rank) {
  const Mask suitCards = set & SuitCards(suit);
  // Relies on a suit's ranks lying on consecutive rising bits. With rank 3 and the suit's first
  // bit at b, 2^(b+3) - 2^b sets bits b to b+2, which are ranks 1 to 3, so rank 4 and up remain.
  const Mask atOrBelow = (Bit(CardOf(suit, 1)) << rank) - Bit(CardOf(suit, 1));
  return suitCards & ~atOrBelow;
}

// The card of lowest rank in the set, side suits before spades on equal ranks.
int LowestRank(Mask set) {
  int best = kNoCard;
  for (int suit = 0; suit < cards::kSuits; ++suit) {
    const Mask inSuit = set & SuitCards(suit);
    if (inSuit == 0)
      continue;
    const int card = Lowest(inSuit);
    if (best == kNoCard || RankOf(card) < RankOf(best))
      best = card;
  }
  return best;
}

// Suits are walked from spades down and only a higher rank replaces the choice, so between the
// king of spades and a side king the spade is returned. An empty set gives kNoCard.
int HighestRank(Mask set) {
  int best = kNoCard;
  for (int suit = cards::kSuits - 1; suit >= 0; --suit) {
    const Mask inSuit = set & SuitCards(suit);
    if (inSuit == 0)
      continue;
    const int card = Highest(inSuit);
    if (best == kNoCard || RankOf(card) > RankOf(best))
      best = card;
  }
  return best;
}

// The cheapest card to give away: the lowest side card, a spade only when nothing else.
int LowestDiscard(Mask set) {
  const Mask side = set & kSideCards;
  return side != 0 ? LowestRank(side) : Lowest(set);
}

// The longest side suit's lowest card, a spade only when nothing else.
int LowFromLongSuit(Mask set) {
  int bestSuit = -1;
  for (int suit = 0; suit < kSpades; ++suit) {
    const int n = Count(set & SuitCards(suit));
    if (n > 0 && (bestSuit < 0 || n > Count(set & SuitCards(bestSuit))))
      bestSuit = suit;
  }
  return bestSuit >= 0 ? Lowest(set & SuitCards(bestSuit)) : Lowest(set);
}

bool HoldsSuit(Mask hand, int suit) {
  return (hand & SuitCards(suit)) != 0;
}

}  // namespace

unsigned SuitsHeld(Mask hand) {
  unsigned held = 0;
  for (int suit = 0; suit < cards::kSuits; ++suit) {
    if (HoldsSuit(hand, suit))
      held |= 1u << suit;
  }
  return held;
}

int CardFromName(std::string_view name) {
  if (!cards::IsCard(name))
    return kNoCard;
  return CardOf(cards::SuitIndex(name.substr(0, 1)), cards::Rank(name));
}

std::string NameOf(int card) {
  if (card < 0 || card >= kCards)
    return {};
  return cards::CardName(cards::kSuitLetters[static_cast<std::size_t>(SuitOf(card))], RankOf(card));
}

Mask MaskOf(const std::vector<std::string>& names) {
  Mask set = 0;
  for (const std::string& name : names) {
    const int card = CardFromName(name);
    if (card != kNoCard)
      set |= Bit(card);
  }
  return set;
}

std::vector<std::string> NamesOf(Mask set) {
  std::vector<std::string> names;
  for (Mask rest = set; rest != 0; rest &= rest - 1)
    names.push_back(NameOf(Lowest(rest)));
  return names;
}

// This is SplitMix64: the state steps by a fixed odd increment and a copy of it is scrambled, so
// the same starting state repeats the same sequence.
std::uint64_t FastRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int FastRandom::Below(int bound) {
  if (bound <= 1)
    return 0;
  // Multiply-shift: the bias is below 2^-32 for the small bounds the search uses.
  const std::uint64_t high = Next() >> 32;
  // Scales the upper 32 bits to the range 0 to bound - 1: with high at 2^31 and a bound of 13 the
  // result is 6.5, cut to 6.
  return static_cast<int>((high * static_cast<std::uint64_t>(bound)) >> 32);
}

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t value) {
  FastRandom mix(seed ^ (value * 0xD1B54A32D192ED03ull));
  return mix.Next();
}

// ---- the round ----

Mask RoundModel::Legal() const {
  const Mask hand = hands[static_cast<std::size_t>(turn)];
  const unsigned permitted = trick_rules::PermittedSuitSet(
      SuitsHeld(hand), trickSize == 0, ledSuit, spadesBroken,
      spadesAnyTime ? trick_rules::SpadeLead::kAnyTime : trick_rules::SpadeLead::kOnceBroken);
  Mask legal = 0;
  for (int suit = 0; suit < cards::kSuits; ++suit) {
    if ((permitted & (1u << suit)) != 0)
      legal |= hand & SuitCards(suit);
  }
  return legal;
}

bool RoundModel::Beats(int card) const {
  const int led = trickSize == 0 ? SuitOf(card) : ledSuit;
  return trick_rules::TakesLead(SuitOf(card), RankOf(card), led, trumped, highest);
}

// The card must be a legal one from the hand of the seat in turn. The order of the updates
// matters: the spade-breaking rule sees the trick as it was before the card, ledSuit is set before
// TakesLead needs it, and trumped changes only afterwards so that the test matches Beats.
void RoundModel::Play(int card) {
  const auto seat = static_cast<std::size_t>(turn);
  const int suit = SuitOf(card);
  hands[seat] &= ~Bit(card);
  if (trick_rules::BreaksSpades(suit, trickSize == 0, ledSuit, spadesBroken))
    spadesBroken = true;
  if (trickSize == 0)
    ledSuit = suit;
  if (trick_rules::TakesLead(suit, RankOf(card), ledSuit, trumped, highest)) {
    highest = RankOf(card);
    highestSeat = turn;
  }
  if (suit == kSpades)
    trumped = true;
  trickCards[static_cast<std::size_t>(trickSize)] = card;
  trickSeats[static_cast<std::size_t>(trickSize)] = turn;
  ++trickSize;
  if (trickSize < cards::kSeats) {
    turn = next[seat];
    return;
  }
  // The fourth card ends the trick: its winner is credited and leads the next one. trickCards
  // keeps its old entries, which BestCard ignores by stopping at trickSize, and spadesBroken lasts
  // for the round.
  ++tricks[static_cast<std::size_t>(highestSeat)];
  turn = highestSeat;
  trickSize = 0;
  ledSuit = -1;
  highest = 0;
  highestSeat = -1;
  trumped = false;
}

namespace {

// Whether a seat after the one in turn could beat `card` were it the best of the trick
// (`led` the trick's led suit with it): every hand is known in a sample.
bool BeatableLater(const RoundModel& round, int card, int led, int fromSeat, int seatsLeft) {
  const int rank = RankOf(card);
  const bool isTrump = SuitOf(card) == kSpades && led != kSpades;
  int seat = fromSeat;
  for (int i = 0; i < seatsLeft; ++i) {
    const Mask hand = round.hands[static_cast<std::size_t>(seat)];
    // A seat holding the led suit must follow, so it can't beat a trump and otherwise needs a
    // higher card of that suit. A void seat needs a higher spade against a trump, but against a
    // side king that was led even the lowest spade is enough.
    if (HoldsSuit(hand, led)) {
      if (!isTrump && Above(hand, led, rank) != 0)
        return true;
    } else if (isTrump ? Above(hand, kSpades, rank) != 0 : HoldsSuit(hand, kSpades)) {
      return true;
    }
    seat = round.next[static_cast<std::size_t>(seat)];
  }
  return false;
}

bool StillNil(const RoundModel& round, int seat) {
  const auto at = static_cast<std::size_t>(seat);
  return round.bids[at] == 0 && round.tricks[at] == 0;
}

int BestCard(const RoundModel& round) {
  for (int i = 0; i < round.trickSize; ++i) {
    if (round.trickSeats[static_cast<std::size_t>(i)] == round.highestSeat)
      return round.trickCards[static_cast<std::size_t>(i)];
  }
  return kNoCard;
}

// The opponent of `seat` that bid Nil and has taken nothing yet, -1 when none.
int NilToCatch(const RoundModel& round, int seat, int partner) {
  for (int s = 0; s < cards::kSeats; ++s) {
    if (s != seat && s != partner && StillNil(round, s))
      return s;
  }
  return -1;
}

// The lead that most likely leaves the Nil's card on top: the lowest card of the suit in
// which the Nil's lowest card stands highest above ours. kNoCard when no suit does.
int CatchingLead(const RoundModel& round, Mask legal, int nilSeat) {
  const Mask nilHand = round.hands[static_cast<std::size_t>(nilSeat)];
  int best = kNoCard;
  int bestGap = 0;
  for (int suit = 0; suit < cards::kSuits; ++suit) {
    const Mask ours = legal & SuitCards(suit);
    const Mask theirs = nilHand & SuitCards(suit);
    if (ours == 0 || theirs == 0)
      continue;
    const int gap = RankOf(Lowest(theirs)) - RankOf(Lowest(ours));
    if (gap > bestGap) {
      bestGap = gap;
      best = Lowest(ours);
    }
  }
  return best;
}

}  // namespace

int PolicyCard(const RoundModel& round, bool solo) {
  const Mask legal = round.Legal();
  if (legal == 0)
    return kNoCard;
  if ((legal & (legal - 1)) == 0)
    return Lowest(legal);
  const int seat = round.turn;
  const int partner = solo ? -1 : cards::PartnerOf(seat);
  const bool nil = StillNil(round, seat);
  const bool partnerNil = partner >= 0 && StillNil(round, partner);
  const int after = round.next[static_cast<std::size_t>(seat)];
  const int seatsLeft = cards::kSeats - 1 - round.trickSize;

  if (round.trickSize == 0) {
    if (nil)
      return LowestRank(legal);
    if (partnerNil)
      return HighestRank((legal & kSideCards) != 0 ? legal & kSideCards : legal);
    // The others at a table attack a Nil: a playout that lets it be would trust it too much.
    if (const int target = NilToCatch(round, seat, partner); target >= 0) {
      if (const int lead = CatchingLead(round, legal, target); lead != kNoCard)
        return lead;
    }
    Mask safe = 0;
    for (Mask rest = legal; rest != 0; rest &= rest - 1) {
      const int card = Lowest(rest);
      if (!BeatableLater(round, card, SuitOf(card), after, seatsLeft))
        safe |= Bit(card);
    }
    if ((safe & kSideCards) != 0)
      return LowestRank(safe & kSideCards);
    if (safe != 0)
      return Lowest(safe);
    return LowFromLongSuit(legal);
  }

  Mask beaters = 0;
  for (Mask rest = legal; rest != 0; rest &= rest - 1) {
    const int card = Lowest(rest);
    if (round.Beats(card))
      beaters |= Bit(card);
  }
  const Mask others = legal & ~beaters;
  if (nil)
    return others != 0 ? HighestRank(others) : LowestRank(beaters);

  bool partnerStillToPlay = false;
  for (int i = 0, s = after; i < seatsLeft; ++i, s = round.next[static_cast<std::size_t>(s)])
    partnerStillToPlay = partnerStillToPlay || s == partner;
  Mask safe = 0;
  for (Mask rest = beaters; rest != 0; rest &= rest - 1) {
    const int card = Lowest(rest);
    if (!BeatableLater(round, card, round.ledSuit, after, seatsLeft))
      safe |= Bit(card);
  }
  if (partnerNil && (partnerStillToPlay || round.highestSeat == partner)) {
    if (safe != 0)
      return LowestRank(safe);
    if (beaters != 0)
      return HighestRank(beaters);
    return LowestDiscard(legal);
  }
  const int best = round.highestSeat;
  if (best != partner && StillNil(round, best))
    return others != 0 ? LowestDiscard(others) : LowestRank(beaters);
  if (best == partner && !BeatableLater(round, BestCard(round), round.ledSuit, after, seatsLeft)) {
    return LowestDiscard(others != 0 ? others : legal);
  }
  if (safe != 0)
    return LowestRank(safe);
  return LowestDiscard(others != 0 ? others : legal);
}

void PlayOut(RoundModel& round, bool solo) {
  while (!round.Over()) {
    const int card = PolicyCard(round, solo);
    if (card == kNoCard)
      return;  // a hand ran out early: a broken sample; its value is what it is
    round.Play(card);
  }
}

double WinChance(int lead, int leaderScore, int target) {
  // The rounds still to come, roughly: the points the leader lacks at a fifth of the target
  // a round; the fewer there are, the less a lead can still be caught.
  const double roundsLeft =
      std::max(0.0, static_cast<double>(target - leaderScore)) / std::max(1.0, target / 5.0);
  const double spread = target * (kLeadSpreadBase + kLeadSpreadPerRound * roundsLeft);
  return 1 / (1 + std::exp(-static_cast<double>(lead) / spread));
}

double BagCost(int leaderScore, int target) {
  const double roundsLeft =
      std::max(0.0, static_cast<double>(target - leaderScore)) / std::max(1.0, target / 5.0);
  const double share = std::min(1.0, roundsLeft / kBagRoundsToPay);
  return share * house_rules::kBagPenalty / house_rules::kBagsPerPenalty;
}

double RoundValue(const RoundModel& round, int seat, const MatchContext& context) {
  scoring::RoundState state;
  state.bids = round.bids;
  state.points = round.tricks;
  state.teamABid = round.bids[0] + round.bids[2];
  state.teamBBid = round.bids[1] + round.bids[3];
  state.blindNil = round.blind;
  const std::string_view mode = context.solo ? scoring::kSoloMode : kTeamMode;
  const scoring::MatchTotals after =
      scoring::AddRoundToTotals(context.totals, state, mode, context.nilValue, context.rules);
  const scoring::GameStateResult end =
      scoring::CalculateGameState(mode, after, context.target, context.mercy);
  int gap = 0;  // ours less the best of the others', after the round
  int top = 0;  // the highest score after the round
  std::string mine;
  // Under the bags rule the bags a side holds are points it will likely lose later: a part
  // of the penalty each, the larger the more rounds are still to come.
  const int leaderNow =
      context.solo ? *std::max_element(after.playerScores.begin(), after.playerScores.end())
                   : std::max(after.teamAScore, after.teamBScore);
  const double perBag = context.rules.bags ? BagCost(leaderNow, context.target) : 0;
  double bagGap = 0;
  if (context.solo) {
    const auto at = static_cast<std::size_t>(seat);
    int best = INT_MIN;
    std::size_t bestSeat = at;
    for (std::size_t s = 0; s < cards::kSeats; ++s) {
      if (s != at && after.playerScores[s] > best) {
        best = after.playerScores[s];
        bestSeat = s;
      }
    }
    gap = after.playerScores[at] - best;
    top = std::max(best, after.playerScores[at]);
    mine = cards::SeatLetter(seat);
    bagGap = perBag * (after.playerBags[bestSeat] - after.playerBags[at]);
  } else {
    const int a = after.teamAScore;
    const int b = after.teamBScore;
    gap = cards::IsTeamB(seat) ? b - a : a - b;
    top = std::max(a, b);
    mine = cards::TeamOf(seat);
    bagGap = perBag * (cards::IsTeamB(seat) ? after.teamABags - after.teamBBags
                                            : after.teamBBags - after.teamABags);
  }
  // The points, and the match they lead to: a lead near the end is worth more than the same
  // lead at the start, and a round that decides the match most of all.
  double chance = 0;
  if (!end.winner.empty())
    chance = end.winner == mine ? 1 : 0;
  else
    chance = WinChance(static_cast<int>(std::lround(gap + bagGap)), top, context.target);
  return gap + bagGap + 2 * (context.solo ? kSoloMatchWeight : kMatchWeight) * chance;
}

int TrickEstimate(Mask hand) {
  // In quarter tricks: sure and likely winners, then spade length and the ruffs it allows.
  const Mask spades = hand & SuitCards(kSpades);
  const int spadeCount = Count(spades);
  int quarters = 0;
  const auto has = [&](int suit, int rank) { return (hand & Bit(CardOf(suit, rank))) != 0; };
  quarters += has(kSpades, kAce) ? 4 : 0;
  quarters += has(kSpades, kKing) ? (spadeCount >= 2 ? 4 : 2) : 0;
  quarters += has(kSpades, kKing - 1) ? (spadeCount >= 3 ? 3 : 1) : 0;
  const int highSpades = has(kSpades, kAce) + has(kSpades, kKing) + has(kSpades, kKing - 1);
  quarters += 4 * std::max(0, spadeCount - std::max(3, highSpades));
  for (int suit = 0; suit < kSpades; ++suit) {
    const int length = Count(hand & SuitCards(suit));
    if (has(suit, kAce))
      quarters += length <= 6 ? 4 : 3;
    if (has(suit, kKing))
      quarters += length >= 2 ? (length <= 5 ? 3 : 2) : 1;
    if (has(suit, kKing - 1) && length >= 3 && length <= 5)
      quarters += 1;
    // A short side suit lets spades beyond the third take tricks of their own.
    if (length <= 1 && spadeCount >= 3)
      quarters += length == 0 ? 3 : 2;
  }
  return (quarters + 2) / 4;
}

int NilDanger(Mask hand) {
  const Mask spades = hand & SuitCards(kSpades);
  const int spadeCount = Count(spades);
  const auto has = [&](int suit, int rank) { return (hand & Bit(CardOf(suit, rank))) != 0; };
  int danger = has(kSpades, kAce) ? 4 : 0;
  danger += has(kSpades, kKing) ? 2 : 0;
  danger += has(kSpades, kKing - 1) && spadeCount >= 2 ? 1 : 0;
  // A ten or better among few spades is caught when the spades run out around it.
  if (spadeCount > 0 && RankOf(Highest(spades)) >= kTen)
    danger += 1;
  danger += std::max(0, spadeCount - 3);
  int high = 0;
  for (int suit = 0; suit < kSpades; ++suit) {
    const Mask inSuit = hand & SuitCards(suit);
    const int length = Count(inSuit);
    high += Count(Above(inSuit, suit, kTen));
    // A high card with few low ones under it to play first is the one that gets caught.
    if (has(suit, kAce) && length <= 3)
      ++danger;
    if (length > 0 && RankOf(Lowest(inSuit)) >= kSeven)
      ++danger;
  }
  if (high >= 4)
    ++danger;
  return danger;
}

int RuleEstimate(Mask hand) {
  int honours = 0;
  for (int suit = 0; suit < kSpades; ++suit) {
    honours += (hand & Bit(CardOf(suit, kKing))) != 0;
    honours += (hand & Bit(CardOf(suit, kAce))) != 0;
  }
  return bidding::EstimateFromCounts(Count(hand & SuitCards(kSpades)), honours);
}

int LikelyRuleBid(Mask hand) {
  const int estimate = RuleEstimate(hand);
  if (estimate <= 0) {
    // An estimate of zero doesn't always mean Nil: a hand with any ace or the king of spades is
    // taken to bid 1.
    Mask sure = Bit(CardOf(kSpades, kKing));
    for (int suit = 0; suit < cards::kSuits; ++suit)
      sure |= Bit(CardOf(suit, kAce));
    return (hand & sure) != 0 ? 1 : 0;
  }
  return estimate < bidding::kReducedFromEstimate ? estimate : estimate - 1;
}

}  // namespace expert
