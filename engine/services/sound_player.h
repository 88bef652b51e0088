#pragma once

#include <string>

// Where a sound plays; the game plays every sound at the listener's position.
struct SoundPosition {
  float x = 0;
  float y = 0;
  float z = 0;
};

// One-shot playback of the game's sound clips, by clip name, at a volume from 0 to 1 (1 is
// the clip's full level). Plays may overlap. The game's SoundManager is its only caller;
// the desktop front end supplies the real player.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  virtual void PlayOneShot(const std::string& clip, SoundPosition at, float volume) = 0;
};
