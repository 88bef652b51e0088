/*
 * Requests one dependency check per scene start and keeps the default application handle when the
 * check succeeds. Start sends the request and returns at once; the answer comes back through a
 * guarded reference to OnDependenciesChecked, the only place here that fills app, so readers must
 * expect it to be empty until then.
 */
#include "services/app_services_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/services.h"

void AppServicesManager::Awake() {
  PublishInstance(this);
}

void AppServicesManager::Start() {
  Initialise();
}

void AppServicesManager::OnDestroy() {
  ClearInstance(this);
}

void AppServicesManager::Initialise() {
  AppServices* service = engine().Svc().appServices.get();
  if (service == nullptr) {
    Log::Write("AppServicesManager: no app services library");
    return;
  }
  // The status comes on a later frame; by then the scene may have been reloaded.
  const Ref<AppServicesManager> self(this);
  service->CheckAndFixDependencies([self](DependencyStatus status) {
    if (AppServicesManager* manager = self.get())
      manager->OnDependenciesChecked(status);
  });
}

void AppServicesManager::OnDependenciesChecked(DependencyStatus status) {
  if (status != DependencyStatus::kAvailable) {
    Log::Write("Could not resolve all app services dependencies: " +
               std::string(DependencyStatusName(status)));
    return;
  }
  AppServices* service = engine().Svc().appServices.get();
  if (service != nullptr)
    app = service->DefaultApp();
  // Covers both a service that is gone and one without a default application, since neither gives
  // app a value.
  if (!app)
    Log::Write("App services: the dependencies are available but there is no default app");
}
