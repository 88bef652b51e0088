#pragma once

#include <memory>

#include "desktop/app/sdl_sound_player.h"
#include "engine/services/sound_player.h"

namespace web {

// Browsers let a page start audio only once the person has tapped, clicked or pressed a
// key on it. This player opens the real one at the first such input; sounds asked for
// before that are dropped, as a muted page would.
class GestureSoundPlayer final : public SoundPlayer {
 public:
  void PlayOneShot(const std::string& clip, SoundPosition at, float volume) override;

  // Called for every input; the first press opens the audio device.
  void OnGesture();
  bool Started() const { return player_ != nullptr; }

 private:
  std::unique_ptr<desktop::SdlSoundPlayer> player_;
};

}  // namespace web
