/*
 * Implements the fakes that stand in for outside services in tests. An operation notes its name,
 * then works out its outcome from the public switches; those with a callback queue it through
 * sender_, so the caller has returned before the answer comes. Most outcomes are fixed at the
 * call, so a switch flipped afterwards affects later calls only. Destroyed or cancelled entries
 * are marked and kept, which leaves the full history for a test to read. MakeFakeServices() builds
 * the set around one shared completion queue.
 */
#include "tests/support/fake_services.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/log.h"

int FakeCallRecord::CallCount(std::string_view operation) const {
  // Names match in full, so counting "Vibrate" leaves out "VibrateOneShot".
  return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
}

// --- FakeAdvertising ---

void FakeAdvertising::Initialise(InitialiseDone done) {
  Record("Initialise");
  // Stays empty for a failed initialisation; the callback tells failure from success by that
  // alone.
  std::optional<AdapterStatusMap> status;
  if (!failInitialise)
    status = adapters;
  sender_.Send([done = std::move(done), status = std::move(status)] {
    if (done)
      done(status);
  });
}

void FakeAdvertising::DeliverEventsOnMainThread() {
  Record("DeliverEventsOnMainThread");
}

BannerId FakeAdvertising::CreateBanner(const std::string& unitId, BannerSize size,
                                       BannerPosition position) {
  Record("CreateBanner");
  Banner banner;
  // Banners and interstitials draw on one counter: a banner created first gets 1 and an
  // interstitial loaded next gets 2, so an id never occurs in both lists.
  banner.id = BannerId{nextId_++};
  banner.unitId = unitId;
  banner.size = size;
  banner.position = position;
  banners.push_back(std::move(banner));
  return banners.back().id;
}

void FakeAdvertising::LoadBanner(BannerId banner, const AdRequest& request) {
  Record("LoadBanner");
  Banner* found = FindBanner(banner);
  // A destroyed banner is still in the list, so a null check alone would let it through.
  if (found == nullptr || found->destroyed) {
    Log::Write("FakeAdvertising: load of a banner that does not exist");
    return;
  }
  // Counts accepted loads only, whereas the record of calls includes refused ones.
  ++found->loads;
  found->lastRequest = request;
}

void FakeAdvertising::DestroyBanner(BannerId banner) {
  Record("DestroyBanner");
  Banner* found = FindBanner(banner);
  if (found == nullptr || found->destroyed) {
    Log::Write("FakeAdvertising: destroy of a banner that does not exist");
    return;
  }
  found->destroyed = true;
}

void FakeAdvertising::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                       InterstitialLoaded loaded) {
  Record("LoadInterstitial");
  Interstitial ad;
  ad.id = InterstitialId{nextId_++};
  ad.unitId = unitId;
  ad.request = request;
  interstitials.push_back(std::move(ad));
  // The callback keeps the id and looks the ad up again, because another load may grow the vector
  // and move its elements before the answer is delivered.
  const InterstitialId id = interstitials.back().id;
  const bool fail = failLoadInterstitial;
  const std::string error = loadError;
  sender_.Send([this, id, fail, error, loaded = std::move(loaded)] {
    InterstitialLoadResult result;
    Interstitial* found = FindInterstitial(id);
    if (fail || found == nullptr) {
      result.error = ServiceError{error};
    } else {
      found->loaded = true;
      // The ad with id 3 gets the response text "FakeResponse 3".
      result.ad = InterstitialAd{id, "FakeResponse " + std::to_string(id.value)};
    }
    if (loaded)
      loaded(result);
  });
}

bool FakeAdvertising::CanShowInterstitial(InterstitialId ad) const {
  const Interstitial* found = FindInterstitial(ad);
  // An ad can be shown once: after that `shown` stays true and this answers false.
  return found != nullptr && found->loaded && !found->shown && !found->destroyed;
}

void FakeAdvertising::ShowInterstitial(InterstitialId ad) {
  Record("ShowInterstitial");
  Interstitial* found = FindInterstitial(ad);
  // An unknown or destroyed ad is only logged. One that exists but cannot be shown, say because it
  // is still loading or was shown before, gets a failed-to-open event instead.
  if (found == nullptr || found->destroyed) {
    Log::Write("FakeAdvertising: show of an interstitial that does not exist");
    return;
  }
  if (failShow || !CanShowInterstitial(ad)) {
    Send(ad, Event::kFailedToOpen);
    return;
  }
  // Set at once, before any event arrives, so a second show in the same frame already fails and
  // CloseInterstitial() is accepted.
  found->shown = true;
  // Queued in the order a handler should see them: opened, impression, paid, then closed if the
  // player closes at once.
  Send(ad, Event::kOpened);
  Send(ad, Event::kImpression);
  Send(ad, Event::kPaid);
  if (closeWhenShown)
    Send(ad, Event::kClosed);
}

