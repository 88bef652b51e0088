/*
 * Builds the real player on a worker thread and forwards sounds to it once it is ready.
 */
#include "desktop/app/background_sound_player.h"

#include <utility>

namespace desktop {

// worker_ is the last member declared, so player_ and ready_ are initialised before the thread can
// write them.
BackgroundSoundPlayer::BackgroundSoundPlayer(Factory make)
    : worker_([this, make = std::move(make)] {
        player_ = make ? make() : nullptr;
        ready_.store(true, std::memory_order_release);
      }) {}

BackgroundSoundPlayer::~BackgroundSoundPlayer() {
  WaitUntilReady();
}

void BackgroundSoundPlayer::WaitUntilReady() {
  if (worker_.joinable())
    worker_.join();
}

void BackgroundSoundPlayer::PlayOneShot(const std::string& clip, SoundPosition at, float volume) {
  if (!Ready() || player_ == nullptr)
    return;
  player_->PlayOneShot(clip, at, volume);
}

}  // namespace desktop
