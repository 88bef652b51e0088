#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/services/advertising.h"

// Shows a banner advertisement during matches and an interstitial between rounds. The
// match driver asks for a banner at every new match and for an interstitial when the table
// starts; the round-end popup's control shows the loaded interstitial. Every call is fire
// and forget: the service's answers arrive on a later frame and every failure ends in one
// log line.
//
// One instance lives for the whole run: the first one marks its object to survive scene
// changes and a copy that a reloaded table brings along removes itself when its scene
// starts. Reached through InstanceOf<AdsManager>().
class AdsManager : public Behaviour {
 public:
  std::string _adUnitId;
  std::string _bannerUnitId;
  // The interstitial that has loaded and is not yet shown or discarded.
  std::optional<InterstitialAd> interstitialAd;
  // The current banner.
  std::optional<BannerId> _bannerView;

  AdsManager();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Keeps the first instance across scenes and removes any later one. Returns false when
  // this instance was the later one and is gone.
  bool SetUpSingleton();
  // Starts the advertising service and asks for its events on the main thread.
  void Initialise();

  // A fresh banner at the bottom of the screen, replacing the current one.
  void LoadBannerAd();
  void CreateBannerView();
  void DestroyBannerView();

  // Loads one interstitial, discarding the one held.
  void LoadInterstitialAd();
  // Shows the loaded interstitial, or logs that none is ready.
  void ShowAd();

  void RegisterEventHandlers(const InterstitialAd& ad);
  // After the ad closes or fails to open, the next one starts loading.
  void RegisterReloadHandler(const InterstitialAd& ad);

 private:
  void OnInterstitialLoaded(std::uint64_t load, const InterstitialLoadResult& result);
  // Null (and logged) when the services have no advertising.
  Advertising* Service(const char* operation) const;

  // Numbers the interstitial loads, so the answer of a load that a newer one replaced is
  // discarded instead of overwriting the newer ad.
  std::uint64_t interstitialLoads_ = 0;
};