void FakeAdvertising::DestroyInterstitial(InterstitialId ad) {
  Record("DestroyInterstitial");
  Interstitial* found = FindInterstitial(ad);
  if (found == nullptr || found->destroyed) {
    Log::Write("FakeAdvertising: destroy of an interstitial that does not exist");
    return;
  }
  // Deliver() checks this mark, so events already queued for the ad are dropped.
  found->destroyed = true;
}

void FakeAdvertising::SubscribeInterstitial(InterstitialId ad, InterstitialEvents events) {
  Record("SubscribeInterstitial");
  Interstitial* found = FindInterstitial(ad);
  if (found == nullptr || found->destroyed) {
    Log::Write("FakeAdvertising: subscribe to an interstitial that does not exist");
    return;
  }
  // Subscribers add up and do not replace each other. Deliver() reads the list when an event runs,
  // so one added after the show but before delivery still hears it.
  found->subscribers.push_back(std::move(events));
}

void FakeAdvertising::CloseInterstitial(InterstitialId ad) {
  // This is the player's doing and not a request from the game, so it is not recorded as a call.
  const Interstitial* found = FindInterstitial(ad);
  if (found == nullptr || !found->shown) {
    Log::Write("FakeAdvertising: close of an interstitial that is not shown");
    return;
  }
  Send(ad, Event::kClosed);
}

void FakeAdvertising::ClickInterstitial(InterstitialId ad) {
  // For an unknown or destroyed ad, the event is queued and then dropped in Deliver().
  Send(ad, Event::kClicked);
}

int FakeAdvertising::LiveBannerCount() const {
  return static_cast<int>(std::count_if(banners.begin(), banners.end(),
                                        [](const Banner& banner) { return !banner.destroyed; }));
}

// The pointer leads into the vector and holds only until the next CreateBanner(). Destroyed
// banners are found too, so callers check the mark themselves.
FakeAdvertising::Banner* FakeAdvertising::FindBanner(BannerId banner) {
  auto it = std::find_if(banners.begin(), banners.end(),
                         [banner](const Banner& candidate) { return candidate.id == banner; });
  return it != banners.end() ? &*it : nullptr;
}

// As with banners, the pointer must not be kept across another LoadInterstitial(), which may move
// the elements.
FakeAdvertising::Interstitial* FakeAdvertising::FindInterstitial(InterstitialId ad) {
  auto it = std::find_if(interstitials.begin(), interstitials.end(),
                         [ad](const Interstitial& candidate) { return candidate.id == ad; });
  return it != interstitials.end() ? &*it : nullptr;
}

const FakeAdvertising::Interstitial* FakeAdvertising::FindInterstitial(InterstitialId ad) const {
  auto it = std::find_if(interstitials.begin(), interstitials.end(),
                         [ad](const Interstitial& candidate) { return candidate.id == ad; });
  return it != interstitials.end() ? &*it : nullptr;
}

void FakeAdvertising::Send(InterstitialId ad, Event event) {
  // The error text is copied now, so a test may change showError for the next show without
  // altering this one.
  sender_.Send([this, ad, event, error = ServiceError{showError}] { Deliver(ad, event, error); });
}

void FakeAdvertising::Deliver(InterstitialId ad, Event event, const ServiceError& error) {
  // Looked up only now, as the ad may have been destroyed since the event was queued.
  const Interstitial* found = FindInterstitial(ad);
  if (found == nullptr || found->destroyed)
    return;
  // A handler may destroy the ad or subscribe more; this event goes to those subscribed
  // when it fired.
  const std::vector<InterstitialEvents> subscribers = found->subscribers;
  // Read at delivery, unlike the error, which was fixed when the event was sent.
  const AdValue value = paidValue;
  for (const auto& handlers : subscribers) {
    // Handlers are optional: an empty one is skipped and the other subscribers still get the
    // event.
    switch (event) {
      case Event::kPaid:
        if (handlers.paid)
          handlers.paid(value);
        break;
      case Event::kImpression:
        if (handlers.impressionRecorded)
          handlers.impressionRecorded();
        break;
      case Event::kClicked:
        if (handlers.clicked)
          handlers.clicked();
        break;
      case Event::kOpened:
        if (handlers.fullScreenOpened)
          handlers.fullScreenOpened();
        break;
      case Event::kClosed:
        if (handlers.fullScreenClosed)
          handlers.fullScreenClosed();
        break;
      case Event::kFailedToOpen:
        if (handlers.failedToOpen)
          handlers.failedToOpen(error);
        break;
    }
  }
}

