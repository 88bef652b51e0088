/*
 * Provides do-nothing implementations of the engine's service interfaces, so code that calls them
 * works unchanged when no real service was supplied. Where a call logs the absence, it does so
 * through a shared private base that writes one line per object, however often it is called.
 * Requests that take a callback post their answer through a CompletionSender to the queue held by
 * the returned Services, instead of calling back from inside the request. Calls with a return
 * value answer at once, without the queue.
 */
#include "engine/absent_services.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/log.h"

namespace {

// Says once that the service is missing, so a stand-in called every frame cannot flood
// the log.
class Absent {
 public:
  // The pointer is kept, not the text, so the name must outlive the object; the classes below pass
  // string literals.
  explicit Absent(const char* name) : name_(name) {}

 protected:
  // Const, with a mutable flag, because const queries such as Status also report the absence. The
  // flag belongs to one object, so two sets of services each write their own lines.
  void Note() const {
    if (noted_)
      return;
    noted_ = true;
    Log::Write(std::string("no ") + name_ + " service");
  }
  ServiceError Error() const { return ServiceError{std::string("no ") + name_ + " service"}; }

 private:
  const char* name_;
  mutable bool noted_ = false;
};

// Absent is a private base, here and in the classes below that use it: callers holding the
// interface cannot reach the logging helpers.
class AbsentAdvertising : public Advertising, Absent {
 public:
  explicit AbsentAdvertising(CompletionQueue& queue) : Absent("advertising"), sender_(queue) {}

  bool ShowsBanners() const override { return false; }

  void Initialise(InitialiseDone done) override {
    Note();
    // The callback moves into the closure and is tested when it runs, so a caller may pass an
    // empty one. The answer is nullopt rather than Error(); the missing service shows as an error
    // when an interstitial is loaded.
    sender_.Send([done = std::move(done)] {
      if (done)
        done(std::nullopt);
    });
  }
  void DeliverEventsOnMainThread() override {}
  BannerId CreateBanner(const std::string&, BannerSize, BannerPosition) override {
    Note();
    // Ids count up from 1, so each call gets a distinct one although no banner exists behind it.
    return BannerId{nextBanner_++};
  }
  void LoadBanner(BannerId, const AdRequest&) override { Note(); }
  void DestroyBanner(BannerId) override {}
  void LoadInterstitial(const std::string&, const AdRequest&, InterstitialLoaded loaded) override {
    Note();
    // Error() is evaluated now and stored in the closure, so nothing in it refers back to this
    // object when it runs later.
    sender_.Send([loaded = std::move(loaded), error = Error()] {
      InterstitialLoadResult result;
      result.error = error;
      if (loaded)
        loaded(result);
    });
  }
  bool CanShowInterstitial(InterstitialId) const override { return false; }
  void ShowInterstitial(InterstitialId) override { Note(); }
  void DestroyInterstitial(InterstitialId) override {}
  void SubscribeInterstitial(InterstitialId, InterstitialEvents) override {}

 private:
  CompletionSender sender_;
  int nextBanner_ = 1;
};

class AbsentAnalytics : public Analytics, Absent {
 public:
  explicit AbsentAnalytics(CompletionQueue& queue) : Absent("analytics"), sender_(queue) {}

  void Initialise() override { Note(); }
  void RequestTrackingAuthorisation(TrackingListener listener) override {
    Note();
    sender_.Send([listener = std::move(listener)] {
      if (listener)
        listener(TrackingAuthorisation::kNotDetermined);
    });
  }

 private:
  CompletionSender sender_;
};

class AbsentSocial : public Social, Absent {
 public:
  AbsentSocial() : Absent("social") {}
  void Initialise() override { Note(); }
};

class AbsentAppServices : public AppServices, Absent {
 public:
  explicit AbsentAppServices(CompletionQueue& queue) : Absent("app"), sender_(queue) {}

