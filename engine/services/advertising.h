#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/service_error.h"

// Initialisation state of each advertising adapter, by adapter name.
using AdapterStatusMap = std::map<std::string, std::string>;

enum class BannerSize { kStandard };
enum class BannerPosition { kBottom };

// What an ad is asked for with: the targeting keywords.
struct AdRequest {
  std::vector<std::string> keywords;
};

// Handles the service gives out; 0 is never a valid one.
struct BannerId {
  int value = 0;
  bool operator==(const BannerId&) const = default;
};
struct InterstitialId {
  int value = 0;
  bool operator==(const InterstitialId&) const = default;
};

// An interstitial that has loaded and is not yet shown or destroyed.
struct InterstitialAd {
  InterstitialId id;
  std::string responseInfo;
};

// A load ends with an ad or with an error (a service may also report neither).
struct InterstitialLoadResult {
  std::optional<InterstitialAd> ad;
  MaybeError error;
};

// What an ad earned when it was paid for.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

// Handlers for one interstitial's events; an empty handler is skipped. Several sets may be
// subscribed to one ad, and each event reaches them in the order subscribed.
struct InterstitialEvents {
  std::function<void(const AdValue&)> paid;
  std::function<void()> impressionRecorded;
  std::function<void()> clicked;
  std::function<void()> fullScreenOpened;
  std::function<void()> fullScreenClosed;
  std::function<void(const ServiceError&)> failedToOpen;
};

// The advertising service: a banner during matches and interstitials between rounds. The
// game's AdsManager is its only caller. Callbacks and events arrive later, through the
// frame loop's Services::Pump(), never inside the call that caused them; a destroyed ad
// sends no more events.
class Advertising {
 public:
  using InitialiseDone = std::function<void(std::optional<AdapterStatusMap>)>;
  using InterstitialLoaded = std::function<void(const InterstitialLoadResult&)>;

  virtual ~Advertising() = default;

  // Whether a banner really shows at the bottom of the screen here: where none ever does
  // (the desktop), the table needs no room kept for one.
  virtual bool ShowsBanners() const = 0;

  // `done` receives the adapters' states, or nothing when initialisation failed.
  virtual void Initialise(InitialiseDone done) = 0;
  // Asks for ad events on the main thread. Ours always arrive there (through Pump); the
  // call is kept so the game states what it relies on and a fake can check it was made.
  virtual void DeliverEventsOnMainThread() = 0;

  virtual BannerId CreateBanner(const std::string& unitId, BannerSize size,
                                BannerPosition position) = 0;
  virtual void LoadBanner(BannerId banner, const AdRequest& request) = 0;
  virtual void DestroyBanner(BannerId banner) = 0;

  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                InterstitialLoaded loaded) = 0;
  virtual bool CanShowInterstitial(InterstitialId ad) const = 0;
  virtual void ShowInterstitial(InterstitialId ad) = 0;
  virtual void DestroyInterstitial(InterstitialId ad) = 0;
  virtual void SubscribeInterstitial(InterstitialId ad, InterstitialEvents events) = 0;
};
