#pragma once

#include <cstdint>

#include "engine/behaviour.h"

class PlatformVibrator;

// Gives the short, soft haptic tick of a throw, a bid or a won trick. On Android it uses
// the phone's vibrator service, obtained once when the component is created: a plain
// timed vibration up to API level 25, a one-shot effect from 26. Elsewhere, or when the
// service could not be obtained, the platform's generic vibration. Reached through
// InstanceOf<VibrationManager>().
class VibrationManager : public Behaviour {
 public:
  static constexpr int kSoftAmplitude = 128;

  // Length of one tick, in milliseconds.
  std::int64_t softVibrationDuration = 30;
  bool initialized = false;

  void Awake() override;
  void OnDestroy() override;

  void InitializeVibrator();
  void VibrateLight();

 private:
  void GenericVibrate();

  // The phone's vibrator service once obtained; the engine's services own it.
  PlatformVibrator* vibrator_ = nullptr;
};
