#include "bots/expert_player.h"

#include "match/match_model.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "match/turn_order.h"

namespace expert {

namespace {

constexpr unsigned kSideSuits = 0b0111;
constexpr int kDealAttempts = 24;
constexpr int kHighestBid = cards::kRanks;
constexpr int kNilMisfitWeight = 4;
constexpr double kNilHoldBest = 0.8;
constexpr double kNilHoldWorst = 0.2;
constexpr double kNilHoldPerDanger = 0.15;
constexpr double kNilHoldPerMissingCover = 0.06;
constexpr int kCoveringBid = 5;
constexpr double kSoloNilHoldBest = 0.95;
constexpr double kSoloNilHoldPerDanger = 0.1;
constexpr int kSpadeAce = CardOf(kSpades, cards::kRanks);
constexpr double kBlindNilKeptAtTable = 0.2;
// Measured against three competitive bots: 0.4 won 55.0 % of solo matches against 50.8 %
// without, 0.6 and more fewer again (Nils made 79 % at 0.4, 91 % without).
constexpr double kSoloNilKeptAtTable = 0.4;

// Deals `info.hidden` to the seats other than `seat`, each up to its hand size, never a
// card of a suit the seat is known not to hold (unless `ignoreVoids`). The cards of suits
// someone is void in go first, so the free seats still have room for them.
bool Deal(const InfoSet& info, int seat, FastRandom& random, std::array<Mask, 4>& hands,
          bool ignoreVoids) {
  std::array<int, cards::kDeckSize> order{};
  int constrained = 0;
  int total = 0;
  unsigned anyVoid = 0;
  for (int s = 0; s < cards::kSeats; ++s) {
    if (s != seat)
      anyVoid |= info.voids[static_cast<std::size_t>(s)];
  }
  for (Mask rest = info.hidden; rest != 0; rest &= rest - 1) {
    const int card = Lowest(rest);
    if (!ignoreVoids && (anyVoid & (1u << SuitOf(card))) != 0) {
      // Keeps the constrained cards at the front: the first free card moves to the end and the new
      // card takes its place. With order [a, x, y] and constrained 1, a constrained card b gives
      // [a, b, y, x].
      order[static_cast<std::size_t>(total)] = order[static_cast<std::size_t>(constrained)];
      order[static_cast<std::size_t>(constrained++)] = card;
    } else {
      order[static_cast<std::size_t>(total)] = card;
    }
    ++total;
  }
  for (int attempt = 0; attempt < kDealAttempts; ++attempt) {
    // A fresh random order within each group.
    for (int i = constrained - 1; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(random.Below(i + 1))]);
    // Shuffles the tail only: j runs from constrained to i, so a free card never gets ahead of a
    // constrained one.
    for (int i = total - 1; i > constrained; --i) {
      const int j = constrained + random.Below(i - constrained + 1);
      std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    std::array<int, 4> room = info.handSize;
    // Working on copies leaves `hands` untouched by a failed attempt, and the next one starts with
    // full room again.
    std::array<Mask, 4> dealt = hands;
    bool ok = true;
    for (int i = 0; i < total && ok; ++i) {
      const int card = order[static_cast<std::size_t>(i)];
      const unsigned suitBit = 1u << SuitOf(card);
      std::array<int, 4> weight{};
      int sum = 0;
      for (int s = 0; s < cards::kSeats; ++s) {
        const auto at = static_cast<std::size_t>(s);
        if (s == seat || room[at] <= 0 || (!ignoreVoids && (info.voids[at] & suitBit) != 0))
          continue;
        weight[at] = room[at];
        sum += room[at];
      }
      // No seat with room may take this suit. Cards already dealt are not moved to make way; the
      // attempt is dropped and a new order tried.
      if (sum == 0) {
        ok = false;
        break;
      }
      // Picks an open seat in proportion to its room. With rooms 5, 3 and 2 the sum is 10; a pick
      // of 6 passes the first seat, becomes 1 and lands on the second. Closed seats weigh 0 and
      // cannot be hit.
      int pick = random.Below(sum);
      for (std::size_t s = 0; s < cards::kSeats; ++s) {
        if (pick < weight[s]) {
          dealt[s] |= Bit(card);
          --room[s];
          break;
        }
        pick -= weight[s];
      }
    }
    if (ok) {
      hands = dealt;
      return true;
    }
  }
  return false;
}

// How far the sampled hands are from what the seats bid. A bidder's formula is unknown: a
// hand fits a bid when the table's rule bots would bid it so, or when a careful player's
// reading of its tricks gives it.
int BidMisfit(const InfoSet& info, int seat, const std::array<Mask, 4>& hands) {
  int misfit = 0;
  for (int s = 0; s < cards::kSeats; ++s) {
    const auto at = static_cast<std::size_t>(s);
    const int bid = info.round.bids[at];
    // A Blind Nil was bid unseen: it says nothing of the hand.
    if (s == seat || bid < 0 || info.round.blind[at])
      continue;
    const Mask hand = hands[at] | info.playedBy[at];
    const int likely = LikelyRuleBid(hand);
    // A Nil says much more about a hand than a number does: nothing that is hard to keep
    // from winning, though a side ace with low cards to shed is no bar.
    if (bid == 0)
      misfit += kNilMisfitWeight * std::min(likely, NilDanger(hand));
    else
      misfit += std::min(std::abs(likely - bid), std::abs(TrickEstimate(hand) - bid));
  }
  return misfit;
}

// The highest bid a seat may make: in a partnership what the partner's bid leaves.
int BidCap(bool solo, int partnerBid) {
  return !solo && partnerBid > 0 ? kHighestBid - partnerBid : kHighestBid;
}

// What a seat that has not bid yet is expected to bid: the rule bots' Nil when their
// formula gives one, else between their bid and a careful player's.
int ExpectedBid(Mask hand) {
  const int likely = LikelyRuleBid(hand);
  if (likely == 0)
    return 0;
  return std::clamp((likely + std::max(1, TrickEstimate(hand)) + 1) / 2, 1, kHighestBid);
}

// How likely a Nil kept in a playout is kept at the table: a playout sees every hand and
// plays the Nil perfectly, the others at the table attack it.
// A partner that bid few tricks has few high cards to cover with.
double NilHoldChance(Mask own, int partnerBid, bool solo) {
  if (solo) {
    // Three seats each after their own bid attack a Nil less than a partnership does.
    return std::clamp(kSoloNilHoldBest - kSoloNilHoldPerDanger * NilDanger(own), kNilHoldWorst,
                      kSoloNilHoldBest);
  }
  const double partnerShort = partnerBid < 0 ? 0 : std::max(0, kCoveringBid - partnerBid);
  return std::clamp(
      kNilHoldBest - kNilHoldPerDanger * NilDanger(own) - kNilHoldPerMissingCover * partnerShort,
      kNilHoldWorst, kNilHoldBest);
}

// The same round with the Nil at `seat` caught once: one trick more for it, one less for the
// opponent that took the most.
RoundModel CaughtOnce(const RoundModel& round, int seat, bool solo) {
  RoundModel caught = round;
  int from = -1;
  for (int s = 0; s < cards::kSeats; ++s) {
    const bool opponent = s != seat && (solo || s != cards::PartnerOf(seat));
    if (opponent && round.tricks[static_cast<std::size_t>(s)] > 0 &&
        (from < 0 ||
         round.tricks[static_cast<std::size_t>(s)] > round.tricks[static_cast<std::size_t>(from)]))
      from = s;
  }
  if (from >= 0)
    --caught.tricks[static_cast<std::size_t>(from)];
  ++caught.tricks[static_cast<std::size_t>(seat)];
  return caught;
}

// The same round with the Nil at `seat` kept after all: its tricks go to its partner (who
// covered), in solo to the seat that took the most.
RoundModel KeptAfterAll(const RoundModel& round, int seat, bool solo) {
  RoundModel kept = round;
  int to = solo ? -1 : cards::PartnerOf(seat);
  for (int s = 0; s < cards::kSeats && to < 0; ++s) {
    if (s != seat)
      to = s;
  }
  if (solo) {
    for (int s = 0; s < cards::kSeats; ++s) {
      if (s != seat &&
          round.tricks[static_cast<std::size_t>(s)] > round.tricks[static_cast<std::size_t>(to)])
        to = s;
    }
  }
  kept.tricks[static_cast<std::size_t>(to)] += kept.tricks[static_cast<std::size_t>(seat)];
  kept.tricks[static_cast<std::size_t>(seat)] = 0;
  return kept;
}

bool IsCleanNil(const RoundModel& round, int seat) {
  return cards::IsSeat(seat) && round.bids[static_cast<std::size_t>(seat)] == 0 &&
         round.tricks[static_cast<std::size_t>(seat)] == 0;
}

// The cards the search weighs, by the plan a partnership keeps around a Nil: a Nil bidder
// that can stay under the trick's best card does, never counting on a cover; its partner
// covers it whenever the Nil's card is the best so far and it can, takes the lead of a
// trick the Nil has still to throw in, and leads from the top of a suit, so the Nil can
// stay under.
Mask PlannedChoices(const RoundModel& round, Mask legal, bool solo) {
  const int seat = round.turn;
  if (round.trickSize == 0) {
    if (solo || !IsCleanNil(round, cards::PartnerOf(seat)))
      return legal;
    // Leading to a Nil partner: from the top of a suit, so the Nil can stay under it.
    Mask tops = 0;
    for (int suit = 0; suit < cards::kSuits; ++suit) {
      if (const Mask inSuit = legal & SuitCards(suit); inSuit != 0)
        tops |= Bit(Highest(inSuit));
    }
    return tops;
  }
  Mask beaters = 0;
  for (Mask rest = legal; rest != 0; rest &= rest - 1) {
    if (round.Beats(Lowest(rest)))
      beaters |= Bit(Lowest(rest));
  }
  if (IsCleanNil(round, seat) && (legal & ~beaters) != 0)
    return legal & ~beaters;
  if (!solo && round.highestSeat == cards::PartnerOf(seat) &&
      IsCleanNil(round, round.highestSeat) && beaters != 0)
    return beaters;
  // The Nil still to throw after this seat: taking the trick now lets it stay under.
  const int partner = cards::PartnerOf(seat);
  if (!solo && IsCleanNil(round, partner) && beaters != 0) {
    bool partnerToPlay = false;
    for (int i = round.trickSize + 1, s = round.next[static_cast<std::size_t>(seat)];
         i < cards::kSeats; ++i, s = round.next[static_cast<std::size_t>(s)])
      partnerToPlay = partnerToPlay || s == partner;
    if (partnerToPlay)
      return beaters;
  }
  return legal;
}

// The cards worth trying: of cards that lie next to each other among those still out
// (the seat's own and the hidden ones), only the lowest, since they play alike.
std::vector<int> Candidates(Mask legal, Mask live) {
  std::vector<int> picked;
  for (int suit = 0; suit < cards::kSuits; ++suit) {
    bool previousOwnLegal = false;
    for (int rank = 1; rank <= cards::kRanks; ++rank) {
      const int card = CardOf(suit, rank);
      if ((live & Bit(card)) == 0)
        continue;  // played: it separates nothing
      const bool ownLegal = (legal & Bit(card)) != 0;
      if (ownLegal && !previousOwnLegal)
        picked.push_back(card);
      // A hidden card between two own cards ends the run, a played one does not. Holding the 5 and
      // 7 of a suit gives only the 5 once the 6 is played, but both while the 6 is hidden.
      previousOwnLegal = ownLegal;
    }
  }
  return picked;
}

}  // namespace

InfoSet Track(const SeatView& view) {
  InfoSet info;
  MatchContext& context = info.context;
  context.solo = view.gameMode == scoring::kSoloMode;
  context.target = view.target;
  context.nilValue = view.nilValue;
  context.mercy = view.mercy;
  context.totals = view.totals;
  context.rules = view.rules;
  for (int s = 0; s < cards::kSeats; ++s)
    context.next[static_cast<std::size_t>(s)] = turn_order::NextSeat(s, view.flow);

  RoundModel& round = info.round;
  round.next = context.next;
  round.bids = view.bids;
  round.blind = view.blind;
  round.spadesAnyTime = view.rules.spadesAnyTime;
  info.own = MaskOf(view.hand);
  const int seat = cards::IsSeat(view.seat) ? view.seat : 0;
  round.hands[static_cast<std::size_t>(seat)] = info.own;
  round.turn = cards::IsSeat(view.firstSeat) ? view.firstSeat : seat;
  Mask played = 0;
  for (const trick_rules::TrickCard& play : view.plays) {
    const int card = CardFromName(play.card);
    if (card == kNoCard || !cards::IsSeat(play.seat) || (played & Bit(card)) != 0)
      continue;
    const auto at = static_cast<std::size_t>(play.seat);
    if (round.trickSize > 0 && SuitOf(card) != round.ledSuit)
      info.voids[at] |= 1u << round.ledSuit;
    if (round.trickSize == 0 && SuitOf(card) == kSpades && !round.spadesBroken &&
        !round.spadesAnyTime)
      info.voids[at] |= kSideSuits;  // a spade lead before they break: nothing else left
    round.turn = play.seat;
    round.Play(card);
    info.playedBy[at] |= Bit(card);
    played |= Bit(card);
  }
  round.turn = seat;
  info.hidden = kAllCards & ~info.own & ~played;
  for (int s = 0; s < cards::kSeats; ++s) {
    const auto at = static_cast<std::size_t>(s);
    info.handSize[at] = s == seat ? Count(info.own) : cards::kHandSize - Count(info.playedBy[at]);
  }
  return info;
}

RoundModel SampleWorld(const InfoSet& info, int seat, FastRandom& random, int fitTries) {
  RoundModel best = info.round;
  int bestMisfit = INT_MAX;
  for (int t = 0; t < std::max(1, fitTries) && bestMisfit > 0; ++t) {
    std::array<Mask, 4> hands = info.round.hands;
    // If the known voids cannot be met within the attempts, a deal that ignores them is taken
    // rather than losing the sample.
    if (!Deal(info, seat, random, hands, false) && !Deal(info, seat, random, hands, true))
      continue;
    const int misfit = BidMisfit(info, seat, hands);
    // Strictly less, so the first of equally fitting deals is kept.
    if (misfit < bestMisfit) {
      bestMisfit = misfit;
      best.hands = hands;
    }
  }
  return best;
}

std::string ExpertCard(const SeatView& view, std::uint64_t seed, const Budget& budget) {
  const InfoSet info = Track(view);
  const int seat = info.round.turn;
  const Mask legal = info.round.Legal();
  if (legal == 0)
    return {};
  if ((legal & (legal - 1)) == 0)
    return NameOf(Lowest(legal));
  // The trick's own cards separate the seat's cards too: one may beat them, the next not.
  Mask onTable = 0;
  for (int i = 0; i < info.round.trickSize; ++i)
    onTable |= Bit(info.round.trickCards[static_cast<std::size_t>(i)]);
  const Mask choices = PlannedChoices(info.round, legal, info.context.solo);
  if ((choices & (choices - 1)) == 0)
    return NameOf(Lowest(choices));
  const std::vector<int> candidates = Candidates(choices, info.own | info.hidden | onTable);
  std::vector<double> values(candidates.size(), 0.0);
  FastRandom random(seed);
  for (int i = 0; i < budget.playSamples; ++i) {
    const RoundModel world = SampleWorld(info, seat, random, budget.fitTries);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      RoundModel played = world;
      played.Play(candidates[c]);
      PlayOut(played, info.context.solo);
      values[c] += RoundValue(played, seat, info.context);
    }
  }
  const auto best = std::max_element(values.begin(), values.end());
  return NameOf(candidates[static_cast<std::size_t>(best - values.begin())]);
}

