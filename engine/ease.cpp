/*
 * Maps linear progress to eased progress, clamping the input to 0..1 first so a time outside the
 * range gives an end value.
 */
#include "engine/ease.h"

#include <algorithm>

namespace {
// The customary overshoot of the out-back curve (about 10 % past the target).
constexpr float kBackOvershoot = 1.70158f;

// Four arcs of the same parabola, shifted so that each meets the next at 1: at t = 2/2.75 the
// second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d)
    return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::OutBack: {
      // u runs from -1 to 0, so the curve starts at 0 and ends at 1.
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}
