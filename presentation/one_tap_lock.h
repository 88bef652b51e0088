#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ref.h"

class Button;

// One tap per press for a group of controls whose action takes a while to show (a popup
// that closes over 0.35 s, a match that deals): the first tap on any control of the
// group locks them all, made not interactable so they look and act locked, and runs its
// action; every later tap is ignored until the owner releases the lock, typically when
// the controls are shown again. The new-game popup's start controls use it; any popup
// whose buttons start something that must not start twice can share the same helper.
//
// Copies share one lock, so a handler made by Guard stays valid whatever happens to the
// object that made it.
class OneTapLock {
 public:
  OneTapLock();

  // A control of the group: locked and released with the others.
  void Add(Button* control);
  // A tap handler for a control of the group: the first tap locks the group and runs
  // `action`; a tap while locked does nothing.
  std::function<void()> Guard(std::function<void()> action) const;
  // Locks the group; false (and nothing changes) when it was already locked.
  bool TryLock() const;
  // Makes the group's controls interactable again and lets the next tap through.
  void Release() const;
  bool locked() const;

 private:
  struct State {
    bool locked = false;
    std::vector<Ref<Button>> controls;
  };
  std::shared_ptr<State> state_;
};
