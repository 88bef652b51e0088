#pragma once

#include <cstdint>

#include "engine/services/service_error.h"

// The amplitude scale of a one-shot vibration.
inline constexpr int kMinVibrationAmplitude = 1;
inline constexpr int kMaxVibrationAmplitude = 255;

// The phone's own vibrator service, with timed and one-shot vibrations. The game's
// VibrationManager obtains it once when it is created and, on Android, makes its soft tick
// with it: a plain timed vibration up to API level 25, a one-shot effect from 26. Every
// operation is answered at once; a failure comes back as the platform's message.
class PlatformVibrator {
 public:
  virtual ~PlatformVibrator() = default;

  // Obtains the vibrator service; must succeed before the vibrations are used.
  virtual MaybeError Initialise() = 0;
  virtual bool HasVibrator() const = 0;
  // A plain timed vibration.
  virtual MaybeError Vibrate(std::int64_t milliseconds) = 0;
  // A one-shot effect at `amplitude` on the 1..255 scale.
  virtual MaybeError Vibrate(std::int64_t milliseconds, int amplitude) = 0;
};