// --- FakeAnalytics ---

void FakeAnalytics::RequestTrackingAuthorisation(TrackingListener listener) {
  Record("RequestTrackingAuthorisation");
  // The answer is copied at the request, so changing it later does not affect a request already
  // made.
  sender_.Send([listener = std::move(listener), answer = answer] {
    if (listener)
      listener(answer);
  });
}

// --- FakeAppServices ---

void FakeAppServices::CheckAndFixDependencies(DependenciesChecked checked) {
  Record("CheckAndFixDependencies");
  sender_.Send([checked = std::move(checked), status = status] {
    if (checked)
      checked(status);
  });
}

std::optional<AppHandle> FakeAppServices::DefaultApp() {
  // Answers directly, without the queue, as the result is a return value.
  Record("DefaultApp");
  if (!hasDefaultApp)
    return std::nullopt;
  return AppHandle{appName};
}

// --- FakeStoreReview ---

void FakeStoreReview::RequestReviewFlow(FlowRequested requested) {
  Record("RequestReviewFlow");
  ReviewFlowResult result;
  if (failRequest) {
    result.error = ServiceError{requestError};
  } else {
    // A number is used up only on success: a failed first request followed by a good one still
    // yields ticket 1.
    result.ticket = ReviewTicket{nextTicket_++};
    // Listed before the callback runs, so the ticket is already known when the callback launches
    // it.
    issuedTickets.push_back(*result.ticket);
  }
  sender_.Send([requested = std::move(requested), result = std::move(result)] {
    if (requested)
      requested(result);
  });
}

void FakeStoreReview::LaunchReviewFlow(const ReviewTicket& ticket, FlowLaunched launched) {
  Record("LaunchReviewFlow");
  MaybeError outcome;
  // Comes before the failLaunch switch, so a made-up ticket gets its own message even while
  // launches are set to fail.
  if (std::find(issuedTickets.begin(), issuedTickets.end(), ticket) == issuedTickets.end()) {
    outcome = ServiceError{"The review ticket was never issued."};
  } else if (failLaunch) {
    outcome = ServiceError{launchError};
  } else {
    // Noted at the call, before the game hears of the outcome, which stays empty to mean success.
    launchedTickets.push_back(ticket);
  }
  sender_.Send([launched = std::move(launched), outcome = std::move(outcome)] {
    if (launched)
      launched(outcome);
  });
}

// --- FakeLocalNotifications ---

void FakeLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  Record("RegisterChannel");
  auto it = std::find_if(channels.begin(), channels.end(),
                         [&channel](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != channels.end()) {
    *it = channel;  // registering again updates the channel, as on the platform
  } else {
    channels.push_back(channel);
  }
}

void FakeLocalNotifications::CancelAll() {
  Record("CancelAll");
  // Entries stay in `scheduled` for tests to inspect; Live() and Status() leave out the marked
  // ones.
  for (auto& entry : scheduled)
    entry.cancelled = true;
}

NotificationId FakeLocalNotifications::Schedule(const Notification& notification,
                                                const std::string& channelId) {
  Record("Schedule");
  const bool channelKnown =
      std::any_of(channels.begin(), channels.end(),
                  [&channelId](const NotificationChannel& c) { return c.id == channelId; });
  // Both refusals return kNoNotification and use up no id, but only the unknown channel is logged,
  // since failSchedule is the test's own doing.
  if (failSchedule || !channelKnown) {
    if (!channelKnown) {
      Log::Write("FakeLocalNotifications: channel \"" + channelId + "\" was never registered");
    }
    return kNoNotification;
  }
  scheduled.push_back(Scheduled{nextId_++, notification, channelId, false});
  return scheduled.back().id;
}

NotificationStatus FakeLocalNotifications::Status(NotificationId id) const {
  auto it = std::find_if(scheduled.begin(), scheduled.end(),
                         [id](const Scheduled& entry) { return entry.id == id; });
  // A cancelled notification answers the same as an id that was never handed out.
  if (it == scheduled.end() || it->cancelled)
    return NotificationStatus::kUnknown;
  return statusOfScheduled;
}

void FakeLocalNotifications::Cancel(NotificationId id) {
  Record("Cancel");
  // An id that matches nothing, such as kNoNotification from a refused Schedule(), changes no
  // entry.
  for (auto& entry : scheduled) {
    if (entry.id == id)
      entry.cancelled = true;
  }
}

