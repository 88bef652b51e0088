#pragma once

#include <cstdint>
#include <optional>

// The platform's Android API level, which decides how the vibration is made. Nothing
// when the level cannot be read (no device information, or not an Android device).
struct AndroidVersion {
  static std::optional<std::int32_t> ApiLevel();
};
