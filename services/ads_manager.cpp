/*
 * Keeps one advertising manager alive across scene loads and drives a bottom banner and a
 * full-screen interstitial through the engine's advertising service. Awake and Start settle which
 * copy stays, and the survivor then initialises the service. Both ads are held as optionals naming
 * objects the service owns, so each is destroyed there before its optional is emptied or refilled.
 * An interstitial goes from request to answer to showing, and closing it requests the next. With
 * no service, the operations log that and do nothing more.
 */
#include "services/ads_manager.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/services.h"
#include "services/service_settings.h"

AdsManager::AdsManager()
    : _adUnitId(ServiceSettings::kInterstitialAdUnitId),
      _bannerUnitId(ServiceSettings::kBannerAdUnitId) {}

void AdsManager::Awake() {
  // A reloaded table brings a second copy; the one kept from the first load stays the
  // instance everybody reaches, and the copy removes itself when its scene starts.
  if (InstanceOf<AdsManager>() == nullptr)
    PublishInstance(this);
}

void AdsManager::Start() {
  if (!SetUpSingleton())
    return;  // this copy is destroyed: nothing of it may be touched any more
  Initialise();
}

// Asks the engine for the service directly, so a service already gone at shutdown is passed over
// without a log line. The ads must be destroyed before the resets below, which drop the handles
// needed to name them.
void AdsManager::OnDestroy() {
  ClearInstance(this);
  if (Advertising* service = engine().Svc().advertising.get()) {
    if (_bannerView)
      service->DestroyBanner(*_bannerView);
    if (interstitialAd)
      service->DestroyInterstitial(interstitialAd->id);
  }
  _bannerView.reset();
  interstitialAd.reset();
}

// Returns true when this copy is the instance or none is published yet, and false after destroying
// the whole game object of a surplus copy. Awake has normally published the first copy already, so
// publishing again changes nothing for it.
bool AdsManager::SetUpSingleton() {
  AdsManager* current = InstanceOf<AdsManager>();
  if (current != nullptr && current != this) {
    Destroy(gameObject());
    return false;
  }
  PublishInstance(this);
  engine().KeepAcrossScenes(gameObject());
  return true;
}

void AdsManager::Initialise() {
  Advertising* service = Service("Initialise");
  if (service == nullptr)
    return;
  // The callback captures nothing of this manager, so it may run after the manager is gone. An
  // empty status means that initialisation failed.
  service->Initialise([](std::optional<AdapterStatusMap> status) {
    if (!status) {
      Log::Write("Advertising initialisation failed.");
      return;
    }
    for (const auto& [adapter, state] : *status)
      Log::Write("Adapter " + adapter + " is " + state);
    Log::Write("Advertising initialisation complete.");
  });
  service->DeliverEventsOnMainThread();
}

// ---- the banner ----

void AdsManager::LoadBannerAd() {
  Advertising* service = Service("LoadBannerAd");
  if (service == nullptr)
    return;
  if (_bannerView)
    DestroyBannerView();
  CreateBannerView();
  // CreateBannerView can leave the optional empty, and it is dereferenced below.
  if (!_bannerView)
    return;
  const AdRequest request;
  Log::Write("Loading banner ad.");
  service->LoadBanner(*_bannerView, request);
}

void AdsManager::CreateBannerView() {
  Advertising* service = Service("CreateBannerView");
  if (service == nullptr)
    return;
  Log::Write("Creating banner view");
  if (_bannerView)
    DestroyBannerView();
  _bannerView =
      service->CreateBanner(_bannerUnitId, BannerSize::kStandard, BannerPosition::kBottom);
}

void AdsManager::DestroyBannerView() {
  if (!_bannerView)
    return;
  Log::Write("Destroying banner view.");
  if (Advertising* service = Service("DestroyBannerView"))
    service->DestroyBanner(*_bannerView);
  _bannerView.reset();
}

// ---- the interstitial ----

void AdsManager::LoadInterstitialAd() {
  Advertising* service = Service("LoadInterstitialAd");
  if (service == nullptr)
    return;
  // The old ad goes before the new one is requested, so until the answer arrives ShowAd has
  // nothing to show.
  if (interstitialAd) {
    service->DestroyInterstitial(interstitialAd->id);
    interstitialAd.reset();
  }
  Log::Write("Loading the interstitial ad.");
  AdRequest request;
  request.keywords.emplace_back(ServiceSettings::kAdTargetingKeyword);
  // Numbers each request so that a late answer can be recognised. If loads 1 and 2 are both
  // pending, the counter is 2: answer 1 has its ad destroyed, and answer 2 is kept.
  const std::uint64_t load = ++interstitialLoads_;
  // The answer comes on a later frame; by then this manager may be gone.
  const Ref<AdsManager> self(this);
  service->LoadInterstitial(_adUnitId, request, [self, load](const InterstitialLoadResult& result) {
    if (AdsManager* ads = self.get())
      ads->OnInterstitialLoaded(load, result);
  });
}

