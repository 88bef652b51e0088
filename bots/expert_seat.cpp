#include "bots/expert_seat.h"

#include "engine/background_work.h"
#include "engine/log.h"
#include "engine/random.h"
#include "match/card.h"
#include "match/general_game_settings.h"
#include "match/table_match.h"

namespace expert_seat {

namespace {

// Goes with the shift by 30 in NewMatch; change both together.
constexpr int kSeedDrawBound = 1 << 30;

}  // namespace

bool ExpertMatch() {
  return GeneralGameSettings::gameDiff() == kExpertDiff;
}

void NewMatch(Random& random) {
  Values& state = values();
  const auto high = static_cast<std::uint64_t>(random.Range(0, kSeedDrawBound));
  const auto low = static_cast<std::uint64_t>(random.Range(0, kSeedDrawBound));
  state.matchSeed = (high << 30) | low;
}

expert::SeatView ViewOf(int seat) {
  const match::MatchModel* model = table_match::Model();
  if (model == nullptr) {
    Log::Write("expert_seat: no match on the table; seat " + std::to_string(seat) +
               " sees nothing");
    expert::SeatView view;
    view.seat = seat;
    return view;
  }
  return expert::ViewOfSeat(model->ViewOf(seat));
}

std::future<std::string> StartCard(const expert::SeatView& view) {
  const std::uint64_t seed = expert::DecisionSeed(values().matchSeed, view);
  return StartBackgroundWork([view, seed] { return expert::ExpertCard(view, seed); });
}

std::future<BidChoice> StartBid(const expert::SeatView& view, bool blindNilAllowed) {
  const std::uint64_t matchSeed = values().matchSeed;
  return StartBackgroundWork([view, matchSeed, blindNilAllowed] {
    if (blindNilAllowed) {
      // Decided before the seat looks at its cards: neither the choice nor its seed reads
      // the hand.
      expert::SeatView unseen = view;
      unseen.hand.clear();
      if (expert::ExpertBlindNil(unseen, expert::DecisionSeed(matchSeed, unseen)))
        return BidChoice{0, true};
    }
    return BidChoice{expert::ExpertBid(view, expert::DecisionSeed(matchSeed, view)), false};
  });
}

}  // namespace expert_seat
