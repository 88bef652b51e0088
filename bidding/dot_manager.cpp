/*
 * Keeps a seat's row of dot objects in step with dotState, the running trick count. Dots are
 * created at scale zero, placed by LayoutDots and brought to full size by tweens in the match's
 * scope. IncreaseDots recolours the dot its count lands on, or adds one once the count passes the
 * end of the row. CleanDots has to run between rounds, because GenerateDots appends to what the
 * row already holds.
 */
#include "bidding/dot_manager.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"

namespace {

constexpr double kSetupDelaySeconds = 0.15;
constexpr double kSetupStepSeconds = 0.05;
constexpr double kGrowSeconds = 0.1;
constexpr float kBounceScale = 2;
constexpr double kBounceSeconds = 0.1;

}  // namespace

GameObject* DotManager::MakeDot(int number, Color colour) {
  if (!dotTemplate) {
    Log::Write("DotManager: the row " + gameObject()->name() + " has no dot template");
    return nullptr;
  }
  GameObject* dot = Instantiate(dotTemplate.get(), gameObject());
  dot->SetName("dot" + std::to_string(number));
  dot->SetLocalPosition({0, 0, 0});
  // The dot starts invisible, so the caller must follow with DotSetupAnim or DotBounce to bring it
  // to scale 1.
  dot->SetLocalScale(0.0f);
  dot->SetActive(true);
  if (auto* image = dot->GetComponent<Image>())
    image->color = colour;
  dots.push_back(dot);
  LayoutDots();
  return dot;
}

void DotManager::LayoutDots() {
  // Three dots at a spacing of 22 start at -22 and land on -22, 0 and 22.
  const float first = -0.5f * kDotSpacing * static_cast<float>(dots.size() - 1);
  float x = first;
  for (const Ref<GameObject>& dot : dots) {
    if (dot)
      dot->SetLocalPosition({x, 0, 0});
    // Advances past a destroyed dot too, so the others keep their places.
    x += kDotSpacing;
  }
}

void DotManager::GenerateDots(int dotCount) {
  if (dotCount < 0 || dotCount > kMaxDots) {
    Log::Write("DotManager: " + std::to_string(dotCount) + " bid dots asked for; clamped to 0.." +
               std::to_string(kMaxDots));
    dotCount = std::clamp(dotCount, 0, kMaxDots);
  }
  for (int i = 0; i < dotCount; ++i) {
    if (MakeDot(static_cast<int>(dots.size()) + 1, kDotUntaken) == nullptr)
      return;
  }
  DotSetupAnim();
}

void DotManager::DotSetupAnim() {
  // A restart replaces the pending run; the new one copies the whole list after its delay, so
  // earlier dots still grow in.
  StopRoutine(setupRoutine_);
  setupRoutine_ = StartRoutine(DotSetupAnimRoutine(), engine().CurrentMatchScope());
}

Routine DotManager::DotSetupAnimRoutine() {
  co_await Wait(kSetupDelaySeconds);
  // A copy: the row may be cleared (and the list emptied) while the dots grow in.
  const std::vector<Ref<GameObject>> growing = dots;
  for (const Ref<GameObject>& dot : growing) {
    co_await Wait(kSetupStepSeconds);
    if (dot)
      Tween::Scale(dot.get(), 1.0f, kGrowSeconds);
  }
}

void DotManager::IncreaseDots() {
  ++dotState;
  // With a bid of 3, the fourth trick makes dotState 4 against 3 dots, so an amber dot is added.
  if (static_cast<int>(dots.size()) < dotState) {
    GenerateNewDots(0);
    return;
  }
  GameObject* dot = dots[static_cast<std::size_t>(dotState - 1)].get();
  if (dot == nullptr)
    return;
  if (auto* image = dot->GetComponent<Image>())
    image->color = kDotTaken;
  DotBounce(dot);
}

void DotManager::GenerateNewDots(int dotColor) {
  if (static_cast<int>(dots.size()) >= kMaxDots) {
    Log::Write("DotManager: the row " + gameObject()->name() + " is full; no extra dot");
    return;
  }
  GameObject* dot = MakeDot(dotState, dotColor == 0 ? kDotOvertrick : kDotNil);
  if (dot != nullptr)
    DotBounce(dot);
}

void DotManager::DotBounce(GameObject* dot) {
  if (dot == nullptr)
    return;
  InScope inMatch(engine().CurrentMatchScope());
  Sequence bounce = Tween::NewSequence();
  bounce.Append(Tween::Scale(dot, kBounceScale, kBounceSeconds))
      .Append(Tween::Scale(dot, 1.0f, kBounceSeconds))
      .SetTarget(dot);
}

void DotManager::CleanDots() {
  StopRoutine(setupRoutine_);
  setupRoutine_ = 0;
  for (const Ref<GameObject>& dot : dots) {
    if (dot)
      Destroy(dot.get());
  }
  dots.clear();
  dotState = 0;
}