int ExpertBid(const SeatView& view, std::uint64_t seed, const Budget& budget) {
  SeatView bidding = view;
  bidding.plays.clear();
  const InfoSet info = Track(bidding);
  const int seat = cards::IsSeat(view.seat) ? view.seat : 0;
  const auto at = static_cast<std::size_t>(seat);
  const bool solo = info.context.solo;
  const int partnerBid = solo ? -1 : view.bids[static_cast<std::size_t>(cards::PartnerOf(seat))];
  const int cap = BidCap(solo, partnerBid);
  if (cap < 1)
    return 0;  // the partner bid all thirteen: only a Nil is left
  // The least bid of the partnership, when the house rule sets one.
  const int lowest = std::min(cap, house_rules::LowestBid(view.rules, solo, partnerBid));
  const bool nilAllowed = house_rules::MinimumBidRefusal(view.rules, solo, partnerBid, 0).empty();
  // The ace of spades takes a trick whenever it is played: no Nil holds it.
  const bool nilPossible = nilAllowed && (info.own & Bit(kSpadeAce)) == 0;
  const double nilHold = NilHoldChance(info.own, partnerBid, solo);
  const int regularGuess = std::clamp(LikelyRuleBid(info.own), lowest, cap);
  std::array<double, kHighestBid + 1> values{};
  FastRandom random(seed);
  for (int i = 0; i < budget.bidSamples; ++i) {
    RoundModel world = SampleWorld(info, seat, random, budget.fitTries);
    for (int s = 0; s < cards::kSeats; ++s) {
      const auto other = static_cast<std::size_t>(s);
      if (world.bids[other] < 0)
        world.bids[other] = ExpectedBid(world.hands[other]);
    }
    world.turn = cards::IsSeat(view.firstSeat) ? view.firstSeat : seat;

    RoundModel regular = world;
    regular.bids[at] = regularGuess;
    PlayOut(regular, solo);
    for (int bid = lowest; bid <= cap; ++bid) {
      regular.bids[at] = bid;
      values[static_cast<std::size_t>(bid)] += RoundValue(regular, seat, info.context);
    }
    if (!nilPossible)
      continue;
    RoundModel nil = world;
    nil.bids[at] = 0;
    PlayOut(nil, solo);
    double nilValue = RoundValue(nil, seat, info.context);
    if (nil.tricks[at] == 0) {
      nilValue = nilHold * nilValue +
                 (1 - nilHold) * RoundValue(CaughtOnce(nil, seat, solo), seat, info.context);
    } else if (solo) {
      // Three seats each playing to their own bid catch a Nil less often than a playout
      // that sees every hand: a share of the caught ones count as kept.
      nilValue =
          (1 - kSoloNilKeptAtTable) * nilValue +
          kSoloNilKeptAtTable * RoundValue(KeptAfterAll(nil, seat, solo), seat, info.context);
    }
    values[0] += nilValue;
  }
  int best = lowest;
  for (int bid = nilPossible ? 0 : lowest; bid <= cap; ++bid) {
    if (values[static_cast<std::size_t>(bid)] > values[static_cast<std::size_t>(best)])
      best = bid;
  }
  return best;
}