  void CheckAndFixDependencies(DependenciesChecked checked) override {
    Note();
    sender_.Send([checked = std::move(checked)] {
      if (checked)
        checked(DependencyStatus::kMissing);
    });
  }
  std::optional<AppHandle> DefaultApp() override {
    Note();
    return std::nullopt;
  }

 private:
  CompletionSender sender_;
};

class AbsentStoreReview : public StoreReview, Absent {
 public:
  explicit AbsentStoreReview(CompletionQueue& queue) : Absent("store review"), sender_(queue) {}

  void RequestReviewFlow(FlowRequested requested) override {
    Note();
    sender_.Send([requested = std::move(requested), error = Error()] {
      ReviewFlowResult result;
      result.error = error;
      if (requested)
        requested(result);
    });
  }
  void LaunchReviewFlow(const ReviewTicket&, FlowLaunched launched) override {
    Note();
    // A launch fails with the same error whatever ticket it is given.
    sender_.Send([launched = std::move(launched), error = Error()] {
      if (launched)
        launched(MaybeError{error});
    });
  }

 private:
  CompletionSender sender_;
};

class AbsentNotifications : public LocalNotifications, Absent {
 public:
  AbsentNotifications() : Absent("notifications") {}

  void RegisterChannel(const NotificationChannel&) override { Note(); }
  void CancelAll() override { Note(); }
  NotificationId Schedule(const Notification&, const std::string&) override {
    Note();
    return kNoNotification;
  }
  NotificationStatus Status(NotificationId) const override {
    Note();
    return NotificationStatus::kUnknown;
  }
  void Cancel(NotificationId) override { Note(); }
};

class AbsentVibrator : public Vibrator, Absent {
 public:
  AbsentVibrator() : Absent("vibrator") {}
  void Vibrate() override { Note(); }
};

class AbsentPlatformVibrator : public PlatformVibrator, Absent {
 public:
  AbsentPlatformVibrator() : Absent("platform vibrator") {}

  // These calls report failure by return value, so no sender is needed and the caller has the
  // error at once.
  MaybeError Initialise() override {
    Note();
    return Error();
  }
  bool HasVibrator() const override { return false; }
  MaybeError Vibrate(std::int64_t) override {
    Note();
    return Error();
  }
  MaybeError Vibrate(std::int64_t, int) override {
    Note();
    return Error();
  }
};

// Does without Absent: its answers are usable values, so asking for them logs nothing.
class AbsentDeviceInfo : public DeviceInfo {
 public:
  std::string AppVersion() const override { return SPADES_VERSION; }
  std::string Platform() const override { return "none"; }
  std::optional<int> ApiLevel() const override { return std::nullopt; }
};

class AbsentBrowser : public Browser, Absent {
 public:
  AbsentBrowser() : Absent("browser") {}
  bool OpenUrl(const std::string&) override {
    Note();
    return false;
  }
};

class AbsentSoundPlayer : public SoundPlayer, Absent {
 public:
  AbsentSoundPlayer() : Absent("sound") {}
  void PlayOneShot(const std::string&, SoundPosition, float) override { Note(); }
};

}  // namespace

Services MakeAbsentServices() {
  Services services;
  // The senders are built on this queue, which is reached through a pointer and so keeps its
  // address when the Services is returned or moved.
  CompletionQueue& queue = *services.completions;
  services.advertising = std::make_unique<AbsentAdvertising>(queue);
  services.analytics = std::make_unique<AbsentAnalytics>(queue);
  services.social = std::make_unique<AbsentSocial>();
  services.appServices = std::make_unique<AbsentAppServices>(queue);
  services.storeReview = std::make_unique<AbsentStoreReview>(queue);
  services.notifications = std::make_unique<AbsentNotifications>();
  services.vibrator = std::make_unique<AbsentVibrator>();
  services.platformVibrator = std::make_unique<AbsentPlatformVibrator>();
  services.deviceInfo = std::make_unique<AbsentDeviceInfo>();
  services.browser = std::make_unique<AbsentBrowser>();
  services.sound = std::make_unique<AbsentSoundPlayer>();
  return services;
}