void AdsManager::OnInterstitialLoaded(std::uint64_t load, const InterstitialLoadResult& result) {
  Advertising* service = Service("LoadInterstitialAd");
  if (service == nullptr)
    return;
  if (load != interstitialLoads_) {
    // A newer load is under way; holding this ad as well would leave one ad unreachable.
    if (result.ad)
      service->DestroyInterstitial(result.ad->id);
    Log::Write("Interstitial ad discarded: a newer load replaced it.");
    return;
  }
  // An error counts as failure even when an ad came with it; that ad is destroyed because no
  // handle to it would be kept.
  if (!result.ad || result.error) {
    if (result.ad)
      service->DestroyInterstitial(result.ad->id);
    const std::string error = result.error ? result.error->message : "no ad was returned";
    Log::Write("interstitial ad failed to load an ad with error : " + error);
    return;
  }
  Log::Write("Interstitial ad loaded with response : " + result.ad->responseInfo);
  interstitialAd = *result.ad;
  RegisterEventHandlers(*result.ad);
  RegisterReloadHandler(*result.ad);
}

void AdsManager::ShowAd() {
  Advertising* service = Service("ShowAd");
  // The order of the tests matters: the service and the ad must exist before the ad's id is used.
  if (service != nullptr && interstitialAd && service->CanShowInterstitial(interstitialAd->id)) {
    Log::Write("Showing interstitial ad.");
    service->ShowInterstitial(interstitialAd->id);
    return;
  }
  Log::Write("Interstitial ad is not ready yet.");
}

namespace {

void LogFailedToOpen(const ServiceError& error) {
  Log::Write("Interstitial ad failed to open full screen content with error : " + error.message);
}

}  // namespace

void AdsManager::RegisterEventHandlers(const InterstitialAd& ad) {
  Advertising* service = Service("RegisterEventHandlers");
  if (service == nullptr)
    return;
  InterstitialEvents events;
  // The amount is logged unconverted: 2500000 with currency USD reads "paid 2500000 USD".
  events.paid = [](const AdValue& value) {
    Log::Write("Interstitial ad paid " + std::to_string(value.valueMicros) + " " +
               value.currencyCode + ".");
  };
  events.impressionRecorded = [] { Log::Write("Interstitial ad recorded an impression."); };
  events.clicked = [] { Log::Write("Interstitial ad was clicked."); };
  events.fullScreenOpened = [] { Log::Write("Interstitial ad full screen content opened."); };
  events.fullScreenClosed = [] { Log::Write("Interstitial ad full screen content closed."); };
  events.failedToOpen = [](const ServiceError& error) { LogFailedToOpen(error); };
  service->SubscribeInterstitial(ad.id, std::move(events));
}

// Keeps the cycle going: when the ad closes or fails to open, LoadInterstitialAd destroys it and
// requests another, whose successful answer registers these handlers anew.
void AdsManager::RegisterReloadHandler(const InterstitialAd& ad) {
  Advertising* service = Service("RegisterReloadHandler");
  if (service == nullptr)
    return;
  // The ad's events can outlive this manager; the reference then yields null and no reload starts.
  const Ref<AdsManager> self(this);
  InterstitialEvents events;
  events.fullScreenClosed = [self] {
    Log::Write("Interstitial Ad full screen content closed.");
    if (AdsManager* ads = self.get())
      ads->LoadInterstitialAd();
  };
  events.failedToOpen = [self](const ServiceError& error) {
    LogFailedToOpen(error);
    if (AdsManager* ads = self.get())
      ads->LoadInterstitialAd();
  };
  service->SubscribeInterstitial(ad.id, std::move(events));
}

// Callers must test the result for null; `operation` serves just to name the caller in the log.
Advertising* AdsManager::Service(const char* operation) const {
  Advertising* service = engine().Svc().advertising.get();
  if (service == nullptr)
    Log::Write(std::string("AdsManager.") + operation + ": no advertising service");
  return service;
}
