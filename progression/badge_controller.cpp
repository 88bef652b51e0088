/*
 * Takes a badge widget from its tap through the unlock animation to the endless loops of the
 * unlocked look. TapToUnlock checks the badge against BadgeManager's list, the routine records it
 * and plays the steps, and its end starts the icon pulse and the glow. Loops are kept in loops_ by
 * object and kind, so a restart finds and stops its predecessor. A loop checks its object once a
 * round and ends by itself when that is hidden or gone.
 */
#include "progression/badge_controller.h"

#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "presentation/scale_pulse.h"
#include "presentation/sound_manager.h"
#include "progression/badge_manager.h"

namespace {

// Icon pulse: to 1.05 and back over 1 s each, a round every 2 s.
constexpr float kIconPulsePeak = 1.05f;
constexpr double kIconPulseHalf = 1.0;
// Not less than twice the half, or a round would start before the last one had ended.
constexpr double kIconPulsePeriod = 2.0;
// Glow: alpha to 0.4, then to 0.8, over 1 s each, a round every 2 s.
constexpr float kGlowLow = 0.4f;
constexpr float kGlowHigh = 0.8f;
constexpr double kGlowHalf = 1.0;
constexpr double kGlowPeriod = 2.0;
// Hint pulse: to 1.1 and back over 0.5 s each, a round every second.
constexpr float kHintPulsePeak = 1.1f;
constexpr double kHintPulseHalf = 0.5;
constexpr double kHintPulsePeriod = 1.0;

// The unlock sequence's steps.
constexpr float kLockOvershoot = 1.2f;
constexpr double kLockGrowSeconds = 0.15;
constexpr double kLockShrinkSeconds = 0.1;
constexpr double kRevealSeconds = 0.25;

enum LoopKind { kIconPulse = 0, kGlow = 1, kHintPulse = 2 };

bool Running(const Ref<GameObject>& object) {
  return object && object->ActiveInHierarchy();
}

}  // namespace

void BadgeController::Start() {
  sound_ = InstanceOf<SoundManager>();
}

std::optional<BadgeCode> BadgeController::Code() const {
  // An empty letter, as before layout, or a longer text gives no code; "B" with number 1 is parsed
  // as "B1".
  if (chosenType.size() != 1)
    return std::nullopt;
  return ParseBadgeCode(chosenType + std::to_string(chosenNo));
}

Button* BadgeController::button() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<Button>() : nullptr;
}

void BadgeController::SetInteractable(bool interactable) {
  if (Button* control = button())
    control->interactable = interactable;
}

Image* BadgeController::LockImage() const {
  if (!lockIcon)
    return nullptr;
  GameObject* icon = lockIcon->Find("Icon");
  return icon != nullptr ? icon->GetComponent<Image>() : nullptr;
}

void BadgeController::TapToUnlock() {
  BadgeManager* badges = InstanceOf<BadgeManager>();
  const std::optional<BadgeCode> code = Code();
  if (badges == nullptr || !code) {
    Log::Write("BadgeController: tap on badge \"" + chosenType + std::to_string(chosenNo) +
               "\" ignored: " + (badges == nullptr ? "no BadgeManager" : "not laid out yet"));
    return;
  }
  if (ListHasBadge(badges->badgeList, *code)) {
    SetInteractable(false);
    Log::Write("BadgeController: badge " + BadgeCodeText(*code) + " is unlocked already");
    return;
  }
  StartRoutine(TapToUnlockRoutine(), Engine::kSceneScope);
}