bool ExpertBlindNil(const SeatView& view, std::uint64_t seed, const Budget& budget) {
  const int seat = cards::IsSeat(view.seat) ? view.seat : 0;
  const auto at = static_cast<std::size_t>(seat);
  const bool solo = view.gameMode == scoring::kSoloMode;
  if (view.bids[at] >= 0 || !view.plays.empty() ||
      !scoring::BlindNilAllowed(view.rules, view.totals, view.gameMode, seat))
    return false;
  const int partnerBid = solo ? -1 : view.bids[static_cast<std::size_t>(cards::PartnerOf(seat))];
  if (!house_rules::MinimumBidRefusal(view.rules, solo, partnerBid, 0).empty())
    return false;
  SeatView unseen = view;
  unseen.hand.clear();
  InfoSet info = Track(unseen);
  // The seat's own cards are as unknown as the others': every hand is sampled.
  info.hidden = kAllCards;
  info.handSize[at] = cards::kHandSize;
  const int cap = BidCap(solo, partnerBid);
  const int lowest = std::min(cap, house_rules::LowestBid(view.rules, solo, partnerBid));
  double blindValue = 0;
  double seenValue = 0;
  FastRandom random(seed);
  for (int i = 0; i < budget.bidSamples; ++i) {
    RoundModel world = SampleWorld(info, -1, random, budget.fitTries);
    for (int s = 0; s < cards::kSeats; ++s) {
      const auto other = static_cast<std::size_t>(s);
      if (s != seat && world.bids[other] < 0)
        world.bids[other] = ExpectedBid(world.hands[other]);
    }
    world.turn = cards::IsSeat(view.firstSeat) ? view.firstSeat : seat;
    const Mask hand = world.hands[at];

    // Blind: a Nil on whatever hand comes, worth double.
    RoundModel blind = world;
    blind.bids[at] = 0;
    blind.blind[at] = true;
    PlayOut(blind, solo);
    // A playout attacks the Nil knowing its hand, so it catches more than a table does: a
    // share of the caught ones count as kept (measured against the table's bots: forced
    // Blind Nils made 37 %, their playouts 22 %).
    double value = RoundValue(blind, seat, info.context);
    if (blind.tricks[at] > 0) {
      value =
          (1 - kBlindNilKeptAtTable) * value +
          kBlindNilKeptAtTable * RoundValue(KeptAfterAll(blind, seat, solo), seat, info.context);
    }
    blindValue += value;

    // Seen: the bid a careful player makes once it has looked, a Nil on a Nil hand.
    RoundModel seen = world;
    const bool seenNil = cap < 1 || (LikelyRuleBid(hand) == 0 && (hand & Bit(kSpadeAce)) == 0);
    seen.bids[at] = seenNil ? 0 : std::clamp(ExpectedBid(hand), lowest, cap);
    PlayOut(seen, solo);
    value = RoundValue(seen, seat, info.context);
    if (seenNil && seen.tricks[at] == 0) {
      const double hold = NilHoldChance(hand, partnerBid, solo);
      value =
          hold * value + (1 - hold) * RoundValue(CaughtOnce(seen, seat, solo), seat, info.context);
    }
    seenValue += value;
  }
  return blindValue > seenValue;
}

