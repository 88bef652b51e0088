#pragma once

#include "engine/behaviour.h"

// The table's start-up steps that no component of their own takes at that point: the
// background tint and the seat panels, and the seams of the components still to come
// (daily goals, badges). It sits after the stored preferences and the level, and before
// the services and the match driver, so its hooks run in the table's start-up order.
class TableStartUp : public Behaviour {
 public:
  void Awake() override;
  void Start() override;
};
