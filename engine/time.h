#pragma once

#include <cmath>
#include <cstdint>

// The game's clock counts whole microseconds. A double clock drifts: thirty steps of
// 1/60 s end just before 0.5 s and a wait resumes one frame late.
using Micros = std::int64_t;

// One frame at 60 fps, as the test world and the simulator step it.
inline constexpr Micros kFrameMicros = 16667;

inline Micros SecondsToMicros(double seconds) {
  return static_cast<Micros>(std::llround(seconds * 1e6));
}

inline double MicrosToSeconds(Micros micros) {
  return static_cast<double>(micros) / 1e6;
}
