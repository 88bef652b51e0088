#pragma once

#include <string>

#include "engine/ref.h"

class Engine;
class GameObject;

namespace desktop {

// The one keyboard focus: on a control or on a card of the user's hand, never both. Tab
// (or an arrow key once Tab has started it) moves it along the controls a player could tap
// right now, in drawing order; while the user is to play, Left and Right move it along the
// playable cards of the hand (presentation/hand_focus.h). Enter or Space taps the focused
// thing where a click would land. A focused control wears a ring, a scene object of its own
// ("KeyboardFocus", over everything, taking no taps) that follows it each frame and goes
// when it can no longer be tapped; a focused card, and a playable card under the mouse,
// stand a little out of the fan instead. Once a focused card is played, the focus moves to
// its neighbour in the hand; while the user is to play, a focus on a card that may not be
// played moves to the nearest playable one.
class KeyboardFocus {
 public:
  explicit KeyboardFocus(Engine& engine) : engine_(engine) {}

  // Moves the focus `step` controls on (negative: back), wrapping round; from no focus (or
  // a card) it starts at the first (or last). False when nothing can be tapped.
  bool Move(int step);
  // Moves the focus `step` playable cards along the hand. False when the user is not to
  // play; true (the key is used) when they are, even with no card further that way.
  bool MoveCard(int step);
  // Taps the focused control or card; false when there is none.
  bool Press();
  // Lets go of the focus (the table used the key for a selection of its own).
  void Drop() { Clear(); }
  bool active() const { return focused_.get() != nullptr; }
  bool onCard() const { return active() && onCard_; }
  // The card under the mouse (null: none), lifted while it may be played. The mouse moving
  // onto another card ends a focus on a card; the arrows then go on from the hovered card,
  // and drop the hover until the mouse moves again.
  void Hover(GameObject* card);
  // Keeps the ring on the focused control (or the focus on the hand), or drops the focus
  // once it is gone; lifts the card pointed at.
  void Follow();
  const GameObject* focused() const { return focused_.get(); }

  static constexpr const char* kRingName = "KeyboardFocus";
  static constexpr const char* kRingSprite = "Images/Common/FocusRing";

 private:
  GameObject* Ring();
  void Clear();

  void HideRing();

  Engine& engine_;
  Ref<GameObject> focused_;
  bool onCard_ = false;
  // The focused card's neighbour, taken when the card was pressed: it gets the focus once
  // the card has left the hand.
  Ref<GameObject> afterPlay_;
  Ref<GameObject> hovered_;
  Ref<GameObject> ring_;
};

}  // namespace desktop
