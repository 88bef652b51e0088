#pragma once

#include <optional>

#include "engine/behaviour.h"
#include "engine/services/app_services.h"

// Starts the app-services library the other services rest on: when its scene starts it
// has the library check and fix its dependencies and, when they are available, keeps the
// library's default application. A failure is logged and changes nothing else. Reached
// through InstanceOf<AppServicesManager>().
class AppServicesManager : public Behaviour {
 public:
  // The library's default application, once the dependencies were found available.
  std::optional<AppHandle> app;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialise();

 private:
  void OnDependenciesChecked(DependencyStatus status);
};
