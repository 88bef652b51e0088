#include "bots/coach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/card.h"

namespace coach {

namespace {

using expert::ChoiceScore;
using expert::Mask;

constexpr std::array<const char*, cards::kSuits> kSuitSigns = {"♣", "♦", "♥", "♠"};
constexpr std::array<const char*, cards::kSuits> kSuitWords = {"clubs", "diamonds", "hearts",
                                                               "spades"};
// Trick differences smaller than this are not worth a number in the line.
constexpr double kShownTricks = 0.05;
constexpr double kPercent = 100;

std::string Percent(double share) {
  return std::to_string(static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * kPercent))) +
         " %";
}

std::string Tenths(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Named(int card) {
  return CardText(expert::NameOf(card));
}

// The best other choice by the expert's value; nullptr when there is none.
const ChoiceScore* BestOther(const std::vector<ChoiceScore>& scores, const ChoiceScore& pick) {
  const ChoiceScore* best = nullptr;
  for (const ChoiceScore& score : scores) {
    if (&score != &pick && (best == nullptr || score.value > best->value))
      best = &score;
  }
  return best;
}

// " (+0.4 tricks)" against the best other choice, when the difference is worth telling.
std::string TrickGain(const std::vector<ChoiceScore>& scores, const ChoiceScore& pick) {
  const ChoiceScore* other = BestOther(scores, pick);
  if (other == nullptr)
    return {};
  const double gain = pick.sideTricks - other->sideTricks;
  if (gain < kShownTricks)
    return {};
  return " (+" + Tenths(gain) +
         (gain < 1 + kShownTricks && gain > 1 - kShownTricks ? " trick)" : " tricks)");
}

std::string SideTricks(const ChoiceScore& pick, bool solo) {
  return "about " + Tenths(pick.sideTricks) + (solo ? " tricks for you" : " tricks for your side");
}

// The card the seat keeps back: its highest of the suit above `card`, kNoCard when none.
int KeptAbove(Mask own, int card) {
  const Mask higher = own & expert::SuitCards(expert::SuitOf(card)) & ~(expert::Bit(card + 1) - 1);
  return higher == 0 ? expert::kNoCard : expert::Highest(higher);
}

// Whether no card still out ranks `card` in its suit.
bool IsBoss(const expert::InfoSet& info, int card) {
  const Mask out = (info.own | info.hidden) & expert::SuitCards(expert::SuitOf(card));
  return (out & ~(expert::Bit(card + 1) - 1)) == 0;
}

int BestOnTable(const expert::RoundModel& round) {
  for (int i = 0; i < round.trickSize; ++i) {
    if (round.trickSeats[static_cast<std::size_t>(i)] == round.highestSeat)
      return round.trickCards[static_cast<std::size_t>(i)];
  }
  return expert::kNoCard;
}

bool CleanNil(const expert::RoundModel& round, int seat) {
  return seat >= 0 && round.bids[static_cast<std::size_t>(seat)] == 0 &&
         round.tricks[static_cast<std::size_t>(seat)] == 0;
}

bool StillToPlay(const expert::RoundModel& round, int seat, int other) {
  int s = round.next[static_cast<std::size_t>(seat)];
  for (int i = round.trickSize + 1; i < cards::kSeats; ++i) {
    if (s == other)
      return true;
    s = round.next[static_cast<std::size_t>(s)];
  }
  return false;
}

bool SoloView(const expert::SeatView& view) {
  return view.gameMode == "solo";
}

}  // namespace

expert::SeatView ExpertViewOf(const match::SeatView& seen) {
  return expert::ViewOfSeat(seen);
}

std::string CardText(std::string_view card) {
  const int rank = cards::Rank(card);
  const int suit = cards::SuitIndex(card.substr(0, std::min<std::size_t>(1, card.size())));
  if (rank == 0 || suit < 0 || suit >= cards::kSuits)
    return std::string(card);
  static constexpr std::array<const char*, 4> kFaces = {"J", "Q", "K", "A"};
  const std::string face = rank <= 9 ? std::to_string(rank + 1)
                                     : std::string(kFaces[static_cast<std::size_t>(rank - 10)]);
  return kSuitSigns[static_cast<std::size_t>(suit)] + face;
}