Routine BadgeController::TapToUnlockRoutine() {
  // Switched off before the first wait, so a second tap cannot start the sequence again while it
  // plays.
  SetInteractable(false);
  if (badgeContainer)
    badgeContainer->SetActive(true);
  if (badgeIcon)
    badgeIcon->SetLocalScale(0.0f);
  // Recorded before the first wait, so the unlock does not depend on the animation reaching its
  // end.
  if (BadgeManager* badges = InstanceOf<BadgeManager>())
    badges->AddBadgeToList(chosenType + std::to_string(chosenNo));
  if (lockIcon) {
    Sequence away = Tween::NewSequence();
    away.Append(Tween::Scale(lockIcon.get(), kLockOvershoot, kLockGrowSeconds))
        .Append(Tween::Scale(lockIcon.get(), 0.0f, kLockShrinkSeconds));
    away.SetTarget(lockIcon.get());
  }
  // The lock's 0.15 s growth and 0.1 s shrink fill this 0.25 s step, so it is hidden once it has
  // reached size 0.
  co_await Wait(kUnlockLockStep);

  if (lockIcon)
    lockIcon->SetActive(false);
  if (SoundManager* sound = sound_.get())
    sound->WinRewardSound();
  if (barCover)
    barCover->SetActive(false);
  if (filledBar)
    filledBar->fillAmount = 0;
  if (processTxt)
    processTxt->text.clear();
  if (barTick) {
    barTick->SetActive(true);
    barTick->SetLocalScale(0.0f);
    Tween::Scale(barTick.get(), 1.0f, kRevealSeconds);
  }
  if (badgeIcon)
    Tween::Scale(badgeIcon.get(), 1.0f, kRevealSeconds);
  // As long as the 0.25 s pop-in, because the pulse started below sets the icon's scale itself.
  co_await Wait(kUnlockRevealStep);

  if (highlight)
    highlight->gameObject()->SetActive(true);
  BadgeMoveAnim(badgeIcon.get());
  BadgeCoverFadeAnim(highlight.get());
}

// Stops the loop recorded for this object and kind, then records id unless it is 0, which means
// stop only. The pointer serves as a key and is not followed. An entry can outlive its loop, since
// a loop that ends by itself does not remove it.
void BadgeController::ReplaceLoop(const GameObject* target, int kind, RoutineId id) {
  const auto key = std::make_pair(target, kind);
  auto it = loops_.find(key);
  if (it != loops_.end()) {
    StopRoutine(it->second);
    loops_.erase(it);
  }
  if (id != 0)
    loops_[key] = id;
}

void BadgeController::BadgeMoveAnim(GameObject* target, double firstDelay) {
  if (target == nullptr)
    return;
  // The old loop is stopped before the new one starts, so the two do not run side by side; the
  // second call only records the new id.
  ReplaceLoop(target, kIconPulse, 0);
  ReplaceLoop(
      target, kIconPulse,
      StartRoutine(PulseLoop(target, kIconPulsePeak, kIconPulseHalf, kIconPulsePeriod, firstDelay),
                   Engine::kSceneScope));
}

void BadgeController::TapToUnlockAnim(GameObject* target) {
  if (target == nullptr)
    return;
  target->SetActive(true);
  ReplaceLoop(target, kHintPulse, 0);
  ReplaceLoop(target, kHintPulse,
              StartRoutine(PulseLoop(target, kHintPulsePeak, kHintPulseHalf, kHintPulsePeriod, 0),
                           Engine::kSceneScope));
}

void BadgeController::BadgeCoverFadeAnim(Image* glow) {
  if (glow == nullptr)
    return;
  glow->gameObject()->SetActive(true);
  ReplaceLoop(glow->gameObject(), kGlow, 0);
  ReplaceLoop(glow->gameObject(), kGlow, StartRoutine(GlowLoop(glow), Engine::kSceneScope));
}

Routine BadgeController::PulseLoop(Ref<GameObject> target, float peak, double half, double period,
                                   double firstDelay) {
  if (firstDelay > 0)
    co_await Wait(firstDelay);
  if (target)
    target->SetLocalScale(1.0f);
  // Tested once a period, so hiding the object is noticed up to one period later, 2 s for the
  // icon; only then are its animations cancelled.
  while (Running(target)) {
    ScalePulse(*target, peak, half, half).SetScope(Engine::kSceneScope);
    co_await Wait(period);
  }
  if (GameObject* object = target.get())
    engine().Tweens().KillTarget(object);
}

Routine BadgeController::GlowLoop(Ref<Image> glow) {
  GameObject* object = glow ? glow->gameObject() : nullptr;
  // Held apart from glow, so the cleanup after the loop can still reach the object when the image
  // itself is gone.
  const Ref<GameObject> target = object;
  if (object != nullptr)
    object->SetLocalScale(1.0f);
  while (glow && Running(target)) {
    Sequence round = Tween::NewSequence();
    round.Append(Tween::Fade(glow.get(), kGlowLow, kGlowHalf))
        .Append(Tween::Fade(glow.get(), kGlowHigh, kGlowHalf));
    round.SetTarget(target.get());
    round.SetScope(Engine::kSceneScope);
    co_await Wait(kGlowPeriod);
  }
  if (GameObject* gone = target.get())
    engine().Tweens().KillTarget(gone);
}
