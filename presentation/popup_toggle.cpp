/*
 * Holds the steps popups share for coming to the front, growing, shrinking and hiding. PopupToggle
 * ties show, grow, shrink and hide together, choosing the direction from whether the panel is
 * active and running the caller's hooks in between.
 */
#include "presentation/popup_toggle.h"

#include "engine/engine.h"
#include "engine/game_object.h"

void PopupRaise(GameObject* black, GameObject& popup) {
  if (GameObject* group = popup.parent())
    group->SetAsLastSibling();
  // The dimming layer is raised before the popup, so among siblings the popup ends up last, in
  // front of it.
  if (black != nullptr)
    black->SetAsLastSibling();
  popup.SetAsLastSibling();
}

void PopupShow(GameObject* black, GameObject& popup) {
  if (black != nullptr)
    black->SetActive(true);
  popup.SetActive(true);
  popup.SetLocalScale(0.0f);
}

TweenRef PopupGrow(GameObject* target, float undershoot) {
  Sequence grow = Tween::NewSequence();
  grow.Append(Tween::Scale(target, kPopupOvershoot, kPopupStepSeconds))
      .Append(Tween::Scale(target, undershoot, kPopupStepSeconds))
      .Append(Tween::Scale(target, 1.0f, kPopupStepSeconds))
      .SetTarget(target);
  return grow.AsTween();
}

TweenRef PopupShrink(GameObject* popup) {
  Sequence shrink = Tween::NewSequence();
  shrink.Append(Tween::Scale(popup, kPopupOvershoot, kPopupStepSeconds))
      .Append(Tween::Scale(popup, 0.0f, kPopupStepSeconds))
      .SetTarget(popup);
  return shrink.AsTween();
}

void PopupHide(const Ref<GameObject>& black, const Ref<GameObject>& popup) {
  if (black)
    black->SetActive(false);
  if (popup)
    popup->SetActive(false);
}

Routine PopupToggle(Ref<GameObject> black, Ref<GameObject> popup, PopupToggleSteps steps,
                    bool& busy) {
  GameObject* target = popup.get();
  if (target == nullptr)
    co_return;
  busy = true;
  // Ends any tween still scaling this panel, which would otherwise compete with the new one; the
  // sequences above set the target for this.
  Engine::Current().Tweens().KillTarget(target);
  if (!target->activeSelf()) {
    PopupShow(black.get(), *target);
    if (steps.opening)
      steps.opening();
    PopupGrow(target, steps.undershoot);
    // Matches the three steps of PopupGrow; a step added there needs a longer wait here.
    co_await Wait(3 * kPopupStepSeconds);
    busy = false;
    co_return;
  }
  if (steps.closing)
    steps.closing();
  PopupShrink(target);
  co_await Wait(2 * kPopupStepSeconds + kPopupCloseWaitSeconds);
  PopupHide(black, popup);
  // Cleared before the closed hook, so that hook may start another toggle.
  busy = false;
  if (steps.closed)
    steps.closed();
}
