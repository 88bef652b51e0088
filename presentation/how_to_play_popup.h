#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// A page of text opened from the settings: a popup in the table's style over its dimming
// layer, sections in a scrolling list, a close control (Esc presses it). It toggles as the
// other popups do, and opens at the top of the text.
class TextPagePopup : public Behaviour {
 public:
  Ref<GameObject> black;    // the dimming layer
  Ref<GameObject> popup;    // the panel
  Ref<GameObject> icon;     // the header icon, popped in at each opening
  Ref<GameObject> content;  // the scrolling text
  // Writes the text afresh at each opening (the rules page follows the house rules).
  std::function<void()> refill;

  // Opens the page when it is closed, closes it when it is open; a tap while it grows or
  // shrinks is ignored.
  void Toggle();
  bool IsOpen() const;

 private:
  Routine ToggleRoutine();
  bool busy_ = false;
};

// The "How to play" page: the rules of HowToPlaySections(). The settings popup's row and
// the Lobby's button open it.
class HowToPlayPopup : public TextPagePopup {
 public:
  void Awake() override;
  void OnDestroy() override;
};

// The "About" page: the licence and the notices of CreditsSections(), from the settings.
class AboutPopup : public TextPagePopup {
 public:
  void Awake() override;
  void OnDestroy() override;
};
