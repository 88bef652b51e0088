#pragma once

#include <optional>
#include <string>
#include <string_view>

// The platform identifiers DeviceInfo::Platform() gives.
inline constexpr std::string_view kPlatformAndroid = "Android";
inline constexpr std::string_view kPlatformIos = "iOS";
inline constexpr std::string_view kPlatformDesktop = "Desktop";

// What the game may know about the device and itself: the splash shows the version, the
// vibration and the analytics start-up choose their path by platform and API level.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  virtual std::string AppVersion() const = 0;
  virtual std::string Platform() const = 0;
  // The Android API level; nothing on other platforms or when it cannot be read.
  virtual std::optional<int> ApiLevel() const = 0;
};
