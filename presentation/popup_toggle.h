#pragma once

#include <functional>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"

class GameObject;

// The open and close moves every popup toggle shares; each popup's component adds its own
// steps around them. Opening: PopupShow, then PopupGrow. Closing: PopupShrink, a wait of
// kPopupCloseWaitSeconds and PopupHide. The wait stays in the caller's routine, so the
// caller's scope decides what may cut the close short. The tweens start in the ambient
// scope (the running routine's), like any other tween.
inline constexpr double kPopupStepSeconds = 0.2;
inline constexpr float kPopupOvershoot = 1.2f;
inline constexpr float kPopupUndershoot = 0.9f;
// The settings and leave-question popups of a match bounce deeper on the way in.
inline constexpr float kInMatchPopupUndershoot = 0.8f;
inline constexpr double kPopupCloseWaitSeconds = 0.4;

// Draws the popup's group over its siblings, then the dimming layer (when there is one) and
// the popup over the rest of the group, so an opening popup covers any other.
void PopupRaise(GameObject* black, GameObject& popup);
// Switches the dimming layer (when there is one) and the popup on, the popup at scale 0 so
// PopupGrow brings it in from nothing.
void PopupShow(GameObject* black, GameObject& popup);
// Grows the target to kPopupOvershoot, then to `undershoot`, then to 1, one step each.
TweenRef PopupGrow(GameObject* target, float undershoot = kPopupUndershoot);
// Grows the popup to kPopupOvershoot, then shrinks it to 0, one step each.
TweenRef PopupShrink(GameObject* popup);
// The end of the close: switches off whichever of the two is still there.
void PopupHide(const Ref<GameObject>& black, const Ref<GameObject>& popup);

// A popup's own steps in its toggle, each optional.
struct PopupToggleSteps {
  float undershoot = kPopupUndershoot;
  std::function<void()> opening;  // the popup is on at scale 0 and about to grow
  std::function<void()> closing;  // the popup is about to shrink
  std::function<void()> closed;   // both are off again and `busy` is cleared
};

// One toggle by the popup's active flag, the whole open or close move above with the
// popup's own steps: `busy` holds from the start until the popup has grown or is hidden,
// so the caller can ignore a second tap meanwhile. The caller starts it in its own scope;
// `busy` belongs to the caller's component, which the routine dies with.
Routine PopupToggle(Ref<GameObject> black, Ref<GameObject> popup, PopupToggleSteps steps,
                    bool& busy);
