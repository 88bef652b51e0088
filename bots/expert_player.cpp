#include "bots/expert_player.h"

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
    for (int i = total - 1; i > constrained; --i) {
      const int j = constrained + random.Below(i - constrained + 1);
      std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    std::array<int, 4> room = info.handSize;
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
      if (sum == 0) {
        ok = false;
        break;
      }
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

// How far the sampled hands are from what the seats bid, as the rule bots would bid them.
int BidMisfit(const InfoSet& info, int seat, const std::array<Mask, 4>& hands) {
  int misfit = 0;
  for (int s = 0; s < cards::kSeats; ++s) {
    const auto at = static_cast<std::size_t>(s);
    const int bid = info.round.bids[at];
    if (s == seat || bid < 0)
      continue;
    const int likely = LikelyRuleBid(hands[at] | info.playedBy[at]);
    // A Nil bid says much more about a hand than a number does: no ace, few spades.
    misfit += bid == 0 ? kNilMisfitWeight * likely : std::abs(likely - bid);
  }
  return misfit;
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
  for (int s = 0; s < cards::kSeats; ++s)
    context.next[static_cast<std::size_t>(s)] = turn_order::NextSeat(s, view.flow);

  RoundModel& round = info.round;
  round.next = context.next;
  round.bids = view.bids;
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
    if (round.trickSize == 0 && SuitOf(card) == kSpades && !round.spadesBroken)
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
    if (!Deal(info, seat, random, hands, false) && !Deal(info, seat, random, hands, true))
      continue;
    const int misfit = BidMisfit(info, seat, hands);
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
  const std::vector<int> candidates = Candidates(legal, info.own | info.hidden);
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
  int cap = kHighestBid;
  if (!solo) {
    const int partnerBid = view.bids[static_cast<std::size_t>(cards::PartnerOf(seat))];
    if (partnerBid > 0)
      cap = std::max(1, kHighestBid - partnerBid);
  }
  const int regularGuess = std::clamp(LikelyRuleBid(info.own), 1, cap);
  std::array<double, kHighestBid + 1> values{};
  FastRandom random(seed);
  for (int i = 0; i < budget.bidSamples; ++i) {
    RoundModel world = SampleWorld(info, seat, random, budget.fitTries);
    for (int s = 0; s < cards::kSeats; ++s) {
      const auto other = static_cast<std::size_t>(s);
      if (world.bids[other] < 0)
        world.bids[other] = LikelyRuleBid(world.hands[other]);
    }
    world.turn = cards::IsSeat(view.firstSeat) ? view.firstSeat : seat;

    RoundModel regular = world;
    regular.bids[at] = regularGuess;
    PlayOut(regular, solo);
    for (int bid = 1; bid <= cap; ++bid) {
      regular.bids[at] = bid;
      values[static_cast<std::size_t>(bid)] += RoundValue(regular, seat, info.context);
    }
    RoundModel nil = world;
    nil.bids[at] = 0;
    PlayOut(nil, solo);
    values[0] += RoundValue(nil, seat, info.context);
  }
  int best = 1;
  for (int bid = 0; bid <= cap; ++bid) {
    if (values[static_cast<std::size_t>(bid)] > values[static_cast<std::size_t>(best)])
      best = bid;
  }
  return best;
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
  return mixed;
}

}  // namespace expert
