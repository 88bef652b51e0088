#pragma once

// Easing curves: progress 0..1 in, eased progress out (out-back overshoots past 1).
// Out-quad is the default wherever an animation names no curve.
enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutCubic, OutBack, OutBounce };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);