SeatView ViewOfSeat(const match::SeatView& seen) {
  SeatView view;
  view.seat = seen.seat;
  view.hand = seen.hand;
  view.bids = seen.bids;
  view.firstSeat = seen.firstBidder;
  view.plays = seen.plays;
  view.gameMode = seen.config.mode;
  view.target = seen.config.target;
  view.nilValue = seen.config.nilValue;
  // Only whether the mercy rule is on matters to a seat, and that is all a pipe seat hears.
  view.mercy = seen.config.mercy == scoring::kMercyRuleOn ? scoring::kMercyRuleOn : 0;
  view.flow = seen.config.flow;
  view.totals = seen.totals;
  view.rules = seen.config.rules;
  view.blind = seen.blind;
  return view;
}

std::uint64_t DecisionSeed(std::uint64_t seed, const SeatView& view) {
  const bool solo = view.gameMode == scoring::kSoloMode;
  std::uint64_t mixed = MixSeed(seed, static_cast<std::uint64_t>(view.seat));
  mixed = MixSeed(mixed, MaskOf(view.hand));
  mixed = MixSeed(mixed, static_cast<std::uint64_t>(view.firstSeat));
  mixed = MixSeed(mixed, view.flow == "clock" ? 1 : 2);
  mixed = MixSeed(mixed, solo ? 1 : 2);
  mixed = MixSeed(mixed, static_cast<std::uint64_t>(view.target));
  mixed = MixSeed(mixed, static_cast<std::uint64_t>(view.nilValue));
  mixed = MixSeed(mixed, view.mercy == scoring::kMercyRuleOn ? 1 : 2);
  for (int bid : view.bids)
    mixed = MixSeed(mixed, static_cast<std::uint64_t>(bid + 1));
  // A partnership's total is all a team match's seat is told of the score.
  const std::array<int, 4> scores =
      solo ? view.totals.playerScores
           : std::array<int, 4>{view.totals.teamAScore, view.totals.teamBScore, 0, 0};
  for (int score : scores)
    mixed = MixSeed(mixed, static_cast<std::uint64_t>(static_cast<std::int64_t>(score)));
  for (const trick_rules::TrickCard& play : view.plays)
    mixed = MixSeed(mixed, static_cast<std::uint64_t>(CardFromName(play.card) * 4 + play.seat + 8));
  // The house rules and the blind bids, only when there are any: a match without them keeps
  // the seeds it always had.
  if (view.rules.AnyOn()) {
    for (char c : house_rules::RuleList(view.rules))
      mixed = MixSeed(mixed, static_cast<unsigned char>(c));
  }
  for (int s = 0; s < cards::kSeats; ++s) {
    if (view.blind[static_cast<std::size_t>(s)])
      mixed = MixSeed(mixed, static_cast<std::uint64_t>(100 + s));
  }
  return mixed;
}

