/*
 * Tests the outside services the engine calls: fakes with failure switches, the desktop set, and
 * the failing ones an engine falls back on when it is given none. The rule checked for questions
 * with a callback is that nothing is answered inside the call; the answer is queued and arrives
 * when Pump runs. A table of cases drives this for the fakes: arrange the switches, ask, check
 * that nothing has come yet, pump once, compare the text. Two further tests take the
 * CompletionQueue by itself, and the others look at services that answer at once, at how complete
 * each set is and at what gets logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/absent_services.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "tests/support/fake_services.h"
#if SPADES_HAVE_DESKTOP
#include "desktop/app/desktop_services.h"
#endif

namespace {

// One question to an outside service that answers later: `ask` stores the answer, written
// out as text, in `answer`.
struct AsyncCase {
  const char* name;
  std::function<void(FakeServices&)> setUp;  // switches and earlier steps (may pump)
  // Receives a string that outlives the pump, so callbacks may hold it by reference.
  std::function<void(FakeServices&, std::string& answer)> ask;
  // Compared after a single pump, so a case that needs an earlier round must spend it in setUp or
  // inside ask.
  std::string expected;
};

// An ad wins if a result carries both; a result with neither reads as "error none", so an
// incomplete answer shows up in the comparison instead of crashing the test.
std::string Describe(const InterstitialLoadResult& result) {
  if (result.ad)
    return "ad " + result.ad->responseInfo;
  return "error " + (result.error ? result.error->message : std::string("none"));
}

std::string Describe(const MaybeError& error) {
  return error ? "error " + error->message : "ok";
}

// Loads one interstitial and delivers it, for the cases that show one.
InterstitialId LoadedAd(FakeServices& fakes) {
  // Keeps its default value when the load fails, so the caller then shows an id that names no
  // loaded ad.
  InterstitialId id;
  fakes.advertising->LoadInterstitial("unit", {}, [&id](const InterstitialLoadResult& result) {
    if (result.ad)
      id = result.ad->id;
  });
  // The callback writes to a local, so it has to run before this function returns. The pump also
  // gets the load's answer out of the way, which leaves the show's events for the caller's own
  // pump.
  fakes.services.Pump();
  return id;
}

// Appends instead of assigning, so the order and number of events are checked too: a show that
// opens and then closes gives "opened;closed;", and a repeated event would show as a repeated
// word.
void ShowAndRecord(FakeServices& fakes, std::string& answer) {
  const InterstitialId id = LoadedAd(fakes);
  InterstitialEvents events;
  events.fullScreenOpened = [&answer] { answer += "opened;"; };
  events.fullScreenClosed = [&answer] { answer += "closed;"; };
  events.failedToOpen = [&answer](const ServiceError& error) {
    answer += "failed " + error.message + ";";
  };
  // Subscribed before the show, so that no event can be raised without a listener.
  fakes.advertising->SubscribeInterstitial(id, events);
  fakes.advertising->ShowInterstitial(id);
}

// The ticket's number becomes part of the text, and the error is read only when there is no
// ticket.
void RequestReview(FakeServices& fakes, std::string& answer) {
  fakes.storeReview->RequestReviewFlow([&answer](const ReviewFlowResult& result) {
    answer = result.ticket ? "ticket " + std::to_string(result.ticket->id) : Describe(result.error);
  });
}

void LaunchReview(FakeServices& fakes, std::string& answer) {
  ReviewTicket ticket;
  // A launch needs the ticket of a finished request. That first answer is pumped through here, and
  // only the launch's answer is left for the test's pump.
  fakes.storeReview->RequestReviewFlow([&ticket](const ReviewFlowResult& result) {
    if (result.ticket)
      ticket = *result.ticket;
  });
  fakes.services.Pump();
  fakes.storeReview->LaunchReviewFlow(
      ticket, [&answer](const MaybeError& error) { answer = Describe(error); });
}

// There is no default label, so a compiler that warns about unhandled enum values points here when
// one is added. kAuthorised leaves by break, which gives the function a return on every path.
const char* TrackingName(TrackingAuthorisation answer) {
  switch (answer) {
    case TrackingAuthorisation::kNotDetermined:
      return "not determined";
    case TrackingAuthorisation::kRestricted:
      return "restricted";
    case TrackingAuthorisation::kDenied:
      return "denied";
    case TrackingAuthorisation::kAuthorised:
      break;
  }
  return "authorised";
}

// An empty setUp for cases without switches. The loop calls setUp unconditionally, and calling an
// empty std::function would throw.
auto Nothing = [](FakeServices&) {};

TEST(FakeServices, EachAnswerArrivesOnTheNextPumpAndFailsWhenToldTo) {
  const std::vector<AsyncCase> cases = {
      {"ads initialise", Nothing,
       [](FakeServices& f, std::string& answer) {
         // An empty optional means that initialising failed; otherwise the size of the map is what
         // gets compared, one adapter giving "adapters 1".
         f.advertising->Initialise([&answer](std::optional<AdapterStatusMap> status) {
           answer = status ? "adapters " + std::to_string(status->size()) : "failed";
         });
       },
       "adapters 1"},
      {"ads initialise fails", [](FakeServices& f) { f.advertising->failInitialise = true; },
       [](FakeServices& f, std::string& answer) {
         f.advertising->Initialise([&answer](std::optional<AdapterStatusMap> status) {
           answer = status ? "adapters " + std::to_string(status->size()) : "failed";
         });
       },
       "failed"},
      {"interstitial loads", Nothing,
       [](FakeServices& f, std::string& answer) {
         f.advertising->LoadInterstitial(
             "unit", {}, [&answer](const InterstitialLoadResult& r) { answer = Describe(r); });
       },
       "ad FakeResponse 1"},
      {"interstitial load fails",
       [](FakeServices& f) { f.advertising->failLoadInterstitial = true; },
       [](FakeServices& f, std::string& answer) {
         f.advertising->LoadInterstitial(
             "unit", {}, [&answer](const InterstitialLoadResult& r) { answer = Describe(r); });
       },
       "error No fill."},
      {"interstitial shows and closes", Nothing, ShowAndRecord, "opened;closed;"},
      {"interstitial fails to show", [](FakeServices& f) { f.advertising->failShow = true; },
       ShowAndRecord, "failed The ad is not ready to be shown.;"},
      {"tracking answer",
       [](FakeServices& f) { f.analytics->answer = TrackingAuthorisation::kDenied; },
       [](FakeServices& f, std::string& answer) {
         f.analytics->RequestTrackingAuthorisation(
             [&answer](TrackingAuthorisation a) { answer = TrackingName(a); });
       },
       "denied"},
      {"dependencies available", Nothing,
       [](FakeServices& f, std::string& answer) {
         f.appServices->CheckAndFixDependencies(
             [&answer](DependencyStatus s) { answer = DependencyStatusName(s); });
       },
       "Available"},
      {"dependencies missing",
       [](FakeServices& f) { f.appServices->status = DependencyStatus::kMissing; },
       [](FakeServices& f, std::string& answer) {
         f.appServices->CheckAndFixDependencies(
             [&answer](DependencyStatus s) { answer = DependencyStatusName(s); });
       },
       "Missing"},
      {"review flow", Nothing, RequestReview, "ticket 1"},
      {"review flow fails", [](FakeServices& f) { f.storeReview->failRequest = true; },
       RequestReview, "error The review service is not available."},
      {"review launch", Nothing, LaunchReview, "ok"},
      {"review launch fails", [](FakeServices& f) { f.storeReview->failLaunch = true; },
       LaunchReview, "error The review flow could not be launched."},
  };
  for (const AsyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new set for each case keeps one row's switches from reaching the next, and lets the
    // numbers in "ticket 1" and "FakeResponse 1" start again.
    FakeServices fakes = MakeFakeServices();
    c.setUp(fakes);
    std::string answer;
    c.ask(fakes, answer);
    // A service that called back directly would already have filled the string here.
    EXPECT_EQ(answer, "") << "answered inside the call";
    EXPECT_TRUE(fakes.services.HasPending());
    EXPECT_GT(fakes.services.Pump(), 0);
    EXPECT_EQ(answer, c.expected);
    // One pump has to deliver the whole answer, including both events of a shown interstitial.
    EXPECT_FALSE(fakes.services.HasPending());
  }
}

// These calls return their result directly, so no pump is needed.
TEST(FakeServices, ServicesThatAnswerAtOnceFailWhenToldTo) {
  FakeServices fakes = MakeFakeServices();
  FakeLocalNotifications& notifications = *fakes.notifications;
  const Notification reminder{"Title", "Text", "icon_small", "icon_big",
                              SecondsToMicros(22 * 3600.0)};
  EXPECT_EQ(notifications.Schedule(reminder, "channel_id"), kNoNotification);  // no channel yet
  notifications.RegisterChannel({"channel_id", "Notification Channel", "Retention", 3});
  const NotificationId id = notifications.Schedule(reminder, "channel_id");
  EXPECT_NE(id, kNoNotification);
  EXPECT_EQ(notifications.Status(id), NotificationStatus::kScheduled);
  notifications.Cancel(id);
  // A cancelled notification is forgotten, not remembered as cancelled.
  EXPECT_EQ(notifications.Status(id), NotificationStatus::kUnknown);
  notifications.failSchedule = true;
  // The channel is still registered, so this refusal comes from the switch alone. Live is then
  // empty because the one accepted reminder was cancelled and the two refused ones added nothing.
  EXPECT_EQ(notifications.Schedule(reminder, "channel_id"), kNoNotification);
  EXPECT_TRUE(notifications.Live().empty());

  FakePlatformVibrator& vibrator = *fakes.platformVibrator;
  // The vibrator returns an optional error, so has_value() means that the call failed.
  EXPECT_TRUE(vibrator.Vibrate(50).has_value());  // not obtained yet
  vibrator.failInitialise = true;
  EXPECT_TRUE(vibrator.Initialise().has_value());
  vibrator.failInitialise = false;
  EXPECT_FALSE(vibrator.Initialise().has_value());
  EXPECT_FALSE(vibrator.Vibrate(50).has_value());
  EXPECT_FALSE(vibrator.Vibrate(50, 255).has_value());
  // An amplitude of 0 is refused, while 255 is accepted.
  EXPECT_TRUE(vibrator.Vibrate(50, 0).has_value());
  // Both switches are set so that the plain call and the one with an amplitude each fail.
  vibrator.failTimed = true;
  vibrator.failOneShot = true;
  EXPECT_TRUE(vibrator.Vibrate(50).has_value());
  EXPECT_TRUE(vibrator.Vibrate(50, 100).has_value());
  // Only the two accepted calls are recorded, Vibrate(50) and Vibrate(50, 255), so index 1 is the
  // one with the amplitude. The ASSERT keeps that index within range.
  ASSERT_EQ(vibrator.vibrations.size(), 2u);
  EXPECT_EQ(vibrator.vibrations[1].amplitude, 255);
}

// A pump runs what was queued when it began and returns how many it ran. Here the first runs 1 and
// 2 while 3, posted by the first answer, waits for the second. Without this limit an answer that
// keeps asking again could hold one pump for ever.
TEST(CompletionQueue, AnswersPostedDuringAPumpWaitForTheNextOne) {
  CompletionQueue queue;
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
  });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_EQ(queue.Pump(), 2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Pump(), 1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Pump(), 0);
}

TEST(CompletionQueue, AnswersOfADestroyedServiceAreDropped) {
  FakeServices fakes = MakeFakeServices();
  bool answered = false;
  fakes.storeReview->RequestReviewFlow([&answered](const ReviewFlowResult&) { answered = true; });
  // Destroys the service while it still owes an answer. The handle fakes.storeReview must not be
  // used after this.
  fakes.services.storeReview.reset();
  fakes.services.Pump();
  EXPECT_FALSE(answered);
}

TEST(Services, TheFakeSetIsCompleteAndItsHandlesSurviveAMove) {
  FakeServices fakes = MakeFakeServices();
  EXPECT_TRUE(fakes.services.Missing().empty());
  Services moved = std::move(fakes.services);
  // The handles refer to the service objects and not to the Services struct, so they stay good as
  // long as `moved` lives.
  fakes.browser->OpenUrl("https://example.org/privacy");  // handles survive the move
  EXPECT_EQ(fakes.browser->openedUrls.size(), 1u);
  // A default-made Services has no slot filled, so this number changes whenever a required service
  // is added or removed.
  EXPECT_EQ(Services{}.Missing().size(), 11u);
}

#if SPADES_HAVE_DESKTOP
TEST(Services, TheDesktopSetIsCompleteAndAnswersLater) {
  Log::Clear();
  Services desktop = MakeDesktopServices();
  EXPECT_TRUE(desktop.Missing().empty());
  std::string answer;
  // This callback assigns and the next one appends, so the joined text also proves that answers
  // arrive in the order of the questions.
  desktop.storeReview->RequestReviewFlow(
      [&answer](const ReviewFlowResult& result) { answer = Describe(result.error); });
  desktop.advertising->LoadInterstitial(
      "unit", {}, [&answer](const InterstitialLoadResult& r) { answer += "; " + Describe(r); });
  EXPECT_EQ(answer, "");
  desktop.Pump();
  EXPECT_EQ(answer, "error no store review on the desktop; error no advertising on the desktop");
  EXPECT_TRUE(desktop.platformVibrator->Vibrate(10).has_value());
  // Two requests must leave a single line in the log, which was cleared at the start because Count
  // looks at everything logged.
  desktop.vibrator->Vibrate();
  desktop.vibrator->Vibrate();
  EXPECT_EQ(Log::Count("no vibration here"), 1);
}
#endif

// An engine given no services pretends nothing: no advert loads or pays, no review opens,
// and each service says once that it is missing.
TEST(AbsentServices, AnEngineWithoutServicesGetsOnesThatFailAndSaySoOnce) {
  Log::Clear();
  Engine engine(Engine::Config{});
  Services& services = engine.Svc();
  // Nothing missing means the engine has filled each slot, so the calls below can go straight
  // through the pointers.
  EXPECT_TRUE(services.Missing().empty());

  std::string answer;
  services.advertising->LoadInterstitial(
      "unit", {}, [&answer](const InterstitialLoadResult& r) { answer = Describe(r); });
  // A null callback is allowed, and the pump must cope with it. As the second request to the same
  // service, it also tests that the notice is logged once and not per call.
  services.advertising->LoadInterstitial("unit", {}, nullptr);
  services.storeReview->RequestReviewFlow(
      [&answer](const ReviewFlowResult& result) { answer += "; " + Describe(result.error); });
  std::optional<DependencyStatus> status;
  services.appServices->CheckAndFixDependencies([&status](DependencyStatus s) { status = s; });
  EXPECT_EQ(answer, "") << "answers wait for the pump, as real ones do";
  services.Pump();
  EXPECT_EQ(answer, "error no advertising service; error no store review service");
  EXPECT_NE(status, DependencyStatus::kAvailable);
  EXPECT_FALSE(services.advertising->CanShowInterstitial(InterstitialId{}));
  EXPECT_FALSE(services.appServices->DefaultApp().has_value());
  EXPECT_EQ(services.notifications->Schedule({}, "channel"), kNoNotification);
  EXPECT_TRUE(services.platformVibrator->Vibrate(10).has_value());
  EXPECT_FALSE(services.platformVibrator->HasVibrator());

  // Three rounds, yet the loop below expects one line for each service.
  for (int i = 0; i < 3; ++i) {
    services.vibrator->Vibrate();
    services.sound->PlayOneShot("clip", {}, 1.0f);
    services.browser->OpenUrl("https://example.org");
  }
  for (const char* line : {"no advertising service", "no store review service", "no app service",
                           "no vibrator service", "no sound service", "no browser service",
                           "no notifications service", "no platform vibrator service"})
    EXPECT_EQ(Log::Count(line), 1) << line;
}

}  // namespace
