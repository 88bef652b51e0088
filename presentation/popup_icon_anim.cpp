/*
 * Hides a popup's icon, waits, then starts a three-step bounce and ends without waiting for it.
 */
#include "presentation/popup_icon_anim.h"

#include "engine/game_object.h"
#include "engine/tween.h"

namespace {

constexpr float kIconOvershoot = 1.2f;
constexpr float kIconUndershoot = 0.9f;

}  // namespace

Routine PopupIconAnim(Ref<GameObject> icon) {
  if (!icon)
    co_return;
  icon->SetLocalScale(0.0f);
  co_await Wait(kPopupIconDelaySeconds);
  // Fetched again because the icon may have been destroyed during the wait; an earlier pointer
  // would dangle.
  GameObject* target = icon.get();
  if (target == nullptr)
    co_return;
  Sequence sequence = Tween::NewSequence();
  sequence.Append(Tween::Scale(target, kIconOvershoot, kPopupIconStepSeconds))
      .Append(Tween::Scale(target, kIconUndershoot, kPopupIconStepSeconds))
      .Append(Tween::Scale(target, 1.0f, kPopupIconStepSeconds))
      .SetTarget(target);
}
