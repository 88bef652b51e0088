#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/advertising.h"
#include "engine/services/analytics.h"
#include "engine/services/app_services.h"
#include "engine/services/browser.h"
#include "engine/services/completion_queue.h"
#include "engine/services/device_info.h"
#include "engine/services/local_notifications.h"
#include "engine/services/platform_vibrator.h"
#include "engine/services/social.h"
#include "engine/services/sound_player.h"
#include "engine/services/store_review.h"
#include "engine/services/vibrator.h"

// Every outside service the game talks to, owned in one place. The desktop builds its own
// (and swaps in its SDL sound and rumble), the tests and spades-sim a set of fakes; an
// engine given none makes absent ones (engine/absent_services.h). The engine owns it for
// the run and calls Pump() once per frame, which is when the services' answers reach the
// game.
//
// Each service posts its answers to `completions`, so it is declared first and outlives
// them. Moving a Services keeps every service at its address.
struct Services {
  std::unique_ptr<CompletionQueue> completions = std::make_unique<CompletionQueue>();
  std::unique_ptr<Advertising> advertising;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Social> social;
  std::unique_ptr<AppServices> appServices;
  std::unique_ptr<StoreReview> storeReview;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<Vibrator> vibrator;
  std::unique_ptr<PlatformVibrator> platformVibrator;
  std::unique_ptr<DeviceInfo> deviceInfo;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<SoundPlayer> sound;

  // Delivers the answers that are due; returns how many ran.
  int Pump();

  // True while answers wait for the next Pump, so a frame that would deliver them is not skipped.
  bool HasPending() const { return completions != nullptr && completions->Pending() > 0; }

  // Names of the members that are not set, so whoever assembles a Services can log them.
  std::vector<std::string> Missing() const;
};