std::string SuitWord(int suit) {
  return suit >= 0 && suit < cards::kSuits ? kSuitWords[static_cast<std::size_t>(suit)] : "";
}

std::string BidText(int bid) {
  return bid == 0 ? std::string("Nil") : std::to_string(bid);
}

const ChoiceScore* ExpertPick(const std::vector<ChoiceScore>& scores) {
  const ChoiceScore* best = nullptr;
  for (const ChoiceScore& score : scores) {
    if (score.planned && (best == nullptr || score.value > best->value))
      best = &score;
  }
  return best;
}

const ChoiceScore* ExpertBidPick(const std::vector<ChoiceScore>& scores,
                                 const std::vector<int>& allowed) {
  const auto offered = [&](int bid) {
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), bid) != allowed.end();
  };
  // As the expert breaks ties: its least number bid first, Nil only when worth more.
  const ChoiceScore* best = nullptr;
  for (const ChoiceScore& score : scores) {
    if (best == nullptr && score.choice > 0 && offered(score.choice))
      best = &score;
  }
  for (const ChoiceScore& score : scores) {
    if (offered(score.choice) && (best == nullptr || score.value > best->value))
      best = &score;
  }
  return best;
}

const ChoiceScore* ScoreOfCard(const expert::SeatView& view, const std::vector<ChoiceScore>& scores,
                               std::string_view card) {
  int at = expert::CardFromName(card);
  if (at == expert::kNoCard)
    return nullptr;
  const expert::InfoSet info = expert::Track(view);
  const Mask legal = info.round.Legal();
  Mask onTable = 0;
  for (int i = 0; i < info.round.trickSize; ++i)
    onTable |= expert::Bit(info.round.trickCards[static_cast<std::size_t>(i)]);
  const Mask live = info.own | info.hidden | onTable;
  // Down the run of cards that play alike, to the one the search scored.
  for (;;) {
    for (const ChoiceScore& score : scores) {
      if (score.choice == at)
        return &score;
    }
    int lower = at - 1;
    while (lower >= 0 && expert::SuitOf(lower) == expert::SuitOf(at) &&
           (live & expert::Bit(lower)) == 0)
      --lower;
    if (lower < 0 || expert::SuitOf(lower) != expert::SuitOf(at) ||
        (legal & expert::Bit(lower)) == 0)
      return nullptr;
    at = lower;
  }
}