std::vector<FakeLocalNotifications::Scheduled> FakeLocalNotifications::Live() const {
  // These are copies, so a list taken earlier does not change when something is cancelled later.
  std::vector<Scheduled> live;
  std::copy_if(scheduled.begin(), scheduled.end(), std::back_inserter(live),
               [](const Scheduled& entry) { return !entry.cancelled; });
  return live;
}

// --- FakePlatformVibrator ---

MaybeError FakePlatformVibrator::Initialise() {
  Record("Initialise");
  // A failure leaves initialised_ as it was, so a failed second attempt does not undo an earlier
  // success.
  if (failInitialise)
    return ServiceError{error};
  initialised_ = true;
  return std::nullopt;
}

MaybeError FakePlatformVibrator::Vibrate(std::int64_t milliseconds) {
  Record("Vibrate");
  // The checks run in a fixed order: initialised, then the failure switch, then the arguments. A
  // refused call is in `calls` but not in `vibrations`.
  if (!initialised_)
    return ServiceError{"The vibrator was not obtained."};
  if (failTimed)
    return ServiceError{error};
  if (milliseconds <= 0)
    return ServiceError{"The duration must be positive."};
  vibrations.push_back(Vibration{milliseconds, std::nullopt});
  return std::nullopt;
}

MaybeError FakePlatformVibrator::Vibrate(std::int64_t milliseconds, int amplitude) {
  // Recorded under its own name so that a test can tell the two overloads apart.
  Record("VibrateOneShot");
  if (!initialised_)
    return ServiceError{"The vibrator was not obtained."};
  if (failOneShot)
    return ServiceError{error};
  if (milliseconds <= 0)
    return ServiceError{"The duration must be positive."};
  // Both ends are allowed: 1 and 255 pass, 0 and 256 are refused.
  if (amplitude < kMinVibrationAmplitude || amplitude > kMaxVibrationAmplitude) {
    return ServiceError{"The amplitude must be between 1 and 255."};
  }
  vibrations.push_back(Vibration{milliseconds, amplitude});
  return std::nullopt;
}

// --- FakeBrowser, FakeSoundPlayer ---

bool FakeBrowser::OpenUrl(const std::string& url) {
  Record("OpenUrl");
  // Noted before the outcome is decided, so a test sees the address even when opening fails.
  openedUrls.push_back(url);
  if (fails)
    Log::Write("FakeBrowser: could not open \"" + url + "\"");
  return !fails;
}

void FakeSoundPlayer::PlayOneShot(const std::string& clip, SoundPosition at, float volume) {
  // Written as a negation so that NaN, which fails both comparisons, is logged as well.
  if (!(volume >= 0 && volume <= 1)) {
    Log::Write("FakeSoundPlayer: volume " + std::to_string(volume) + " of \"" + clip +
               "\" is outside 0..1");
  }
  plays.push_back(Play{clip, at, volume});
}

int FakeSoundPlayer::PlayCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                        [clip](const Play& play) { return play.clip == clip; }));
}

// --- MakeFakeServices ---

namespace {
// Stores `service` in `slot` and returns the typed handle on it.
template <typename Fake, typename Interface>
Fake* Install(std::unique_ptr<Interface>& slot, std::unique_ptr<Fake> service) {
  // Taken before the move, which leaves `service` null.
  Fake* handle = service.get();
  slot = std::move(service);
  return handle;
}
}  // namespace

FakeServices MakeFakeServices() {
  FakeServices fakes;
  Services& services = fakes.services;
  // Fakes with callbacks share this queue, so pumping it once serves them all; the others answer
  // on the spot and take no queue.
  CompletionQueue& queue = *services.completions;
  fakes.advertising = Install(services.advertising, std::make_unique<FakeAdvertising>(queue));
  fakes.analytics = Install(services.analytics, std::make_unique<FakeAnalytics>(queue));
  fakes.social = Install(services.social, std::make_unique<FakeSocial>());
  fakes.appServices = Install(services.appServices, std::make_unique<FakeAppServices>(queue));
  fakes.storeReview = Install(services.storeReview, std::make_unique<FakeStoreReview>(queue));
  fakes.notifications = Install(services.notifications, std::make_unique<FakeLocalNotifications>());
  fakes.vibrator = Install(services.vibrator, std::make_unique<FakeVibrator>());
  fakes.platformVibrator =
      Install(services.platformVibrator, std::make_unique<FakePlatformVibrator>());
  fakes.deviceInfo = Install(services.deviceInfo, std::make_unique<FakeDeviceInfo>());
  fakes.browser = Install(services.browser, std::make_unique<FakeBrowser>());
  fakes.sound = Install(services.sound, std::make_unique<FakeSoundPlayer>());
  return fakes;
}
