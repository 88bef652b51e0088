#pragma once

#include <string>

#include "engine/ref.h"

class Engine;
class GameObject;

namespace desktop {

// Keyboard play of the controls, with no knowledge of the game: Tab (or an arrow key once
// Tab has started it) moves a focus along the controls a player could tap right now, in
// drawing order, and Enter or Space taps the focused one. The focused control wears a ring,
// a scene object of its own ("KeyboardFocus", over everything, taking no taps) that
// follows it each frame and goes when it can no longer be tapped.
class KeyboardFocus {
 public:
  explicit KeyboardFocus(Engine& engine) : engine_(engine) {}

  // Moves the focus `step` controls on (negative: back), wrapping round; from no focus it
  // starts at the first (or last). False when nothing can be tapped.
  bool Move(int step);
  // Taps the focused control; false when there is none.
  bool Press();
  bool active() const { return focused_.get() != nullptr; }
  // Keeps the ring on the focused control, or drops the focus once it is gone.
  void Follow();
  const GameObject* focused() const { return focused_.get(); }

  static constexpr const char* kRingName = "KeyboardFocus";
  static constexpr const char* kRingSprite = "Images/Common/FocusRing";

 private:
  GameObject* Ring();
  void Clear();

  Engine& engine_;
  Ref<GameObject> focused_;
  Ref<GameObject> ring_;
};

}  // namespace desktop
