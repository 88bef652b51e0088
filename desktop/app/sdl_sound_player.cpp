#include "desktop/app/sdl_sound_player.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace desktop {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSamples = 1024;
// Enough for the densest moment: four trick cards, a pop and the applause overlapping.
constexpr std::size_t kVoices = 24;

const Clip kAllClips[] = {Clip::kThrowingCard, Clip::kCardLanded, Clip::kPop,
                          Clip::kSpadesBroken, Clip::kQuickSmash, Clip::kRoundEndTitle,
                          Clip::kWinGame,      Clip::kApplause,   Clip::kTaDa,
                          Clip::kClick};

SDL_AudioDeviceID TryOpen(void* player, SDL_AudioCallback mix, int& rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return 0;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kChunkSamples;
  want.callback = mix;
  want.userdata = player;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to the device, so our samples are always S16 stereo.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  rate = have.freq;
  return device;
}

}  // namespace

SdlSoundPlayer::SdlSoundPlayer() : voices_(kVoices) {
  if (!OpenDevice())
    return;
  MakeClips();
  SDL_PauseAudioDevice(device_, 0);
}

SdlSoundPlayer::~SdlSoundPlayer() {
  if (device_ == 0)
    return;
  // Closing waits for the audio thread, so no voice is read after this.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundPlayer::OpenDevice() {
  device_ = TryOpen(this, &SdlSoundPlayer::Mix, rate_);
  if (device_ != 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    audible_ = driver == nullptr || std::string(driver) != "dummy";
    if (!audible_)
      Log::Write("desktop: the audio driver is \"dummy\"; playing silent");
    return true;
  }
  const std::string why = SDL_GetError();
  // With no sound card SDL's first choice fails outright; the dummy driver lets the mixer
  // run (into nothing), so every play still goes through the same path.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  device_ = TryOpen(this, &SdlSoundPlayer::Mix, rate_);
  if (device_ != 0) {
    Log::Write("desktop: no audio device (" + why + "); playing silent");
    return true;
  }
  Log::Write("desktop: no audio at all (" + why + ", and the dummy driver: " + SDL_GetError() +
             "); playing silent");
  return false;
}

void SdlSoundPlayer::MakeClips() {
  for (const Clip clip : kAllClips) {
    const std::vector<float> mono = SynthesiseClip(clip, rate_);
    std::vector<std::int16_t>& samples = clips_[clip];
    samples.reserve(mono.size() * kChannels);
    for (const float s : mono) {
      const auto value =
          static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      samples.push_back(value);
      samples.push_back(value);
    }
  }
}

void SdlSoundPlayer::Mix(void* player, Uint8* stream, int len) {
  MixVoices(static_cast<SdlSoundPlayer*>(player)->voices_, stream, len);
}

void SdlSoundPlayer::PlayOneShot(const std::string& clipName, SoundPosition, float volume) {
  Clip clip = Clip::kClick;
  if (!ClipForName(clipName, clip) && unknownLogged_.insert(clipName).second) {
    Log::Write("desktop: no sound for the clip \"" + clipName + "\"; playing a soft click");
  }
  if (device_ == 0 || !(volume > 0))
    return;
  const auto found = clips_.find(clip);
  if (found == clips_.end() || found->second.empty())
    return;
  const int level =
      std::clamp(static_cast<int>(std::lround(std::min(volume, 1.0f) * SDL_MIX_MAXVOLUME)), 1,
                 SDL_MIX_MAXVOLUME);
  SDL_LockAudioDevice(device_);
  voices_[VoiceForPlay(voices_)] = Voice{&found->second, 0, level, ++plays_};
  SDL_UnlockAudioDevice(device_);
}

}  // namespace desktop
