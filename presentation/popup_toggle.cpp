#include "presentation/popup_toggle.h"

#include "engine/game_object.h"

void PopupRaise(GameObject* black, GameObject& popup) {
  if (GameObject* group = popup.parent())
    group->SetAsLastSibling();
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
