/*
 * Runs the won-match celebration as endless spin tweens and two timed routines. The spins live in
 * the scene scope behind a one-time flag; the confetti and title routines live in the current
 * match's scope. The confetti routine, a restart and the clean-up share copies_, and the last two
 * stop the routine before they empty the list.
 */
#include "match/end_game_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"

void EndGameManager::Awake() {
  PublishInstance(this);
}

void EndGameManager::OnDestroy() {
  ClearInstance(this);
}

void EndGameManager::BurstAnim() {
  if (burstStarted)
    return;
  burstStarted = true;
  // Each step adds to the last, for the rest of the scene whatever match is in play.
  if (burstA) {
    // One degree each 0.05 s makes 20 degrees a second, a full turn in 18 s; burstB turns the
    // other way, more slowly.
    Tween::Rotate(burstA.get(), kBurstAStepDegrees, kBurstAStepSeconds)
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental)
        .SetScope(Engine::kSceneScope);
  }
  if (burstB) {
    Tween::Rotate(burstB.get(), kBurstBStepDegrees, kBurstBStepSeconds)
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental)
        .SetScope(Engine::kSceneScope);
  }
}

void EndGameManager::FireWorksAnim() {
  if (!firework) {
    Log::Write("EndGameManager: no confetti template on the table");
    return;
  }
  // A celebration still running ends before a new one begins.
  StopRoutine(fireworksRoutine_);
  // A stopped routine does not reach its own clean-up, so its copies are destroyed here.
  for (Ref<GameObject>& copy : copies_) {
    if (copy)
      Destroy(copy.get());
  }
  copies_.clear();
  fireworksRoutine_ = StartRoutine(FireWorksRoutine(), engine().CurrentMatchScope());
}

Routine EndGameManager::FireWorksRoutine() {
  for (GameObject* place : {pos1.get(), pos2.get(), pos3.get()}) {
    // The wait comes before the check, so a missing place still uses its 0.25 s: copies appear at
    // 0.25, 0.5 and 0.75 s and go at 1.75 s.
    co_await Wait(kFireworkStep);
    if (place == nullptr || !firework)
      continue;
    GameObject* copy = Instantiate(firework.get(), place);
    if (copy == nullptr)
      continue;
    copy->SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
    copies_.push_back(copy);
  }
  co_await Wait(kFireworkLinger);
  for (Ref<GameObject>& copy : copies_) {
    if (copy)
      Destroy(copy.get());
  }
  copies_.clear();
}

void EndGameManager::WinTitleAnim() {
  StopRoutine(titleRoutine_);
  titleRoutine_ = StartRoutine(WinTitleRoutine(), engine().CurrentMatchScope());
}

Routine EndGameManager::WinTitleRoutine() {
  for (GameObject* piece :
       {oliveCrown.get(), goldSpades.get(), trumpetLeft.get(), trumpetRight.get()}) {
    if (piece != nullptr)
      piece->SetLocalScale(0.0f);
  }
  // Counted from the start, the crown bounces at 0.6 s, the trumpets at 0.9 s and the spades at
  // 1.2 s.
  co_await Wait(kTitleFirstWait);
  BounceAnims(oliveCrown.get());
  co_await Wait(kTitleStepWait);
  BounceAnims(trumpetLeft.get());
  BounceAnims(trumpetRight.get());
  co_await Wait(kTitleStepWait);
  BounceAnims(goldSpades.get());
}

void EndGameManager::BounceAnims(GameObject* chosen) {
  if (chosen == nullptr)
    return;
  Sequence bounce = Tween::NewSequence();
  bounce.Append(Tween::Scale(chosen, kBounceOvershoot, kBounceStepSeconds))
      .Append(Tween::Scale(chosen, 1.0f, kBounceStepSeconds))
      .SetTarget(chosen);
}

void EndGameManager::DestroyCelebrationCopies() {
  StopRoutine(fireworksRoutine_);
  StopRoutine(titleRoutine_);
  for (Ref<GameObject>& copy : copies_) {
    if (copy)
      Destroy(copy.get());
  }
  copies_.clear();
  for (GameObject* piece :
       {oliveCrown.get(), goldSpades.get(), trumpetLeft.get(), trumpetRight.get()}) {
    if (piece == nullptr)
      continue;
    // The stopped title routine may leave a piece at scale 0 or mid-bounce. Its tween is killed
    // first, or it would go on changing the scale set next.
    engine().Tweens().KillTarget(piece);
    piece->SetLocalScale(1.0f);
  }
}

int EndGameManager::FireworkCopies() const {
  int count = 0;
  for (const Ref<GameObject>& copy : copies_) {
    if (copy && !copy->pendingDestroy())
      ++count;
  }
  return count;
}
