#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"

// The test doubles of the outside services. Each records what the game asked of it, can be
// told to fail operation by operation, and answers through the completion queue like the
// real services, so nothing arrives before the next Services::Pump(). The test world
// builds them with MakeFakeServices(); component tests set their switches and read their
// records.

// The order in which a fake's operations were called, by operation name.
struct FakeCallRecord {
  std::vector<std::string> calls;

  int CallCount(std::string_view operation) const;

 protected:
  void Record(std::string_view operation) { calls.emplace_back(operation); }
};

// Advertising that loads an interstitial on every request, shows it, and (unless told
// otherwise) has the player close it at once.
class FakeAdvertising : public Advertising, public FakeCallRecord {
 public:
  static constexpr std::int64_t kPaidMicros = 1500;

  struct Banner {
    BannerId id;
    std::string unitId;
    BannerSize size = BannerSize::kStandard;
    BannerPosition position = BannerPosition::kBottom;
    int loads = 0;
    AdRequest lastRequest;
    bool destroyed = false;
  };
  struct Interstitial {
    InterstitialId id;
    std::string unitId;
    AdRequest request;
    bool loaded = false;
    bool shown = false;
    bool destroyed = false;
    std::vector<InterstitialEvents> subscribers;
  };

  explicit FakeAdvertising(CompletionQueue& queue) : sender_(queue) {}

  // Switches, read when an operation is called.
  bool failInitialise = false;        // initialisation ends with no adapter states
  bool showsBanners = true;           // banners show, as on a phone; false as on the desktop
  bool failLoadInterstitial = false;  // loads end with `loadError`
  bool failShow = false;              // shows end in failed-to-open with `showError`
  bool closeWhenShown = true;         // the player closes every shown ad straight away
  AdapterStatusMap adapters = {{"FakeAdapter", "Ready"}};
  std::string loadError = "No fill.";
  std::string showError = "The ad is not ready to be shown.";
  AdValue paidValue = {kPaidMicros, "USD"};

  // Every banner created and every interstitial asked for, in order.
  std::vector<Banner> banners;
  std::vector<Interstitial> interstitials;

  bool ShowsBanners() const override { return showsBanners; }
  void Initialise(InitialiseDone done) override;
  void DeliverEventsOnMainThread() override;
  BannerId CreateBanner(const std::string& unitId, BannerSize size,
                        BannerPosition position) override;
  void LoadBanner(BannerId banner, const AdRequest& request) override;
  void DestroyBanner(BannerId banner) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        InterstitialLoaded loaded) override;
  bool CanShowInterstitial(InterstitialId ad) const override;
  void ShowInterstitial(InterstitialId ad) override;
  void DestroyInterstitial(InterstitialId ad) override;
  void SubscribeInterstitial(InterstitialId ad, InterstitialEvents events) override;

  // What the player does with a shown ad (when `closeWhenShown` is off).
  void CloseInterstitial(InterstitialId ad);
  void ClickInterstitial(InterstitialId ad);

  int LiveBannerCount() const;
  Banner* FindBanner(BannerId banner);
  Interstitial* FindInterstitial(InterstitialId ad);
  const Interstitial* FindInterstitial(InterstitialId ad) const;

 private:
  enum class Event { kPaid, kImpression, kClicked, kOpened, kClosed, kFailedToOpen };

  void Send(InterstitialId ad, Event event);
  void Deliver(InterstitialId ad, Event event, const ServiceError& error);

  CompletionSender sender_;
  int nextId_ = 1;
};

class FakeAnalytics : public Analytics, public FakeCallRecord {
 public:
  explicit FakeAnalytics(CompletionQueue& queue) : sender_(queue) {}

  TrackingAuthorisation answer = TrackingAuthorisation::kAuthorised;

  void Initialise() override { Record("Initialise"); }
  void RequestTrackingAuthorisation(TrackingListener listener) override;

 private:
  CompletionSender sender_;
};

class FakeSocial : public Social, public FakeCallRecord {
 public:
  void Initialise() override { Record("Initialise"); }
};

class FakeAppServices : public AppServices, public FakeCallRecord {
 public:
  explicit FakeAppServices(CompletionQueue& queue) : sender_(queue) {}

  // Any status but kAvailable is the failure the game reports.
  DependencyStatus status = DependencyStatus::kAvailable;
  bool hasDefaultApp = true;
  std::string appName = "FakeApp";

  void CheckAndFixDependencies(DependenciesChecked checked) override;
  std::optional<AppHandle> DefaultApp() override;

 private:
  CompletionSender sender_;
};