// ---- What the search finds for each choice (the coach reads it) ----
//
// These walk the same deals in the same order as ExpertCard and ExpertBid, so a choice's
// value is the one the expert weighs; they also keep what a player can be told about it.

namespace {

int PartnerIn(const MatchContext& context, int seat) {
  return context.solo ? -1 : cards::PartnerOf(seat);
}

bool OnSide(const MatchContext& context, int seat, int other) {
  return other == seat || other == PartnerIn(context, seat);
}

// The side's Nil still open: the partner's first, then the seat's own; -1 when none.
int SideNil(const RoundModel& round, const MatchContext& context, int seat) {
  const int partner = PartnerIn(context, seat);
  if (partner >= 0 && IsCleanNil(round, partner))
    return partner;
  return IsCleanNil(round, seat) ? seat : -1;
}

int OpponentNil(const RoundModel& round, const MatchContext& context, int seat) {
  for (int s = 0; s < cards::kSeats; ++s) {
    if (!OnSide(context, seat, s) && IsCleanNil(round, s))
      return s;
  }
  return -1;
}

// What the finished round adds to the side's score.
int SidePoints(const RoundModel& round, int seat, const MatchContext& context) {
  scoring::RoundState state;
  state.bids = round.bids;
  state.points = round.tricks;
  state.teamABid = round.bids[0] + round.bids[2];
  state.teamBBid = round.bids[1] + round.bids[3];
  state.blindNil = round.blind;
  const std::string_view mode = context.solo ? scoring::kSoloMode : std::string_view("team");
  const scoring::MatchTotals after =
      scoring::AddRoundToTotals(context.totals, state, mode, context.nilValue, context.rules);
  if (context.solo) {
    const auto at = static_cast<std::size_t>(seat);
    return after.playerScores[at] - context.totals.playerScores[at];
  }
  return cards::IsTeamB(seat) ? after.teamBScore - context.totals.teamBScore
                              : after.teamAScore - context.totals.teamAScore;
}

// Whether the opponents (every other seat in solo) fell short of their bids.
bool OpponentsSet(const RoundModel& round, int seat, const MatchContext& context) {
  int bid = 0;
  int taken = 0;
  bool anyShort = false;
  for (int s = 0; s < cards::kSeats; ++s) {
    if (OnSide(context, seat, s))
      continue;
    const auto at = static_cast<std::size_t>(s);
    if (context.solo) {
      anyShort = anyShort || (round.bids[at] > 0 && round.tricks[at] < round.bids[at]);
      continue;
    }
    bid += std::max(0, round.bids[at]);
    taken += round.tricks[at];
  }
  return context.solo ? anyShort : bid > 0 && taken < bid;
}

// Adds one finished playout to the running sums of a choice.
void Tally(ChoiceScore& score, const RoundModel& done, double value, int seat, int sideNil,
           int opponentNil, const MatchContext& context) {
  const int partner = PartnerIn(context, seat);
  score.value += value;
  score.ownTricks += done.tricks[static_cast<std::size_t>(seat)];
  score.sideTricks += done.tricks[static_cast<std::size_t>(seat)] +
                      (partner >= 0 ? done.tricks[static_cast<std::size_t>(partner)] : 0);
  score.sidePoints += SidePoints(done, seat, context);
  if (sideNil >= 0)
    score.nilKept += done.tricks[static_cast<std::size_t>(sideNil)] == 0 ? 1 : 0;
  if (opponentNil >= 0)
    score.nilBroken += done.tricks[static_cast<std::size_t>(opponentNil)] > 0 ? 1 : 0;
  score.setShare += OpponentsSet(done, seat, context) ? 1 : 0;
}

void Average(ChoiceScore& score, int samples, bool sideNil, bool opponentNil) {
  const double n = std::max(1, samples);
  score.value /= n;
  score.ownTricks /= n;
  score.sideTricks /= n;
  score.sidePoints /= n;
  score.nilKept = sideNil ? score.nilKept / n : -1;
  score.nilBroken = opponentNil ? score.nilBroken / n : -1;
  score.setShare /= n;
  score.winsTrick /= n;
}

}  // namespace

