/*
 * Fills in the two texts, then starts three independent routines: the logo's pop, the circle's pop
 * and the scene change. The pops do not signal the landing; the constants alone keep them inside
 * it, the logo ending at 0.3 + 0.2 + 0.15 + 0.1 = 0.75 s of the 2 s. A missing widget is logged
 * and skipped, so the landing still comes.
 */
#include "presentation/splash_manager.h"

#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/tween.h"
#include "engine/widgets.h"

void SplashManager::Start() {
  if (Text* version = versionTxt.get())
    version->text = VersionText();
  else
    Log::Write("SplashManager: no version text on the splash");
  if (Text* notice = copyright.get())
    notice->text = CopyrightText();
  else
    Log::Write("SplashManager: no copyright text on the splash");

  StartRoutine(LogoRoutine());
  StartRoutine(CircleRoutine());
  StartRoutine(DirectLanding());
}

std::string SplashManager::VersionText() const {
  const DeviceInfo* device = engine().Svc().deviceInfo.get();
  std::string version = device != nullptr ? device->AppVersion() : std::string();
  if (version.empty()) {
    // The build's own version is the same number the platform would report.
    Log::Write("SplashManager: the device gave no application version; showing the build's");
    version = SPADES_VERSION;
  }
  return kVersionPrefix + version;
}

std::string SplashManager::CopyrightText() const {
  return std::string(kMakerNotice) + std::to_string(engine().Cal().Year());
}

Routine SplashManager::LogoRoutine() {
  GameObject* logo = gameLogo ? gameLogo->gameObject() : nullptr;
  if (logo == nullptr) {
    Log::Write("SplashManager: no logo on the splash");
    co_return;
  }
  logo->SetLocalScale(0);
  // The plain pointer cannot tell whether the logo still exists after the wait; this reference
  // can, and the routine ends if it is empty.
  const Ref<GameObject> held = logo;
  co_await Wait(kLogoDelay);
  if (!held)
    co_return;
  Tween::NewSequence()
      .Append(Tween::Scale(logo, kLogoOvershoot, kLogoGrowSeconds))
      .Append(Tween::Scale(logo, kLogoUndershoot, kLogoShrinkSeconds))
      .Append(Tween::Scale(logo, 1.0f, kLogoSettleSeconds));
}

Routine SplashManager::CircleRoutine() {
  GameObject* circle = logoCircle ? logoCircle->gameObject() : nullptr;
  if (circle == nullptr) {
    Log::Write("SplashManager: no logo circle on the splash");
    co_return;
  }
  circle->SetLocalScale(0);
  const Ref<GameObject> held = circle;
  co_await Wait(kCircleDelay);
  if (!held)
    co_return;
  // Grows to 1.1 and settles by 0.1 + 0.2 + 0.15 = 0.45 s, ahead of the logo.
  Tween::NewSequence()
      .Append(Tween::Scale(circle, kCircleOvershoot, kCircleGrowSeconds))
      .Append(Tween::Scale(circle, 1.0f, kCircleSettleSeconds));
}

Routine SplashManager::DirectLanding() {
  co_await Wait(kLandingSeconds);
  // Running animations are cancelled before the scene changes, so none goes on with objects of the
  // splash.
  engine().Tweens().KillAll();
  engine().LoadScene(kLandingScene);
}
