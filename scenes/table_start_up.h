#pragma once

#include "engine/behaviour.h"

// The steps of the table's start-up that belong to components still to be built: each
// goes through its own seam, at its place in the start-up order (after the stored
// preferences, before the match driver deals).
class TableStartUp : public Behaviour {
 public:
  void Awake() override;
  void Start() override;
};
