#include "services/review_controller.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/services.h"
#include "storage/player_prefs_manager.h"

void ReviewController::Awake() {
  PublishInstance(this);
  PrepareReview();
}

void ReviewController::OnDestroy() {
  ClearInstance(this);
}

void ReviewController::PrepareReview() {
  reviewManager = engine().Svc().storeReview.get();
  if (reviewManager == nullptr)
    Log::Write("ReviewController: no store review service; the review prompt is off");
}

void ReviewController::ReviewInAppPopup() {
  if (PlayerPrefsManager::GetGameCount() < kReviewFromGameCount ||
      PlayerPrefsManager::GetSupport() != 0) {
    return;
  }
  if (reviewManager == nullptr)
    return;
  // A second strong round before the store answered the first offer would ask twice.
  if (inProgress_) {
    Log::Write("ReviewController: a review offer is already under way");
    return;
  }
  inProgress_ = true;
  // The offer outlives the match that earned it: it runs in the scene's scope, not in the
  // match's that a new deal ends.
  StartRoutine(ReviewInAppPopupRoutine(), Engine::kSceneScope);
}

Routine ReviewController::ReviewInAppPopupRoutine() {
  co_await Wait(kReviewDelaySeconds);
  RequestFlow();
}

void ReviewController::RequestFlow() {
  // The answers come on later frames; by then the scene may have been reloaded.
  const Ref<ReviewController> self(this);
  reviewManager->RequestReviewFlow([self](const ReviewFlowResult& result) {
    if (ReviewController* review = self.get())
      review->OnFlowRequested(result);
  });
}

void ReviewController::OnFlowRequested(const ReviewFlowResult& result) {
  if (result.error || !result.ticket) {
    inProgress_ = false;
    Log::Write("Review flow request failed: " +
               (result.error ? result.error->message : std::string("no review ticket")));
    return;
  }
  _playReviewInfo = result.ticket;
  const Ref<ReviewController> self(this);
  reviewManager->LaunchReviewFlow(*_playReviewInfo, [self](const MaybeError& error) {
    if (ReviewController* review = self.get())
      review->OnFlowLaunched(error);
  });
}

void ReviewController::OnFlowLaunched(const MaybeError& error) {
  _playReviewInfo.reset();
  inProgress_ = false;
  if (error) {
    Log::Write("Review flow launch failed: " + error->message);
    return;
  }
  PlayerPrefsManager::SetSupport(1);
}
