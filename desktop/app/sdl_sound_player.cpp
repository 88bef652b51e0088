#include "desktop/app/sdl_sound_player.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace desktop {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSamples = 1024;
// Enough for the densest moment: four trick cards, a pop and the applause overlapping.
constexpr int kMixerChannels = 24;

const Clip kAllClips[] = {Clip::kThrowingCard, Clip::kCardLanded, Clip::kPop,
                          Clip::kSpadesBroken, Clip::kQuickSmash, Clip::kRoundEndTitle,
                          Clip::kWinGame,      Clip::kApplause,   Clip::kTaDa,
                          Clip::kClick};

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  // No allowed changes: SDL converts to the device, so our samples are always S16 stereo.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkSamples, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

SdlSoundPlayer::SdlSoundPlayer() {
  if (!OpenDevice())
    return;
  Mix_AllocateChannels(kMixerChannels);
  MakeClips();
}

SdlSoundPlayer::~SdlSoundPlayer() {
  if (!open_)
    return;
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundPlayer::OpenDevice() {
  if (TryOpen()) {
    open_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    audible_ = driver == nullptr || std::string(driver) != "dummy";
    if (!audible_)
      Log::Write("desktop: the audio driver is \"dummy\"; playing silent");
    return true;
  }
  const std::string why = Mix_GetError();
  // With no sound card SDL's first choice fails outright; the dummy driver lets the mixer
  // run (into nothing), so every play still goes through the same path.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (TryOpen()) {
    open_ = true;
    Log::Write("desktop: no audio device (" + why + "); playing silent");
    return true;
  }
  Log::Write("desktop: no audio at all (" + why + ", and the dummy driver: " + Mix_GetError() +
             "); playing silent");
  return false;
}

void SdlSoundPlayer::MakeClips() {
  int frequency = kRate;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS ||
      channels != kChannels) {
    Log::Write("desktop: the mixer did not give 16-bit stereo; playing silent");
    return;
  }
  rate_ = frequency;
  for (const Clip clip : kAllClips) {
    const std::vector<float> mono = SynthesiseClip(clip, rate_);
    Loaded loaded;
    loaded.samples.reserve(mono.size() * kChannels);
    for (const float s : mono) {
      const auto value = static_cast<Sint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      loaded.samples.push_back(value);
      loaded.samples.push_back(value);
    }
    loaded.chunk.reset(
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded.samples.data()),
                          static_cast<Uint32>(loaded.samples.size() * sizeof(Sint16))));
    if (!loaded.chunk) {
      Log::Write(std::string("desktop: cannot load a sound clip: ") + Mix_GetError());
      continue;
    }
    clips_[clip] = std::move(loaded);
  }
}

void SdlSoundPlayer::PlayOneShot(const std::string& clipName, SoundPosition, float volume) {
  Clip clip = Clip::kClick;
  if (!ClipForName(clipName, clip) && unknownLogged_.insert(clipName).second) {
    Log::Write("desktop: no sound for the clip \"" + clipName + "\"; playing a soft click");
  }
  if (!open_ || !(volume > 0))
    return;
  const auto found = clips_.find(clip);
  if (found == clips_.end())
    return;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0)
    channel = Mix_GroupOldest(-1);
  if (channel < 0)
    return;
  Mix_HaltChannel(channel);
  // The channel's volume is set before the play starts, so no buffer mixes at a stale one.
  const int level = std::clamp(
      static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME)), 1, MIX_MAX_VOLUME);
  Mix_Volume(channel, level);
  Mix_PlayChannel(channel, found->second.chunk.get(), 0);
}

}  // namespace desktop
