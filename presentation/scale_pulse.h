#pragma once

#include "engine/game_object.h"
#include "engine/tween.h"

// A scale pulse: to `peak` over `up` seconds, then back to 1 over `down`, as one sequence
// aimed at the object (so killing the object's tweens ends it), on the sequence's default
// curve unless the caller sets another.
inline Sequence ScalePulse(GameObject& object, float peak, double up, double down) {
  Sequence pulse = Tween::NewSequence();
  pulse.Append(Tween::Scale(&object, peak, up)).Append(Tween::Scale(&object, 1.0f, down));
  pulse.SetTarget(&object);
  return pulse;
}

// The same pulse with both steps on one out-bounce curve.
inline Sequence BouncePulse(GameObject& object, float peak, double up, double down) {
  Sequence pulse = ScalePulse(object, peak, up, down);
  pulse.SetEase(Ease::OutBounce);
  return pulse;
}

// The default-curve pulse for an object that may be missing: nothing happens then.
inline void Pulse(GameObject* object, float peak, double up, double down) {
  if (object != nullptr)
    ScalePulse(*object, peak, up, down);
}