std::string CardReason(const expert::SeatView& view, const std::vector<ChoiceScore>& scores,
                       const ChoiceScore& pick) {
  const expert::InfoSet info = expert::Track(view);
  const expert::RoundModel& round = info.round;
  const bool solo = SoloView(view);
  const int seat = round.turn;
  const int partner = solo ? -1 : cards::PartnerOf(seat);
  const int card = pick.choice;
  const Mask legal = round.Legal();
  if ((legal & (legal - 1)) == 0)
    return "the only card you may play";
  const bool lead = round.trickSize == 0;
  const bool beats = !lead && round.Beats(card);
  const int onTop = BestOnTable(round);
  const bool partnerNil = CleanNil(round, partner);
  const bool ownNil = CleanNil(round, seat);
  const std::string gain = TrickGain(scores, pick);
  const int kept = KeptAbove(info.own, card);
  const std::string keep =
      kept == expert::kNoCard
          ? std::string()
          : "keep " + Named(kept) +
                (IsBoss(info, kept)
                     ? ", the best of the " + SuitWord(expert::SuitOf(kept)) + " left,"
                     : std::string()) +
                " for later";

  if (partnerNil && !lead && round.highestSeat == partner && beats)
    return "wins the trick and saves partner's Nil (Nil kept in " + Percent(pick.nilKept) +
           " of deals)";
  if (partnerNil && !lead && StillToPlay(round, seat, partner) && beats)
    return "takes the trick so partner's Nil can stay under (Nil kept in " + Percent(pick.nilKept) +
           " of deals)";
  if (partnerNil && lead)
    return "leads from the top so partner's Nil can stay under (Nil kept in " +
           Percent(pick.nilKept) + " of deals)";
  if (partnerNil && !lead && round.highestSeat != partner && !StillToPlay(round, seat, partner) &&
      !beats)
    return "partner's Nil is safe under " + Named(onTop) + (keep.empty() ? "" : "; " + keep) + gain;
  if (ownNil && (lead || !beats))
    return (lead ? std::string("leads low") : "stays under " + Named(onTop)) +
           " to keep your Nil (Nil kept in " + Percent(pick.nilKept) + " of deals)";
  if (!lead && !beats && CleanNil(round, round.highestSeat) && round.highestSeat != partner &&
      pick.nilBroken >= 0)
    return "stays under " + Named(onTop) + " so the Nil takes the trick (Nil broken in " +
           Percent(pick.nilBroken) + " of deals)";
  const bool ruff =
      !lead && expert::SuitOf(card) == expert::kSpades && round.ledSuit != expert::kSpades;
  if (ruff && beats) {
    if (pick.setShare >= 0.5)
      return "ruffs the trick and sets the opponents (set in " + Percent(pick.setShare) +
             " of deals)";
    return "ruffs to win the trick" + gain;
  }
  if (!lead && !beats && round.highestSeat == partner)
    return "partner's " + Named(onTop) + " is winning" + (keep.empty() ? "" : "; " + keep) + gain;
  if (!lead && !beats && !keep.empty())
    return Named(onTop) + " takes this trick anyway; " + keep + gain;
  if (beats) {
    if (pick.setShare >= 0.5)
      return "wins the trick and sets the opponents (set in " + Percent(pick.setShare) +
             " of deals)";
    return "wins the trick" + (gain.empty() ? "; " + SideTricks(pick, solo) : gain);
  }
  if (lead && IsBoss(info, card))
    return "the best of the " + SuitWord(expert::SuitOf(card)) + " left takes the trick" + gain;
  if (lead)
    return "the lead worth most: " + SideTricks(pick, solo) + gain;
  return "the cheapest card to give up; " + SideTricks(pick, solo);
}

std::string BidReason(const expert::SeatView& view, const ChoiceScore& pick) {
  const bool solo = SoloView(view);
  std::string reason = pick.choice == 0 ? "kept in about " + Percent(pick.nilKept) + " of deals"
                                        : "about " + Tenths(pick.ownTricks) + " tricks expected";
  if (!solo) {
    const int seat = cards::IsSeat(view.seat) ? view.seat : 0;
    const int partnerBid = view.bids[static_cast<std::size_t>(cards::PartnerOf(seat))];
    reason += partnerBid < 0 ? "; partner has not bid yet" : "; partner bid " + BidText(partnerBid);
  }
  return reason;
}

CardHint HintCard(const expert::SeatView& view, std::uint64_t seed, const expert::Budget& budget) {
  const std::vector<ChoiceScore> scores = expert::ScoreCards(view, seed, budget);
  const ChoiceScore* pick = ExpertPick(scores);
  if (pick == nullptr)
    return {};
  CardHint hint;
  hint.card = expert::NameOf(pick->choice);
  hint.line = "Play " + CardText(hint.card) + ": " + CardReason(view, scores, *pick);
  return hint;
}

BidHint HintBid(const expert::SeatView& view, std::uint64_t seed, const std::vector<int>& allowed,
                const expert::Budget& budget) {
  const std::vector<ChoiceScore> scores = expert::ScoreBids(view, seed, budget);
  const ChoiceScore* pick = ExpertBidPick(scores, allowed);
  if (pick == nullptr)
    return {};
  BidHint hint;
  hint.bid = pick->choice;
  hint.line = "Bid " + BidText(hint.bid) + ": " + BidReason(view, *pick);
  return hint;
}

}  // namespace coach