std::vector<ChoiceScore> ScoreCards(const SeatView& view, std::uint64_t seed,
                                    const Budget& budget) {
  const InfoSet info = Track(view);
  const int seat = info.round.turn;
  const Mask legal = info.round.Legal();
  if (legal == 0)
    return {};
  Mask onTable = 0;
  for (int i = 0; i < info.round.trickSize; ++i)
    onTable |= Bit(info.round.trickCards[static_cast<std::size_t>(i)]);
  const Mask live = info.own | info.hidden | onTable;
  const Mask choices = PlannedChoices(info.round, legal, info.context.solo);
  // The planned ones first and in the expert's order, so the first best of them is its card.
  std::vector<int> candidates = Candidates(choices, live);
  for (int card : Candidates(legal, live)) {
    if (std::find(candidates.begin(), candidates.end(), card) == candidates.end())
      candidates.push_back(card);
  }
  std::vector<ChoiceScore> scores(candidates.size());
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    scores[c].choice = candidates[c];
    scores[c].planned = (choices & Bit(candidates[c])) != 0;
    scores[c].nilKept = 0;
    scores[c].nilBroken = 0;
  }
  const int sideNil = SideNil(info.round, info.context, seat);
  const int opponentNil = OpponentNil(info.round, info.context, seat);
  const bool solo = info.context.solo;
  FastRandom random(seed);
  for (int i = 0; i < budget.playSamples; ++i) {
    const RoundModel world = SampleWorld(info, seat, random, budget.fitTries);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      RoundModel played = world;
      played.Play(candidates[c]);
      // The trick in play first, to see who takes it; the playout goes on as PlayOut would.
      while (played.trickSize != 0) {
        const int card = PolicyCard(played, solo);
        if (card == kNoCard)
          break;
        played.Play(card);
      }
      scores[c].winsTrick += played.trickSize == 0 && played.turn == seat ? 1 : 0;
      PlayOut(played, solo);
      Tally(scores[c], played, RoundValue(played, seat, info.context), seat, sideNil, opponentNil,
            info.context);
    }
  }
  for (ChoiceScore& score : scores)
    Average(score, budget.playSamples, sideNil >= 0, opponentNil >= 0);
  return scores;
}

