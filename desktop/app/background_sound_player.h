#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/sound_player.h"

namespace desktop {

// A sound player made on a worker thread, so opening the audio device and synthesising the
// clips (a tenth of a second or more, longer still where there is no sound card) stays off
// the way to the first frame. A sound asked for before the player is ready is dropped,
// never queued: a late click would be worse than a missing one.
class BackgroundSoundPlayer final : public SoundPlayer {
 public:
  using Factory = std::function<std::unique_ptr<SoundPlayer>()>;

  explicit BackgroundSoundPlayer(Factory make);
  // Waits for the worker, so the player is never destroyed while it is being made.
  ~BackgroundSoundPlayer() override;
  BackgroundSoundPlayer(const BackgroundSoundPlayer&) = delete;
  BackgroundSoundPlayer& operator=(const BackgroundSoundPlayer&) = delete;

  void PlayOneShot(const std::string& clip, SoundPosition at, float volume) override;

  bool Ready() const { return ready_.load(std::memory_order_acquire); }
  // Blocks until the worker is done (the player made or given up on).
  void WaitUntilReady();

 private:
  std::unique_ptr<SoundPlayer> player_;  // written by the worker before ready_ is set
  std::atomic<bool> ready_{false};
  std::thread worker_;
};

}  // namespace desktop
