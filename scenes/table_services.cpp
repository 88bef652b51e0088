#include "scenes/table_services.h"

#include "engine/game_object.h"
#include "services/ads_manager.h"
#include "services/analytic_manager.h"
#include "services/app_services_manager.h"
#include "services/notification_manager.h"
#include "services/review_controller.h"

// The table itself holds nothing of the services: the banner is drawn by the platform over
// the layout's plate, which the match driver shows.
void BuildTableServices(GameObject& /*table*/, GameObject& managers) {
  // On its own object: the first one is kept across scene changes, and the copy a reloaded
  // table brings destroys its object, which must take nothing else with it.
  GameObject* ads = GameObject::Create("AdsManager", &managers);
  ads->AddComponent<AdsManager>();
  managers.AddComponent<AnalyticManager>();
  managers.AddComponent<AppServicesManager>();
  managers.AddComponent<ReviewController>();
  managers.AddComponent<NotificationManager>();
}
