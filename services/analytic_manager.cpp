#include "services/analytic_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"

void AnalyticManager::Start() {
  InitialiseAnalytics();
  InitialiseSocial();
}

void AnalyticManager::InitialiseAnalytics() {
  Services& services = engine().Svc();
  Analytics* analytics = services.analytics.get();
  if (analytics == nullptr) {
    Log::Write("AnalyticManager: no analytics service");
    return;
  }
  const bool onIos =
      services.deviceInfo != nullptr && services.deviceInfo->Platform() == kPlatformIos;
  if (!onIos) {
    analytics->Initialise();
    return;
  }
  // Every answer leads to the same start. The service drops its pending answers when it is
  // destroyed, so the listener never reaches a service that is gone.
  analytics->RequestTrackingAuthorisation(
      [analytics](TrackingAuthorisation) { analytics->Initialise(); });
}

void AnalyticManager::InitialiseSocial() {
  Social* social = engine().Svc().social.get();
  if (social == nullptr) {
    Log::Write("AnalyticManager: no social service");
    return;
  }
  social->Initialise();
}
