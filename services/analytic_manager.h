#pragma once

#include "engine/behaviour.h"

// Starts the analytics and the social services when its scene starts. On iOS the
// platform's tracking question comes first and analytics start whatever the answer; the
// game reports nothing to either service afterwards. Nobody calls it but the platform.
class AnalyticManager : public Behaviour {
 public:
  void Start() override;

  void InitialiseAnalytics();
  void InitialiseSocial();
};
