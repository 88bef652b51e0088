#include "progression/coach_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/background_work.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "presentation/coach_hint.h"
#include "storage/player_prefs_manager.h"
#include "storage/storage_keys.h"

namespace coach_stats {

namespace {

namespace K = StorageKeys;

std::int32_t Read(const StoredKey& key) {
  // A damaged negative count reads as none.
  return std::max<std::int32_t>(0, PlayerPrefsManager::ReadInt(key));
}

void AddTo(const StoredKey& key, std::int32_t amount) {
  if (amount != 0)
    PlayerPrefsManager::Write(key, StoredInt(Read(key) + amount));
}

}  // namespace

RoundFigures FiguresOf(const coach::PlayedRound& round, const coach::RoundReview& review,
                       int seat) {
  RoundFigures figures;
  figures.decisions = static_cast<int>(review.decisions.size());
  figures.matched = review.matched;
  figures.pointsLost = static_cast<int>(std::lround(review.points));
  if (!cards::IsSeat(seat))
    return figures;
  const auto at = static_cast<std::size_t>(seat);
  const int bid = round.bids[at];
  const int taken = round.tricks[at];
  figures.bidCounted = bid > 0;
  figures.bidExact = bid > 0 && taken == bid;
  figures.nilMade = bid == 0 && taken == 0;
  figures.nilBroken = bid == 0 && taken > 0;
  int sideBid = std::max(0, bid);
  int sideTricks = taken;
  if (round.mode != "solo") {
    const auto partner = static_cast<std::size_t>(cards::PartnerOf(seat));
    sideBid += std::max(0, round.bids[partner]);
    sideTricks += round.tricks[partner];
  }
  figures.set = sideBid > 0 && sideTricks < sideBid;
  return figures;
}

Totals OverTime() {
  Totals t;
  t.decisions = Read(K::COACH_DECISIONS);
  t.matched = Read(K::COACH_DECISIONS_MATCHED);
  t.rounds = Read(K::COACH_ROUNDS);
  t.pointsLost = Read(K::COACH_POINTS_LOST);
  t.bids = Read(K::COACH_BIDS);
  t.bidsExact = Read(K::COACH_BIDS_EXACT);
  t.nilsMade = Read(K::COACH_NILS_MADE);
  t.nilsBroken = Read(K::COACH_NILS_BROKEN);
  t.sets = Read(K::COACH_SETS);
  return t;
}

Totals ForMatch(const std::string& matchId) {
  Totals t;
  if (matchId.empty() || PlayerPrefsManager::ReadText(K::COACH_MATCH_ID) != matchId)
    return t;
  t.decisions = Read(K::COACH_MATCH_DECISIONS);
  t.matched = Read(K::COACH_MATCH_MATCHED);
  t.rounds = Read(K::COACH_MATCH_ROUNDS);
  t.pointsLost = Read(K::COACH_MATCH_POINTS_LOST);
  return t;
}

void Add(const RoundFigures& figures, const std::string& matchId) {
  AddTo(K::COACH_DECISIONS, figures.decisions);
  AddTo(K::COACH_DECISIONS_MATCHED, figures.matched);
  AddTo(K::COACH_ROUNDS, 1);
  AddTo(K::COACH_POINTS_LOST, figures.pointsLost);
  AddTo(K::COACH_BIDS, figures.bidCounted ? 1 : 0);
  AddTo(K::COACH_BIDS_EXACT, figures.bidExact ? 1 : 0);
  AddTo(K::COACH_NILS_MADE, figures.nilMade ? 1 : 0);
  AddTo(K::COACH_NILS_BROKEN, figures.nilBroken ? 1 : 0);
  AddTo(K::COACH_SETS, figures.set ? 1 : 0);
  if (PlayerPrefsManager::ReadText(K::COACH_MATCH_ID) != matchId) {
    PlayerPrefsManager::Write(K::COACH_MATCH_ID, StoredText(matchId));
    for (const StoredKey* key : {&K::COACH_MATCH_DECISIONS, &K::COACH_MATCH_MATCHED,
                                 &K::COACH_MATCH_ROUNDS, &K::COACH_MATCH_POINTS_LOST})
      PlayerPrefsManager::Write(*key, StoredInt(0));
  }
  AddTo(K::COACH_MATCH_DECISIONS, figures.decisions);
  AddTo(K::COACH_MATCH_MATCHED, figures.matched);
  AddTo(K::COACH_MATCH_ROUNDS, 1);
  AddTo(K::COACH_MATCH_POINTS_LOST, figures.pointsLost);
}

std::string Share(std::int32_t part, std::int32_t whole) {
  if (whole <= 0)
    return "–";
  const double share = std::clamp(static_cast<double>(part) / whole, 0.0, 1.0);
  return std::to_string(static_cast<int>(std::lround(share * 100))) + " %";
}

std::string PerRound(std::int32_t points, std::int32_t rounds) {
  if (rounds <= 0)
    return "–";
  return std::to_string(static_cast<int>(std::lround(static_cast<double>(points) / rounds)));
}

}  // namespace coach_stats

void CoachStats::Awake() {
  PublishInstance(this);
}

void CoachStats::OnDestroy() {
  if (work_.valid())
    work_.wait();
  ClearInstance(this);
}

void CoachStats::RoundScored(const match::MatchModel& model) {
  coach::PlayedRound round = coach::RoundOfModel(model);
  // Only rounds the player played through, bid and thirteen cards.
  if (round.dealt[cards::kUser].empty() || round.plays.size() != cards::kDeckSize)
    return;
  if (work_.valid())
    work_.wait();
  round_ = round;
  matchId_ = model.config().id;
  work_ = StartBackgroundWork(
      [round] { return coach::ReviewPlayerRound(round, cards::kUser, coach_hints::kHintSeed); });
  // In the scene's scope: a match's end or pause must not leave the answer untaken.
  if (following_ != 0)
    StopRoutine(following_);
  following_ = StartRoutine(Follow(), Engine::kSceneScope, "CoachStats.Follow");
}

Routine CoachStats::Follow() {
  while (work_.valid()) {
    if (work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      const coach::RoundReview review = work_.get();
      coach_stats::Add(coach_stats::FiguresOf(round_, review, cards::kUser), matchId_);
      break;
    }
    co_await NextFrame();
  }
  following_ = 0;
}

void CoachStats::WaitForReview() {
  if (work_.valid())
    work_.wait();
}

namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get())
    t->text = value;
}

}  // namespace

void CoachStatsPanel::Fill() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  const coach_stats::Totals match =
      coach_stats::ForMatch(model != nullptr ? model->config().id : std::string());
  const coach_stats::Totals all = coach_stats::OverTime();
  SetText(matchShare, coach_stats::Share(match.matched, match.decisions));
  SetText(overallShare, coach_stats::Share(all.matched, all.decisions));
  SetText(costPerRound, coach_stats::PerRound(all.pointsLost, all.rounds));
  SetText(bidAccuracy, coach_stats::Share(all.bidsExact, all.bids));
  SetText(nils, std::to_string(all.nilsMade) + " / " + std::to_string(all.nilsBroken));
  SetText(sets, std::to_string(all.sets));
}

void CoachStatsPanel::Toggle() {
  GameObject* page = panel.get();
  if (page == nullptr)
    return;
  if (!page->activeSelf())
    Fill();
  page->SetActive(!page->activeSelf());
}

bool CoachStatsPanel::IsOpen() const {
  return panel && panel->activeSelf();
}
