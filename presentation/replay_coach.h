#pragma once

#include <array>
#include <future>
#include <string>
#include <vector>

#include "bots/coach_review.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class HandsScreen;
class Text;

// The coach in the Hands screen's replay: the review of the player's round shown, worked
// out on a worker thread when a round is opened; a gold mark on the slider at each decision
// it flags, and the flagged decision's line while the replay stands just before it (the
// round's summary otherwise). HandsScreen calls Repaint after each of its paints.
class ReplayCoach : public Behaviour {
 public:
  // Scene content (set in the scene).
  Ref<HandsScreen> screen;
  Ref<Text> line;
  // A hidden mark over each of the slider's stops, 0 (the deal) to 13.
  std::array<Ref<GameObject>, 14> marks;

  void Start() override;
  void OnDestroy() override;

  void Repaint();
  // Blocks until a running review is done (the headless tests); the routine shows it.
  void WaitForReview();

  const coach::RoundReview& review() const { return review_; }
  bool reviewed() const { return reviewed_; }
  // The slider steps the marks stand at.
  std::vector<int> MarkedSteps() const;

 private:
  Routine Follow();
  void ShowMarks();
  void ShowLine();

  int match_ = -1;
  int round_ = -1;
  std::future<coach::RoundReview> work_;
  coach::RoundReview review_;
  bool reviewed_ = false;
  RoutineId following_ = 0;
};
