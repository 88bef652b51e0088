/*
 * Keeps SDL's game controllers open and turns vibration requests into rumble on one of them.
 * Startup and hot-plug events both go through OpenFirst, which fills the list of open pads and
 * picks the vibrating one. The two vibrator classes hold no device state: they turn their
 * arguments into a strength and a duration and pass these to the shared GamepadRumble, so a pad
 * plugged in or pulled out affects both at once.
 */
#include "desktop/app/gamepad_rumble.h"

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace desktop {
namespace {

constexpr std::uint32_t kSoftTickMs = 30;
constexpr float kSoftTickStrength = 0.5f;
// Longest rumble the phone-style calls may ask for.
constexpr std::int64_t kMaxRumbleMs = 5000;

}  // namespace

GamepadRumble::GamepadRumble() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Write(std::string("desktop: no game controller support (") + SDL_GetError() +
               "); no vibration");
    return;
  }
  started_ = true;
  OpenFirst();
}

GamepadRumble::~GamepadRumble() {
  // The pads are closed while the subsystem that owns them is still running; SDL counts its
  // initialisations, so only a successful start is paired with a quit.
  Close();
  if (started_)
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadRumble::Close() {
  for (SDL_GameController* pad : pads_)
    SDL_GameControllerClose(pad);
  pads_.clear();
  controller_ = nullptr;
  controllerId_ = -1;
}

void GamepadRumble::OpenFirst() {
  if (!started_)
    return;
  // Every controller is opened, so its buttons play too (the input mapper reads them); the
  // first that can rumble is the vibration.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i))
      continue;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    // SDL also announces controllers that were present at startup, so this may run again for a pad
    // already in the list. Device indices shift as pads come and go, hence the comparison by
    // instance id.
    const bool open = std::any_of(pads_.begin(), pads_.end(), [id](SDL_GameController* pad) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
    if (open)
      continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (pad == nullptr)
      continue;
    pads_.push_back(pad);
    if (controller_ == nullptr && SDL_GameControllerHasRumble(pad) == SDL_TRUE) {
      controller_ = pad;
      controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      Log::Write(std::string("desktop: vibration through the controller \"") +
                 (SDL_GameControllerName(pad) != nullptr ? SDL_GameControllerName(pad) : "?") +
                 "\"");
    }
  }
}

void GamepadRumble::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    OpenFirst();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // Open afresh: the one that left is gone, the others are opened again.
    Close();
    // Close has cleared the chosen pad, so this picks one anew, possibly a different one.
    OpenFirst();
  }
}

bool GamepadRumble::Rumble(float strength, std::uint32_t milliseconds) {
  if (controller_ == nullptr) {
    if (!loggedMissing_)
      Log::Write("desktop: no controller that can rumble; haptic ticks are skipped");
    loggedMissing_ = true;
    return false;
  }
  // Clamping first keeps the product within 16 bits: 0.5 gives 32767, and anything above 1 gives
  // 65535. Both motors get the same level.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  return SDL_GameControllerRumble(controller_, level, level, milliseconds) == 0;
}

void RumbleVibrator::Vibrate() {
  rumble_->Rumble(kSoftTickStrength, kSoftTickMs);
}

MaybeError RumblePlatformVibrator::Initialise() {
  if (!rumble_->HasController())
    return ServiceError{"no controller that can rumble"};
  return {};
}

bool RumblePlatformVibrator::HasVibrator() const {
  return rumble_->HasController();
}

MaybeError RumblePlatformVibrator::Vibrate(std::int64_t milliseconds) {
  return Vibrate(milliseconds, kMaxVibrationAmplitude);
}

MaybeError RumblePlatformVibrator::Vibrate(std::int64_t milliseconds, int amplitude) {
  // Rejecting zero and negative durations here also keeps the unsigned cast below from wrapping.
  if (milliseconds <= 0 || amplitude < kMinVibrationAmplitude || amplitude > kMaxVibrationAmplitude)
    return ServiceError{"vibration of " + std::to_string(milliseconds) + " ms at amplitude " +
                        std::to_string(amplitude) + " is out of range"};
  const float strength = static_cast<float>(amplitude) / kMaxVibrationAmplitude;
  // The cap is applied in 64 bits before narrowing, so 8000 ms becomes 5000 and a huge value
  // cannot be cut to an arbitrary one.
  if (!rumble_->Rumble(strength, static_cast<std::uint32_t>(std::min(milliseconds, kMaxRumbleMs))))
    return ServiceError{"no controller that can rumble"};
  return {};
}

}  // namespace desktop
