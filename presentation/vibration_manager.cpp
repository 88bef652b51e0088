/*
 * Sets up the Android vibrator once in Awake, then picks a way to vibrate at each VibrateLight
 * call. The set-up stores the service only after each check has passed, so initialized and
 * vibrator_ change together. A tick that the phone's service cannot give, whether for lack of
 * set-up, an unreadable API level or a failed call, goes to GenericVibrate instead.
 */
#include "presentation/vibration_manager.h"

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"
#include "presentation/android_version.h"
#include "storage/player_prefs_manager.h"

namespace {

// The last API level without one-shot vibration effects.
constexpr std::int32_t kLastLevelWithoutEffects = 25;

bool OnAndroid(const Services& services) {
  return services.deviceInfo != nullptr && services.deviceInfo->Platform() == kPlatformAndroid;
}

}  // namespace

void VibrationManager::Awake() {
  PublishInstance(this);
  InitializeVibrator();
}

void VibrationManager::OnDestroy() {
  ClearInstance(this);
}

void VibrationManager::InitializeVibrator() {
  Services& services = engine().Svc();
  if (!OnAndroid(services))
    return;
  PlatformVibrator* service = services.platformVibrator.get();
  if (service == nullptr) {
    Log::Write("Failed to initialize Android vibrator: no vibrator service");
    return;
  }
  if (MaybeError error = service->Initialise()) {
    Log::Write("Failed to initialize Android vibrator: " + error->message);
    return;
  }
  // The effect class exists only from API level 26; a level that cannot be read fails the
  // whole start-up, as any other step would.
  if (!AndroidVersion::ApiLevel().has_value()) {
    Log::Write("Failed to initialize Android vibrator: the API level could not be read");
    return;
  }
  vibrator_ = service;
  initialized = true;
  Log::Write("Android vibrator initialized successfully");
}

void VibrationManager::VibrateLight() {
  // The user's setting comes before the fallbacks too, so switching vibration off also silences
  // the generic one.
  if (!PlayerPrefsManager::IsVibrationOn())
    return;
  if (!initialized || vibrator_ == nullptr || !OnAndroid(engine().Svc())) {
    GenericVibrate();
    return;
  }
  const std::optional<std::int32_t> level = AndroidVersion::ApiLevel();
  if (!level.has_value()) {
    Log::Write("VibrationManager: the API level could not be read; generic vibration used");
    GenericVibrate();
    return;
  }
  // Level 25 takes the plain timed call, 30 ms by default; level 26 goes on to the effect below,
  // with the same length and an amplitude of 128.
  if (*level <= kLastLevelWithoutEffects) {
    // A filled MaybeError means failure, so this branch runs only when the call did not work.
    if (MaybeError error = vibrator_->Vibrate(softVibrationDuration)) {
      Log::Write("VibrationManager: timed vibration failed: " + error->message);
      GenericVibrate();
    }
    return;
  }
  if (MaybeError error = vibrator_->Vibrate(softVibrationDuration, kSoftAmplitude)) {
    Log::Write("Error using VibrationEffect: " + error->message);
    GenericVibrate();
  }
}

void VibrationManager::GenericVibrate() {
  if (Vibrator* generic = engine().Svc().vibrator.get())
    generic->Vibrate();
}
