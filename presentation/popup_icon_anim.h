#pragma once

#include "engine/ref.h"
#include "engine/routine.h"

class GameObject;

// The header icon of a popup pops in a moment after the popup opens: scale 0, a 0.4 s
// pause, then 1.2, 0.9 and 1 over 0.2 s each. Shared by every popup with a header icon;
// the popup's component starts it (StartRoutine(PopupIconAnim(icon))). An icon destroyed
// meanwhile ends it quietly.
Routine PopupIconAnim(Ref<GameObject> icon);

inline constexpr double kPopupIconDelaySeconds = 0.4;
inline constexpr double kPopupIconStepSeconds = 0.2;
