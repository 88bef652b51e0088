#include "desktop/app/desktop_services.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

#ifndef SPADES_VERSION
// The same fallback as in desktop_app.cpp, so the version the game reports and the one --version
// prints agree when the build defines none.
#define SPADES_VERSION "0.0.0"
#endif

namespace {

// Writes `line` the first time only, so a stand-in called every frame cannot flood the log.
class LogOnce {
 public:
  // The flag belongs to the instance, not to the text: a second call with a different line is
  // dropped too. Each owner therefore keeps its own LogOnce for its one message.
  void Write(const std::string& line) {
    if (written_)
      return;
    written_ = true;
    Log::Write(line);
  }

 private:
  bool written_ = false;
};

class DesktopAdvertising : public Advertising {
 public:
  explicit DesktopAdvertising(CompletionQueue& queue) : sender_(queue) {}

  bool ShowsBanners() const override { return false; }

  void Initialise(InitialiseDone done) override {
    note_.Write("desktop: no advertising here; banners and interstitials stay empty");
    // Started, with no adapter to report.
    sender_.Send([done = std::move(done)] {
      // The callback may be empty, so it is tested here, when the answer is delivered. The other
      // closures in these services do the same.
      if (done)
        done(AdapterStatusMap{});
    });
  }
  void DeliverEventsOnMainThread() override {}
  // Ids count up from 1 and are not reused, so two banners can be told apart even though nothing
  // stands behind them; loading or destroying one has no effect.
  BannerId CreateBanner(const std::string&, BannerSize, BannerPosition) override {
    return BannerId{nextBanner_++};
  }
  void LoadBanner(BannerId, const AdRequest&) override {}
  void DestroyBanner(BannerId) override {}
  // A load ends in an error result instead of silence, so a caller waiting for the answer can move
  // on. As no load succeeds, CanShowInterstitial stays false and the subscribed events can be
  // ignored.
  void LoadInterstitial(const std::string&, const AdRequest&, InterstitialLoaded loaded) override {
    sender_.Send([loaded = std::move(loaded)] {
      InterstitialLoadResult result;
      result.error = ServiceError{"no advertising on the desktop"};
      if (loaded)
        loaded(result);
    });
  }
  bool CanShowInterstitial(InterstitialId) const override { return false; }
  void ShowInterstitial(InterstitialId) override {}
  void DestroyInterstitial(InterstitialId) override {}
  void SubscribeInterstitial(InterstitialId, InterstitialEvents) override {}

 private:
  CompletionSender sender_;
  LogOnce note_;
  int nextBanner_ = 1;
};

class DesktopAnalytics : public Analytics {
 public:
  explicit DesktopAnalytics(CompletionQueue& queue) : sender_(queue) {}

  void Initialise() override { Log::Write("desktop: analytics started; nothing is sent"); }
  // The listener still gets an answer, one that says neither yes nor no, so a start-up step that
  // waits for it is not held up.
  void RequestTrackingAuthorisation(TrackingListener listener) override {
    // There is no one to ask on the desktop.
    sender_.Send([listener = std::move(listener)] {
      if (listener)
        listener(TrackingAuthorisation::kNotDetermined);
    });
  }

 private:
  CompletionSender sender_;
};

class DesktopSocial : public Social {
 public:
  void Initialise() override { Log::Write("desktop: social service started; nothing is sent"); }
};

class DesktopAppServices : public AppServices {
 public:
  explicit DesktopAppServices(CompletionQueue& queue) : sender_(queue) {}

  void CheckAndFixDependencies(DependenciesChecked checked) override {
    // The desktop build depends on nothing the library would have to fix.
    sender_.Send([checked = std::move(checked)] {
      if (checked)
        checked(DependencyStatus::kAvailable);
    });
  }
  // Returns a handle rather than nullopt, in keeping with the kAvailable answer above.
  std::optional<AppHandle> DefaultApp() override { return AppHandle{"desktop"}; }

 private:
  CompletionSender sender_;
};

class DesktopStoreReview : public StoreReview {
 public:
  explicit DesktopStoreReview(CompletionQueue& queue) : sender_(queue) {}

  void RequestReviewFlow(FlowRequested requested) override {
    sender_.Send([requested = std::move(requested)] {
      ReviewFlowResult result;
      result.error = ServiceError{"no store review on the desktop"};
      if (requested)
        requested(result);
    });
  }
  // Answers with an error whatever the ticket, so a caller that launches after a failed request
  // still gets its callback.
  void LaunchReviewFlow(const ReviewTicket&, FlowLaunched launched) override {
    sender_.Send([launched = std::move(launched)] {
      if (launched)
        launched(ServiceError{"no store review on the desktop"});
    });
  }

