#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/app/keyboard_focus.h"
#include "desktop/app/letterbox.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/time.h"

class Engine;
class ScrollView;

namespace desktop {

// How window points (the units of SDL's mouse events) meet the output's pixels and the
// design space. On a high-DPI screen one point is several pixels.
struct PointerMapping {
  Letterbox box;
  float pixelsPerPointX = 1;
  float pixelsPerPointY = 1;
  float windowWidth = 0;  // in points
  float windowHeight = 0;

  // The design point under a window point, or nothing outside the window.
  std::optional<Vec2> WindowToDesign(Vec2 windowPoint) const;
};

PointerMapping MakePointerMapping(int windowWidth, int windowHeight, int outputWidth,
                                  int outputHeight);

// Turns SDL's input events into the engine's: a click or a touch becomes a tap in design
// space when it is released without having dragged (the engine's hit test decides what it
// hits); a drag or the wheel over a scroll view scrolls it, and so do the arrow, page and
// Home/End keys; Tab, the arrows and Enter move a focus along the controls and the hand and
// press them (keyboard_focus.h); other named keys (digits, letters, the arrows no focus takes)
// go to the table (Engine::PressKey); typed text goes into the focused input field; Esc taps
// the topmost close control (close_control.h). A game controller's d-pad, A and B act as the
// arrows, Enter and Esc. One pointer at a time: a second finger is ignored. Keys pressed
// while the popup an Esc closed is still shrinking wait for it to go, then act in order:
// a second Esc closes the next popup, not the closing one again.
class InputMapper {
 public:
  explicit InputMapper(Engine& engine) : engine_(engine) {}

  // Returns true when the event was an input event it used.
  bool HandleEvent(const SDL_Event& event, const PointerMapping& mapping);
  // Called once a frame: SDL's text input is on exactly while a field has the focus; the
  // keyboard focus follows its control or card, and the card under the mouse lifts.
  void SyncTextInput();
  const KeyboardFocus& focus() const { return focus_; }

  // The longest a key waits for a closing popup; a close control still there by then did
  // not close anything, and the key goes to it.
  static constexpr double kCloseHoldSeconds = 1.5;

  // How far (design units) a press moves before it counts as a drag and not a tap.
  static constexpr float kDragThreshold = 24;
  // Design units a scroll view moves per wheel notch.
  static constexpr float kWheelStep = 90;

 private:
  void Press(Vec2 design);
  void Move(Vec2 design);
  void Release(std::optional<Vec2> design);
  bool Escape();
  // A key held while a popup closes: Esc, or a named key with Shift as `back`.
  struct HeldKey {
    std::string name;  // "Escape" for Esc
    bool back = false;
  };
  // Whether the close control an Esc tapped is still there, shrinking with its popup.
  bool Closing();
  // Esc or a named key, or held while a popup closes.
  bool KeyOrHold(HeldKey key);
  void ReplayHeldKeys();
  // A named key ("Tab", "Left", "Enter", "7", "N"; a controller button as its key): the
  // focus (keyboard_focus.h) and the table's own keys (Engine::PressKey). `back` is Shift.
  bool Key(const std::string& name, bool repeat, bool back);
  // The arrow, page and Home/End keys scroll the view under the mouse, or else the
  // topmost one showing (an open popup's list); false when no view is showing.
  bool ScrollKey(SDL_Keycode key);
  ScrollView* ScrollViewAt(Vec2 design) const;
  ScrollView* TopmostScrollView() const;

  Engine& engine_;
  KeyboardFocus focus_{engine_};
  bool pressed_ = false;
  bool dragging_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  Vec2 pressAt_;
  Vec2 lastAt_;
  std::optional<Vec2> mouseAt_;
  // The mouse points at what is under it until a key moves the focus along the hand.
  bool hoverActive_ = false;
  // The close control the last Esc tapped, and when.
  Ref<GameObject> closing_;
  Micros closingSince_ = 0;
  std::vector<HeldKey> held_;
};

// The name the table knows a key by ("Left", "Enter", "Space", "7", "N"), or none.
std::optional<std::string> KeyName(SDL_Keycode key);

}  // namespace desktop
