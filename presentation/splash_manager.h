#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Image;
class Text;

// The maker's notice under the splash logo: one line ending in a blank, which the current
// year follows. A release build gives its own on the compiler's command line, for example
//   cmake -DCMAKE_CXX_FLAGS='-DSPADES_MAKER_NOTICE=\"...\"' ...
#ifndef SPADES_MAKER_NOTICE
#define SPADES_MAKER_NOTICE "\u00a9 Spade Table "
#endif

inline constexpr std::string_view kMakerNotice = SPADES_MAKER_NOTICE;
static_assert(!kMakerNotice.empty() && kMakerNotice.back() == ' ',
              "the maker notice ends in a blank, so the year stands apart");
static_assert(kMakerNotice.find('\n') == std::string_view::npos, "the maker notice is one line");

// The start-up screen: shows the version and the maker's notice, pops the logo and its
// circle in, and after 2 s opens the table scene, whatever has been stored. It is the only
// component of the splash scene and nobody else calls it.
class SplashManager : public Behaviour {
 public:
  static constexpr const char* kVersionPrefix = "V.";
  // The scene the splash always lands on: the table.
  static constexpr const char* kLandingScene = "Game";
  static constexpr double kLandingSeconds = 2.0;

  static constexpr double kLogoDelay = 0.3;
  static constexpr float kLogoOvershoot = 1.4f;
  static constexpr double kLogoGrowSeconds = 0.2;
  static constexpr float kLogoUndershoot = 0.9f;
  static constexpr double kLogoShrinkSeconds = 0.15;
  static constexpr double kLogoSettleSeconds = 0.1;

  static constexpr double kCircleDelay = 0.1;
  static constexpr float kCircleOvershoot = 1.1f;
  static constexpr double kCircleGrowSeconds = 0.2;
  static constexpr double kCircleSettleSeconds = 0.15;

  // Set with the screen's design.
  Ref<Text> versionTxt;
  Ref<Text> copyright;
  Ref<Image> gameLogo;
  Ref<Image> logoCircle;

  void Start() override;

  // "V." and the application's version as the device reports it.
  std::string VersionText() const;
  // The maker's notice followed by the current year of the device clock.
  std::string CopyrightText() const;

 private:
  Routine LogoRoutine();
  Routine CircleRoutine();
  Routine DirectLanding();
};
