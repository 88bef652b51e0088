#pragma once

#include "engine/behaviour.h"

// A shortcut past the round-end popup's control: toggles the round-end popup, then deals
// the next round while the match goes on, or a new match once it is decided. No control of
// the match flow uses it; a developer control or the simulator may.
class DealCardsButton : public Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

  void DealCards();
};
