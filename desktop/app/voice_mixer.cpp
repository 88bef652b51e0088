#include "desktop/app/voice_mixer.h"

#include <algorithm>
#include <cstring>

namespace desktop {

void MixVoices(std::vector<Voice>& voices, Uint8* stream, int len) {
  if (len <= 0)
    return;
  std::memset(stream, 0, static_cast<std::size_t>(len));
  const std::size_t wanted = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  for (Voice& voice : voices) {
    if (!voice.Playing())
      continue;
    const std::size_t left = voice.samples->size() - std::min(voice.at, voice.samples->size());
    const std::size_t n = std::min(left, wanted);
    if (n > 0) {
      SDL_MixAudioFormat(stream, reinterpret_cast<const Uint8*>(voice.samples->data() + voice.at),
                         AUDIO_S16SYS, static_cast<Uint32>(n * sizeof(std::int16_t)), voice.volume);
    }
    voice.at += n;
    if (voice.at >= voice.samples->size())
      voice = Voice{};
  }
}

std::size_t VoiceForPlay(const std::vector<Voice>& voices) {
  std::size_t oldest = 0;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    if (!voices[i].Playing())
      return i;
    if (voices[i].started < voices[oldest].started)
      oldest = i;
  }
  return oldest;
}

}  // namespace desktop