 private:
  CompletionSender sender_;
};

// Keeps the schedule so the game's rescheduling runs as on a phone; nothing ever fires.
class DesktopNotifications : public LocalNotifications {
 public:
  // The log line comes with the first channel registered, not with the first reminder scheduled.
  void RegisterChannel(const NotificationChannel&) override {
    note_.Write("desktop: reminders are kept for this run only and never shown");
  }
  void CancelAll() override { live_.clear(); }
  // Only the id is kept; the reminder's content and channel are dropped. Numbering runs on after
  // CancelAll: with 1 and 2 cancelled the next id is 3, so an old id cannot come to mean a new
  // reminder.
  NotificationId Schedule(const Notification&, const std::string&) override {
    live_.push_back(nextId_);
    return nextId_++;
  }
  // As nothing fires, an id stays kScheduled until it is cancelled; an id that was never given out
  // reads the same as a cancelled one, kUnknown.
  NotificationStatus Status(NotificationId id) const override {
    return std::find(live_.begin(), live_.end(), id) != live_.end() ? NotificationStatus::kScheduled
                                                                    : NotificationStatus::kUnknown;
  }
  void Cancel(NotificationId id) override { std::erase(live_, id); }

 private:
  std::vector<NotificationId> live_;
  NotificationId nextId_ = 1;
  LogOnce note_;
};

class SilentVibrator : public Vibrator {
 public:
  void Vibrate() override { note_.Write("desktop: no vibration here; haptic ticks are skipped"); }

 private:
  LogOnce note_;
};

// HasVibrator and the errors tell the same story, so a caller that skips the check learns it from
// the result.
class MissingPlatformVibrator : public PlatformVibrator {
 public:
  MaybeError Initialise() override { return Missing(); }
  bool HasVibrator() const override { return false; }
  MaybeError Vibrate(std::int64_t) override { return Missing(); }
  MaybeError Vibrate(std::int64_t, int) override { return Missing(); }

 private:
  static ServiceError Missing() { return ServiceError{"no phone vibrator on the desktop"}; }
};

class DesktopDeviceInfo : public DeviceInfo {
 public:
  std::string AppVersion() const override { return SPADES_VERSION; }
  std::string Platform() const override { return std::string(kPlatformDesktop); }
  std::optional<int> ApiLevel() const override { return std::nullopt; }
};

// The platform's own URL call, never a shell: only the build's https address reaches it.
class SdlBrowser : public Browser {
 public:
  bool OpenUrl(const std::string& url) override {
    if (url.rfind("https://", 0) != 0) {
      Log::Write("desktop: not opening \"" + url + "\"; only https addresses are opened");
      return false;
    }
    // SDL returns 0 once the address has been handed to the platform; that does not tell whether a
    // page was shown.
    if (SDL_OpenURL(url.c_str()) != 0) {
      Log::Write("desktop: could not open \"" + url + "\": " + SDL_GetError());
      return false;
    }
    return true;
  }
};

class SilentSoundPlayer : public SoundPlayer {
 public:
  void PlayOneShot(const std::string&, SoundPosition, float) override {
    note_.Write("desktop: no sound output; playing silent");
  }

 private:
  LogOnce note_;
};

}  // namespace

Services MakeDesktopServices() {
  Services services;
  // Four services share this queue: advertising, analytics, app services and store review. A
  // default-built Services must already hold one, since it is dereferenced here.
  CompletionQueue& queue = *services.completions;
  services.advertising = std::make_unique<DesktopAdvertising>(queue);
  services.analytics = std::make_unique<DesktopAnalytics>(queue);
  services.social = std::make_unique<DesktopSocial>();
  services.appServices = std::make_unique<DesktopAppServices>(queue);
  services.storeReview = std::make_unique<DesktopStoreReview>(queue);
  services.notifications = std::make_unique<DesktopNotifications>();
  services.vibrator = std::make_unique<SilentVibrator>();
  services.platformVibrator = std::make_unique<MissingPlatformVibrator>();
  services.deviceInfo = std::make_unique<DesktopDeviceInfo>();
  services.browser = std::make_unique<SdlBrowser>();
  services.sound = std::make_unique<SilentSoundPlayer>();
  return services;
}
