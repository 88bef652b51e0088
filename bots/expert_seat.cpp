#include "bots/expert_seat.h"

#include "engine/random.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/score_manager.h"
#include "match/turn_manager.h"
#include "storage/player_prefs_manager.h"

namespace expert_seat {

namespace {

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
  state.round = 0;
  state.plays.clear();
}

void NewRound() {
  Values& state = values();
  ++state.round;
  state.plays.clear();
}

void RecordThrow(const std::string& card, int seat) {
  values().plays.push_back({card, seat});
}

expert::SeatView ViewOf(int seat, int firstSeat) {
  expert::SeatView view;
  view.seat = seat;
  if (const DeckManager::CardNames* hand = DeckManager::CardListOf(seat))
    view.hand = *hand;
  view.firstSeat = firstSeat;
  view.plays = values().plays;
  view.gameMode = GeneralGameSettings::gameMode();
  view.target = GeneralGameSettings::TargetScore();
  view.nilValue = GeneralGameSettings::NilValue();
  view.mercy = PlayerPrefsManager::GetMercyRule();
  view.flow = TurnManager::turnPath();
  if (const ScoreManager* scores = InstanceOf<ScoreManager>()) {
    view.bids = {scores->playerABid, scores->playerBBid, scores->playerCBid, scores->playerDBid};
    view.totals.playerScores = {scores->playerAScore, scores->playerBScore, scores->playerCScore,
                                scores->playerDScore};
    view.totals.teamAScore = scores->teamAScore;
    view.totals.teamBScore = scores->teamBScore;
  }
  // The house rules the match was dealt with, the bags held and the round's Blind Nils come
  // from the match itself.
  if (const DeckManager* deck = InstanceOf<DeckManager>(); deck != nullptr && deck->model()) {
    const match::MatchModel& model = *deck->model();
    view.rules = model.config().rules;
    const scoring::MatchTotals& totals = model.state().totals;
    view.totals.playerBags = totals.playerBags;
    view.totals.teamABags = totals.teamABags;
    view.totals.teamBBags = totals.teamBBags;
    view.blind = model.state().blind;
  }
  return view;
}

std::future<std::string> StartCard(const expert::SeatView& view) {
  const std::uint64_t seed = expert::DecisionSeed(values().matchSeed, view);
  return std::async(std::launch::async, [view, seed] { return expert::ExpertCard(view, seed); });
}

std::future<int> StartBid(const expert::SeatView& view) {
  const std::uint64_t seed = expert::DecisionSeed(values().matchSeed, view);
  return std::async(std::launch::async, [view, seed] { return expert::ExpertBid(view, seed); });
}

}  // namespace expert_seat
