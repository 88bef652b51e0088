#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The "How to play" page: a popup in the table's style over its dimming layer, the rules
// of HowToPlaySections() in a scrolling list, a close control (Esc presses it). The
// settings popup's row and the Lobby's button open it; it toggles as the other popups do,
// and opens at the top of the text.
class HowToPlayPopup : public Behaviour {
 public:
  Ref<GameObject> black;    // the dimming layer
  Ref<GameObject> popup;    // the panel
  Ref<GameObject> icon;     // the header icon, popped in at each opening
  Ref<GameObject> content;  // the scrolling text

  void Awake() override;
  void OnDestroy() override;

  // Opens the page when it is closed, closes it when it is open; a tap while it grows or
  // shrinks is ignored.
  void Toggle();
  bool IsOpen() const;

 private:
  Routine ToggleRoutine();
  bool busy_ = false;
};