std::vector<ChoiceScore> ScoreBids(const SeatView& view, std::uint64_t seed, const Budget& budget) {
  SeatView bidding = view;
  bidding.plays.clear();
  const InfoSet info = Track(bidding);
  const int seat = cards::IsSeat(view.seat) ? view.seat : 0;
  const auto at = static_cast<std::size_t>(seat);
  const bool solo = info.context.solo;
  const int partnerBid = solo ? -1 : view.bids[static_cast<std::size_t>(cards::PartnerOf(seat))];
  const int cap = BidCap(solo, partnerBid);
  const int lowest =
      std::min(std::max(cap, 0), house_rules::LowestBid(view.rules, solo, partnerBid));
  const bool nilAllowed = house_rules::MinimumBidRefusal(view.rules, solo, partnerBid, 0).empty();
  const bool nilPossible = nilAllowed && (info.own & Bit(kSpadeAce)) == 0;
  const double nilHold = NilHoldChance(info.own, partnerBid, solo);
  const int regularGuess =
      std::clamp(LikelyRuleBid(info.own), std::max(1, lowest), std::max(1, cap));
  std::vector<ChoiceScore> scores;
  for (int bid = 0; bid <= std::max(0, cap); ++bid) {
    if (bid == 0 ? nilPossible || cap < 1 : bid >= lowest) {
      ChoiceScore score;
      score.choice = bid;
      score.planned = true;
      score.nilKept = 0;
      score.nilBroken = 0;
      scores.push_back(score);
    }
  }
  const int opponentNilBid = [&] {
    for (int s = 0; s < cards::kSeats; ++s) {
      if (s != seat && (solo || s != cards::PartnerOf(seat)) &&
          view.bids[static_cast<std::size_t>(s)] == 0)
        return s;
    }
    return -1;
  }();
  FastRandom random(seed);
  for (int i = 0; i < budget.bidSamples; ++i) {
    RoundModel world = SampleWorld(info, seat, random, budget.fitTries);
    for (int s = 0; s < cards::kSeats; ++s) {
      const auto other = static_cast<std::size_t>(s);
      if (world.bids[other] < 0)
        world.bids[other] = ExpectedBid(world.hands[other]);
    }
    world.turn = cards::IsSeat(view.firstSeat) ? view.firstSeat : seat;
    RoundModel regular = world;
    regular.bids[at] = regularGuess;
    PlayOut(regular, solo);
    RoundModel nil = world;
    bool nilPlayed = false;
    for (ChoiceScore& score : scores) {
      const int sideNil = score.choice == 0            ? seat
                          : (!solo && partnerBid == 0) ? cards::PartnerOf(seat)
                                                       : -1;
      if (score.choice > 0) {
        regular.bids[at] = score.choice;
        Tally(score, regular, RoundValue(regular, seat, info.context), seat, sideNil,
              opponentNilBid, info.context);
        continue;
      }
      if (!nilPlayed) {
        nil.bids[at] = 0;
        PlayOut(nil, solo);
        nilPlayed = true;
      }
      double value = RoundValue(nil, seat, info.context);
      if (nil.tricks[at] == 0) {
        value = nilHold * value +
                (1 - nilHold) * RoundValue(CaughtOnce(nil, seat, solo), seat, info.context);
      } else if (solo) {
        value = (1 - kSoloNilKeptAtTable) * value +
                kSoloNilKeptAtTable * RoundValue(KeptAfterAll(nil, seat, solo), seat, info.context);
      }
      Tally(score, nil, value, seat, sideNil, opponentNilBid, info.context);
      // A Nil kept in a playout is kept at the table only as often as the table attacks it.
      if (nil.tricks[at] == 0)
        score.nilKept -= 1 - nilHold;
    }
  }
  for (ChoiceScore& score : scores) {
    const bool sideNil = score.choice == 0 || (!solo && partnerBid == 0);
    Average(score, budget.bidSamples, sideNil, opponentNilBid >= 0);
  }
  return scores;
}

}  // namespace expert
