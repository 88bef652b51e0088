#pragma once

// The platform's generic short vibration, the one every device offers in some form (a
// gamepad rumble on the desktop, nothing where there is no motor). The game's
// VibrationManager uses it wherever the platform vibrator is not available.
class Vibrator {
 public:
  virtual ~Vibrator() = default;

  virtual void Vibrate() = 0;
};
