#include "presentation/round_review_popup.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/background_work.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "presentation/coach_hint.h"

void RoundReviewPopup::Awake() {
  PublishInstance(this);
}

void RoundReviewPopup::OnDestroy() {
  if (work_.valid())
    work_.wait();
  ClearInstance(this);
}

std::string RoundReviewPopup::TextOf(const coach::RoundReview& review) {
  std::vector<const coach::ReviewedDecision*> flagged;
  for (const coach::ReviewedDecision& decision : review.decisions) {
    if (decision.flagged)
      flagged.push_back(&decision);
  }
  std::stable_sort(flagged.begin(), flagged.end(),
                   [](const auto* a, const auto* b) { return a->cost > b->cost; });
  std::string text = review.Summary();
  const std::size_t shown = std::min<std::size_t>(flagged.size(), kShownDecisions);
  for (std::size_t i = 0; i < shown; ++i)
    text += "\n\n" + flagged[i]->line;
  if (flagged.size() > shown)
    text += "\n\nAnd " + std::to_string(flagged.size() - shown) + " more, less costly.";
  return text;
}

void RoundReviewPopup::Open() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  if (body)
    body->text = model != nullptr ? "The coach is looking at your round…" : "No round to look at.";
  if (black)
    black->SetActive(true);
  if (popup)
    popup->SetActive(true);
  if (model == nullptr)
    return;
  const coach::PlayedRound round = coach::RoundOfModel(*model);
  if (work_.valid())
    work_.wait();
  work_ = StartBackgroundWork(
      [round] { return coach::ReviewPlayerRound(round, cards::kUser, coach_hints::kHintSeed); });
  // In the scene's scope: a match's end or pause must not leave the answer untaken.
  if (following_ != 0)
    StopRoutine(following_);
  following_ = StartRoutine(Follow(), Engine::kSceneScope, "RoundReviewPopup.Follow");
}

Routine RoundReviewPopup::Follow() {
  while (work_.valid()) {
    if (work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      const coach::RoundReview review = work_.get();
      if (body)
        body->text = TextOf(review);
      break;
    }
    co_await NextFrame();
  }
  following_ = 0;
}

void RoundReviewPopup::WaitForReview() {
  if (work_.valid())
    work_.wait();
}

void RoundReviewPopup::Close() {
  if (black)
    black->SetActive(false);
  if (popup)
    popup->SetActive(false);
}

bool RoundReviewPopup::IsOpen() const {
  return popup && popup->activeSelf();
}