class FakeStoreReview : public StoreReview, public FakeCallRecord {
 public:
  explicit FakeStoreReview(CompletionQueue& queue) : sender_(queue) {}

  bool failRequest = false;
  bool failLaunch = false;
  std::string requestError = "The review service is not available.";
  std::string launchError = "The review flow could not be launched.";

  // The tickets handed out, and those the game launched, in order.
  std::vector<ReviewTicket> issuedTickets;
  std::vector<ReviewTicket> launchedTickets;

  void RequestReviewFlow(FlowRequested requested) override;
  void LaunchReviewFlow(const ReviewTicket& ticket, FlowLaunched launched) override;

 private:
  CompletionSender sender_;
  int nextTicket_ = 1;
};

// Notifications kept in a list. Scheduling on a channel that was never registered fails,
// as the platform would drop such a notification.
class FakeLocalNotifications : public LocalNotifications, public FakeCallRecord {
 public:
  struct Scheduled {
    NotificationId id = kNoNotification;
    Notification notification;
    std::string channelId;
    bool cancelled = false;
  };

  bool failSchedule = false;
  // What Status() says of a notification that is scheduled and not cancelled.
  NotificationStatus statusOfScheduled = NotificationStatus::kScheduled;

  std::vector<NotificationChannel> channels;
  // Every notification scheduled, in order, cancelled ones included.
  std::vector<Scheduled> scheduled;

  void RegisterChannel(const NotificationChannel& channel) override;
  void CancelAll() override;
  NotificationId Schedule(const Notification& notification, const std::string& channelId) override;
  NotificationStatus Status(NotificationId id) const override;
  void Cancel(NotificationId id) override;

  // The notifications still scheduled.
  std::vector<Scheduled> Live() const;

 private:
  NotificationId nextId_ = 1;
};

class FakeVibrator : public Vibrator, public FakeCallRecord {
 public:
  void Vibrate() override { Record("Vibrate"); }
};

// A phone vibrator that checks its arguments as the platform does: nothing works before
// Initialise() succeeded, and an amplitude off the 1..255 scale is refused.
class FakePlatformVibrator : public PlatformVibrator, public FakeCallRecord {
 public:
  struct Vibration {
    std::int64_t milliseconds = 0;
    std::optional<int> amplitude;  // none for a plain timed vibration
  };

  bool hasVibrator = true;
  bool failInitialise = false;
  bool failTimed = false;
  bool failOneShot = false;
  std::string error = "The vibrator service is not available.";

  // The vibrations that went through, in order.
  std::vector<Vibration> vibrations;

  MaybeError Initialise() override;
  bool HasVibrator() const override { return hasVibrator; }
  MaybeError Vibrate(std::int64_t milliseconds) override;
  MaybeError Vibrate(std::int64_t milliseconds, int amplitude) override;

 private:
  bool initialised_ = false;
};

class FakeDeviceInfo : public DeviceInfo {
 public:
  static constexpr int kApiLevel = 33;

  std::string appVersion = "1.0.0";
  std::string platform = std::string(kPlatformAndroid);
  std::optional<int> apiLevel = kApiLevel;

  std::string AppVersion() const override { return appVersion; }
  std::string Platform() const override { return platform; }
  std::optional<int> ApiLevel() const override { return apiLevel; }
};

class FakeBrowser : public Browser, public FakeCallRecord {
 public:
  std::vector<std::string> openedUrls;
  bool fails = false;  // the platform cannot open the address (still recorded)

  bool OpenUrl(const std::string& url) override;
};

// Records every play; a volume off 0..1 is logged (and still recorded) so a test sees it.
class FakeSoundPlayer : public SoundPlayer {
 public:
  struct Play {
    std::string clip;
    SoundPosition at;
    float volume = 0;
  };

  std::vector<Play> plays;

  void PlayOneShot(const std::string& clip, SoundPosition at, float volume) override;

  int PlayCount(std::string_view clip) const;
};

// A Services of fakes together with typed handles on them. The handles stay valid when
// `services` is moved elsewhere, for as long as that Services lives.
struct FakeServices {
  Services services;
  FakeAdvertising* advertising = nullptr;
  FakeAnalytics* analytics = nullptr;
  FakeSocial* social = nullptr;
  FakeAppServices* appServices = nullptr;
  FakeStoreReview* storeReview = nullptr;
  FakeLocalNotifications* notifications = nullptr;
  FakeVibrator* vibrator = nullptr;
  FakePlatformVibrator* platformVibrator = nullptr;
  FakeDeviceInfo* deviceInfo = nullptr;
  FakeBrowser* browser = nullptr;
  FakeSoundPlayer* sound = nullptr;
};

FakeServices MakeFakeServices();
