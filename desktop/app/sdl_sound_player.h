#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/app/sound_synth.h"
#include "desktop/app/voice_mixer.h"
#include "engine/services/sound_player.h"

namespace desktop {

// The game's one-shot sound effects, mixed on SDL's audio thread. It opens the audio device
// when it starts and synthesises every clip then; without a sound card it retries with
// SDL's "dummy" driver (mixing into nothing) and, failing that too, stays silent. Either way
// it says so once in the log and the game plays on. Each play takes a free voice (else the
// one playing longest) at the volume asked for, so plays of the same clip at different
// volumes can overlap.
class SdlSoundPlayer final : public SoundPlayer {
 public:
  SdlSoundPlayer();
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  void PlayOneShot(const std::string& clip, SoundPosition at, float volume) override;

  // True when a real (not dummy) device plays the sound.
  bool Audible() const { return audible_; }
  bool Open() const { return device_ != 0; }

 private:
  bool OpenDevice();
  void MakeClips();
  static void Mix(void* player, Uint8* stream, int len);

  SDL_AudioDeviceID device_ = 0;
  bool audible_ = false;
  int rate_ = 0;
  // Interleaved stereo clips; they outlive every voice (the device is closed first).
  std::map<Clip, std::vector<std::int16_t>> clips_;
  std::vector<Voice> voices_;  // under the device's lock
  std::uint64_t plays_ = 0;
  std::set<std::string> unknownLogged_;
};

}  // namespace desktop
