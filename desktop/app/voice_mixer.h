#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace desktop {

// One clip playing on one of the mixer's voices: interleaved 16-bit samples, how far it has
// played, its volume (0 to SDL_MIX_MAXVOLUME) and when it started (a count of plays).
struct Voice {
  const std::vector<std::int16_t>* samples = nullptr;
  std::size_t at = 0;
  int volume = 0;
  std::uint64_t started = 0;
  bool Playing() const { return samples != nullptr; }
};

// Fills `len` bytes of `stream` (16-bit samples in the machine's order) with the voices
// summed, each scaled by its volume and clipped as SDL mixes audio; a voice that reaches
// the end of its clip stops and is free again.
void MixVoices(std::vector<Voice>& voices, Uint8* stream, int len);

// The voice a new play takes: the first free one, else the one that has played longest.
std::size_t VoiceForPlay(const std::vector<Voice>& voices);

}  // namespace desktop
