/*
 * Locks a group of buttons as one, with the flag and the button list in a state shared by all
 * copies.
 */
#include "presentation/one_tap_lock.h"

#include <utility>

#include "engine/widgets.h"

OneTapLock::OneTapLock() : state_(std::make_shared<State>()) {}

void OneTapLock::Add(Button* control) {
  if (control == nullptr)
    return;
  state_->controls.emplace_back(control);
  // A control joining a locked group must not stay tappable until the release.
  if (state_->locked)
    control->interactable = false;
}

std::function<void()> OneTapLock::Guard(std::function<void()> action) const {
  // Capturing a copy keeps the shared state alive as long as the handler.
  return [lock = *this, action = std::move(action)] {
    if (lock.TryLock() && action)
      action();
  };
}

bool OneTapLock::TryLock() const {
  if (state_->locked)
    return false;
  // Set before Guard runs the action, so a tap raised from within it is refused.
  state_->locked = true;
  for (const Ref<Button>& control : state_->controls) {
    if (Button* button = control.get())
      button->interactable = false;
  }
  return true;
}

void OneTapLock::Release() const {
  state_->locked = false;
  for (const Ref<Button>& control : state_->controls) {
    if (Button* button = control.get())
      button->interactable = true;
  }
}

bool OneTapLock::locked() const {
  return state_->locked;
}
