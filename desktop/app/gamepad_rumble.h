#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/platform_vibrator.h"
#include "engine/services/vibrator.h"

namespace desktop {

// The desktop's haptics: a short rumble of the first game controller that can rumble, when
// one is plugged in, and nothing otherwise. It opens every controller, so their buttons
// reach the input mapper as events. The app forwards controller hot-plug events so a
// pad plugged in mid-game starts working. Shared by the two vibration services below.
class GamepadRumble {
 public:
  GamepadRumble();
  ~GamepadRumble();
  GamepadRumble(const GamepadRumble&) = delete;
  GamepadRumble& operator=(const GamepadRumble&) = delete;

  void HandleEvent(const SDL_Event& event);
  bool HasController() const { return controller_ != nullptr; }
  // Strength from 0 to 1; false when there is nothing to rumble.
  bool Rumble(float strength, std::uint32_t milliseconds);

 private:
  void OpenFirst();
  void Close();

  bool started_ = false;
  std::vector<SDL_GameController*> pads_;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  bool loggedMissing_ = false;
};

// The generic short vibration: a 30 ms soft rumble.
class RumbleVibrator final : public Vibrator {
 public:
  explicit RumbleVibrator(std::shared_ptr<GamepadRumble> rumble) : rumble_(std::move(rumble)) {}
  void Vibrate() override;

 private:
  std::shared_ptr<GamepadRumble> rumble_;
};

// The phone vibrator's operations answered with the same rumble, for builds that treat the
// desktop like a phone: available while a controller is plugged in.
class RumblePlatformVibrator final : public PlatformVibrator {
 public:
  explicit RumblePlatformVibrator(std::shared_ptr<GamepadRumble> rumble)
      : rumble_(std::move(rumble)) {}
  MaybeError Initialise() override;
  bool HasVibrator() const override;
  MaybeError Vibrate(std::int64_t milliseconds) override;
  MaybeError Vibrate(std::int64_t milliseconds, int amplitude) override;

 private:
  std::shared_ptr<GamepadRumble> rumble_;
};

}  // namespace desktop
