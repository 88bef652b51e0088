#pragma once

#include <optional>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/services/store_review.h"

// Offers the store's in-app review prompt after a strong round: the round-end title calls
// ReviewInAppPopup, which from the fourth match on, until a launch has once gone through,
// asks the store for a review flow half a second later and launches it. Whether the store
// then shows its prompt is the store's decision; the game only records a launch without
// error ("Support Us"), after which the prompt is never offered again. Reached through
// InstanceOf<ReviewController>().
class ReviewController : public Behaviour {
 public:
  // The prompt is offered once this many matches were started.
  static constexpr int kReviewFromGameCount = 4;
  static constexpr double kReviewDelaySeconds = 0.5;

  // The store's review service, taken when the component is created.
  StoreReview* reviewManager = nullptr;
  // The store's ticket, held only while the flow is being launched.
  std::optional<ReviewTicket> _playReviewInfo;

  void Awake() override;
  void OnDestroy() override;

  // Takes the store's review service.
  void PrepareReview();
  // Offers the prompt (timed; the caller does not wait for it).
  void ReviewInAppPopup();

  // True from the start of an offer until the store has answered its launch (or refused).
  bool reviewInProgress() const { return inProgress_; }

 private:
  Routine ReviewInAppPopupRoutine();
  void RequestFlow();
  void OnFlowRequested(const ReviewFlowResult& result);
  void OnFlowLaunched(const MaybeError& error);

  bool inProgress_ = false;
};
