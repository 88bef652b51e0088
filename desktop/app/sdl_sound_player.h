#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/app/sound_synth.h"
#include "engine/services/sound_player.h"

namespace desktop {

// The game's one-shot sound effects through SDL2_mixer. It opens the audio device when it
// starts and synthesises every clip then; without a sound card it retries with SDL's
// "dummy" driver (mixing into nothing) and, failing that too, stays silent. Either way it
// says so once in the log and the game plays on. Each play takes a free mixer channel at the
// volume asked for, so plays of the same clip at different volumes can overlap.
class SdlSoundPlayer final : public SoundPlayer {
 public:
  SdlSoundPlayer();
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  void PlayOneShot(const std::string& clip, SoundPosition at, float volume) override;

  // True when a real (not dummy) device plays the sound.
  bool Audible() const { return audible_; }
  bool Open() const { return open_; }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct Loaded {
    std::vector<Sint16> samples;  // interleaved stereo, kept alive for the chunk
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  };

  bool OpenDevice();
  void MakeClips();

  bool open_ = false;
  bool audible_ = false;
  int rate_ = 0;
  std::map<Clip, Loaded> clips_;
  std::set<std::string> unknownLogged_;
};

}  // namespace desktop
