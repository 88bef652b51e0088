#pragma once

#include <future>
#include <string>

#include "bots/coach_review.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Text;

// The coach's review of the round just played, from the round-end popup: what the player's
// bid and cards cost where the coach would have chosen otherwise, costliest first, and the
// round's total. It is worked out on a worker thread when the popup opens (the line says so
// meanwhile); its close control or its dimming layer closes it.
class RoundReviewPopup : public Behaviour {
 public:
  static constexpr int kShownDecisions = 5;

  Ref<GameObject> black;
  Ref<GameObject> popup;
  Ref<Text> body;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool IsOpen() const;
  // Blocks until a running review is done (the headless tests); the routine shows it.
  void WaitForReview();

  // The text for a review: its summary, then its flagged decisions, costliest first.
  static std::string TextOf(const coach::RoundReview& review);

 private:
  Routine Follow();

  std::future<coach::RoundReview> work_;
  RoutineId following_ = 0;
};
