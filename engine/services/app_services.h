#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What checking the app-services library's dependencies found.
enum class DependencyStatus {
  kAvailable,
  kMissing,
  kDisabled,
  kUpdateRequired,
  kUpdating,
  kPermissionDenied,
  kOther,
};

// The status as the log line reports it ("Available", "Missing", ...).
std::string_view DependencyStatusName(DependencyStatus status);

// The library's default application.
struct AppHandle {
  std::string name;
};

// The app-services library the other services rest on. The game's AppServicesManager
// checks its dependencies at start-up and keeps the default application. The status
// arrives later, through Services::Pump().
class AppServices {
 public:
  using DependenciesChecked = std::function<void(DependencyStatus)>;

  virtual ~AppServices() = default;

  // Checks the dependencies and fixes what it can.
  virtual void CheckAndFixDependencies(DependenciesChecked checked) = 0;
  // Nothing when the library has no default application (yet).
  virtual std::optional<AppHandle> DefaultApp() = 0;
};
