/*
 * Forwards the frame's pump to the completion queue and reports which service pointers are null.
 */
#include "engine/services.h"

int Services::Pump() {
  // A null queue counts as nothing run.
  return completions != nullptr ? completions->Pump() : 0;
}

std::vector<std::string> Services::Missing() const {
  std::vector<std::string> missing;
  // Names follow the order of the checks below: a Services holding only its default queue yields
  // eleven, starting with "advertising".
  auto check = [&missing](bool present, const char* name) {
    if (!present)
      missing.emplace_back(name);
  };
  check(completions != nullptr, "completions");
  check(advertising != nullptr, "advertising");
  check(analytics != nullptr, "analytics");
  check(social != nullptr, "social");
  check(appServices != nullptr, "appServices");
  check(storeReview != nullptr, "storeReview");
  check(notifications != nullptr, "notifications");
  check(vibrator != nullptr, "vibrator");
  check(platformVibrator != nullptr, "platformVibrator");
  check(deviceInfo != nullptr, "deviceInfo");
  check(browser != nullptr, "browser");
  check(sound != nullptr, "sound");
  return missing;
}
