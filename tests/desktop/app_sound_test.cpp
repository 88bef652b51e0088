#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/app/sdl_sound_player.h"
#include "desktop/app/sound_synth.h"
#include "desktop/app/voice_mixer.h"
#include "engine/log.h"

namespace {

using desktop::Clip;

TEST(SoundSynth, EveryClipNameTheGameUsesHasItsOwnSound) {
  const std::pair<const char*, Clip> names[] = {
      {"throwingCard", Clip::kThrowingCard},
      {"cardLanded", Clip::kCardLanded},
      {"popSound", Clip::kPop},
      {"spadesBroken", Clip::kSpadesBroken},
      {"quickSmash", Clip::kQuickSmash},
      {"roundEndTitle", Clip::kRoundEndTitle},
      {"winGame", Clip::kWinGame},
      {"applause", Clip::kApplause},
      {"taDaSound", Clip::kTaDa},
      {"Sounds/popSound.wav", Clip::kPop},
  };
  for (const auto& [name, want] : names) {
    // No row expects kClick, so a lookup that returns true without writing its result still fails
    // the comparison.
    Clip got = Clip::kClick;
    EXPECT_TRUE(desktop::ClipForName(name, got)) << name;
    EXPECT_EQ(got, want) << name;
  }
  Clip got = Clip::kClick;
  EXPECT_FALSE(desktop::ClipForName("trumpet", got));
  EXPECT_FALSE(desktop::ClipForName("", got));
}

TEST(SoundSynth, ClipsAreShortBoundedAndTheSameEveryRun) {
  // Counts up to kClick as the last value; a clip declared after it would go untested.
  for (int i = 0; i <= static_cast<int>(Clip::kClick); ++i) {
    const auto clip = static_cast<Clip>(i);
    const std::vector<float> samples = desktop::SynthesiseClip(clip, 44100);
    SCOPED_TRACE(i);
    ASSERT_FALSE(samples.empty());
    // At 44100 samples a second, this keeps a clip under three seconds.
    EXPECT_LT(samples.size(), 44100u * 3);
    float peak = 0;
    for (const float s : samples) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.2f);  // not silence
    // Exact equality of floats: noise in a clip has to come from a repeatable sequence.
    EXPECT_EQ(samples, desktop::SynthesiseClip(clip, 44100));
  }
}

TEST(VoiceMixer, VoicesAddAtTheirVolumesClipAndStopAtTheirEnd) {
  const std::vector<std::int16_t> loud(6, 30000);
  const std::vector<std::int16_t> soft{1000, -1000, 1000, -1000};
  std::vector<desktop::Voice> voices(3);
  voices[0] = {&loud, 0, SDL_MIX_MAXVOLUME, 1};
  voices[1] = {&soft, 0, SDL_MIX_MAXVOLUME / 2, 2};
  voices[2] = {&loud, 4, SDL_MIX_MAXVOLUME, 3};
  std::vector<std::int16_t> out(4, 123);  // stale samples are cleared
  desktop::MixVoices(voices, reinterpret_cast<Uint8*>(out.data()), 8);
  // Two loud voices clip at the top; the soft one at half adds or takes 500.
  EXPECT_EQ(out, (std::vector<std::int16_t>{32767, 32767, 30500, 29500}));
  // The soft clip and the third voice (two samples left) have ended; the first goes on.
  EXPECT_TRUE(voices[0].Playing());
  EXPECT_EQ(voices[0].at, 4u);
  EXPECT_FALSE(voices[1].Playing());
  EXPECT_FALSE(voices[2].Playing());
  desktop::MixVoices(voices, reinterpret_cast<Uint8*>(out.data()), 8);
  EXPECT_EQ(out, (std::vector<std::int16_t>{30000, 30000, 0, 0}));
  EXPECT_FALSE(voices[0].Playing());
}

TEST(VoiceMixer, APlayTakesAFreeVoiceElseTheOneThatHasPlayedLongest) {
  const std::vector<std::int16_t> clip(100, 1);
  std::vector<desktop::Voice> voices(3);
  EXPECT_EQ(desktop::VoiceForPlay(voices), 0u);
  voices[0] = {&clip, 0, 10, 5};
  voices[2] = {&clip, 0, 10, 6};
  EXPECT_EQ(desktop::VoiceForPlay(voices), 1u);
  voices[1] = {&clip, 0, 10, 4};
  EXPECT_EQ(desktop::VoiceForPlay(voices), 1u);
  voices[1].started = 9;
  EXPECT_EQ(desktop::VoiceForPlay(voices), 0u);
}

TEST(SdlSoundPlayer, WithoutAnAudioDeviceFallsBackToSilentDummyDriver) {
  // A driver that cannot exist stands for a machine with no sound card.
  // Overrides SDL_AUDIODRIVER from the environment too (CI sets it to "dummy").
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-sound-card", SDL_HINT_OVERRIDE);
  Log::Clear();
  {
    desktop::SdlSoundPlayer player;
    EXPECT_TRUE(player.Open());
    EXPECT_FALSE(player.Audible());
    EXPECT_EQ(Log::Count("no audio device"), 1);
    player.PlayOneShot("popSound", {}, 0.05f);
    // An unknown clip plays the soft click and is logged once, however often it comes.
    player.PlayOneShot("kazoo", {}, 1);
    player.PlayOneShot("kazoo", {}, 1);
    EXPECT_EQ(Log::Count("\"kazoo\""), 1);
    EXPECT_EQ(Log::Count("popSound"), 0);
  }
  // The hint outlives the player, so it is reset once the inner scope has destroyed it.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
