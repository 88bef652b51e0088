#include "presentation/how_to_play_popup.h"

#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "presentation/popup_icon_anim.h"
#include "presentation/popup_toggle.h"

void HowToPlayPopup::Awake() {
  PublishInstance(this);
}

void HowToPlayPopup::OnDestroy() {
  ClearInstance(this);
}

void AboutPopup::Awake() {
  PublishInstance(this);
}

void AboutPopup::OnDestroy() {
  ClearInstance(this);
}

bool TextPagePopup::IsOpen() const {
  return popup && popup->activeSelf();
}

void TextPagePopup::Toggle() {
  if (!popup || !black) {
    Log::Write("TextPagePopup: the page is not in the scene");
    return;
  }
  if (busy_)
    return;
  StartRoutine(ToggleRoutine(), Engine::kSceneScope);
}

Routine TextPagePopup::ToggleRoutine() {
  PopupToggleSteps steps;
  steps.opening = [this] {
    // Over the settings popup it is opened from.
    PopupRaise(black.get(), *popup);
    if (refill)
      refill();
    if (GameObject* text = content.get()) {
      GameObject* viewport = text->parent();
      if (ScrollView* view = viewport != nullptr ? viewport->GetComponent<ScrollView>() : nullptr)
        view->ScrollToStart();
    }
    if (icon)
      StartRoutine(PopupIconAnim(icon));
  };
  return PopupToggle(black, popup, std::move(steps), busy_);
}
