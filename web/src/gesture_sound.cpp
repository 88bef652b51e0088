/*
 * Passes sounds on to an SDL player that the first gesture creates and later gestures keep.
 */
#include "web/src/gesture_sound.h"

namespace web {

void GestureSoundPlayer::PlayOneShot(const std::string& clip, SoundPosition at, float volume) {
  if (player_)
    player_->PlayOneShot(clip, at, volume);
}

void GestureSoundPlayer::OnGesture() {
  if (!player_)
    player_ = std::make_unique<desktop::SdlSoundPlayer>();
}

}  // namespace web
