#include "presentation/replay_coach.h"

#include <chrono>

#include "engine/background_work.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "presentation/coach_hint.h"
#include "presentation/hands_screen.h"

void ReplayCoach::Start() {
  // A replay opened as the scene starts (a command line's) painted before this started:
  // its review is taken from here.
  if (work_.valid())
    following_ = StartRoutine(Follow(), Engine::kSceneScope, "ReplayCoach.Follow");
}

void ReplayCoach::OnDestroy() {
  if (work_.valid())
    work_.wait();
}

void ReplayCoach::Repaint() {
  HandsScreen* hands = screen.get();
  if (hands == nullptr)
    return;
  if (!hands->replaying()) {
    match_ = -1;
    round_ = -1;
    return;
  }
  if (hands->match() != match_ || hands->round() != round_) {
    match_ = hands->match();
    round_ = hands->round();
    reviewed_ = false;
    review_ = {};
    const ReviewMatch& recorded = hands->history().matches[static_cast<std::size_t>(match_)];
    const coach::PlayedRound played = coach::RoundOfHistory(recorded, round_);
    if (work_.valid())
      work_.wait();
    work_ = StartBackgroundWork([played] {
      return coach::ReviewPlayerRound(played, cards::kUser, coach_hints::kHintSeed);
    });
    if (following_ == 0)
      following_ = StartRoutine(Follow(), Engine::kSceneScope, "ReplayCoach.Follow");
  }
  ShowMarks();
  ShowLine();
}

void ReplayCoach::WaitForReview() {
  if (work_.valid())
    work_.wait();
}

Routine ReplayCoach::Follow() {
  while (work_.valid()) {
    if (work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      review_ = work_.get();
      reviewed_ = true;
      ShowMarks();
      ShowLine();
      break;
    }
    co_await NextFrame();
  }
  following_ = 0;
}

std::vector<int> ReplayCoach::MarkedSteps() const {
  std::vector<int> steps;
  if (!reviewed_)
    return steps;
  for (const coach::ReviewedDecision& decision : review_.decisions) {
    if (decision.flagged)
      steps.push_back(coach::ReplayStep(decision));
  }
  return steps;
}

void ReplayCoach::ShowMarks() {
  std::array<bool, 14> marked{};
  for (int step : MarkedSteps()) {
    if (step >= 0 && step < static_cast<int>(marked.size()))
      marked[static_cast<std::size_t>(step)] = true;
  }
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (GameObject* mark = marks[i].get(); mark != nullptr && mark->activeSelf() != marked[i])
      mark->SetActive(marked[i]);
  }
}

void ReplayCoach::ShowLine() {
  Text* text = line.get();
  const HandsScreen* hands = screen.get();
  if (text == nullptr || hands == nullptr)
    return;
  if (!reviewed_) {
    text->text = hands->replaying() ? "The coach is looking at your round…" : "";
    return;
  }
  // The decision made next from the place shown: the bid at the deal, then each trick's card.
  for (const coach::ReviewedDecision& decision : review_.decisions) {
    if (decision.flagged && coach::ReplayStep(decision) == hands->shown() &&
        (decision.trick > 0 || hands->shown() == 0)) {
      text->text = "Coach: " + decision.line;
      return;
    }
  }
  text->text = "Coach: " + review_.Summary();
}
