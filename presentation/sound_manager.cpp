/*
 * Plays one-shot clips for the game's events. Each effect checks the stored volume switch and
 * hands its clip and loudness to Play, which passes them to the engine's sound player or logs that
 * there is none. Play does not look at the switch itself, so a new effect has to call SoundOn
 * first.
 */
#include "presentation/sound_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"
#include "storage/player_prefs_manager.h"

namespace {

// Every effect plays at its own fixed loudness (1 is the clip's full level).
constexpr float kThrowVolume = 0.1f;
constexpr float kGatherVolume = 0.05f;
constexpr float kLandedVolume = 0.2f;
constexpr float kPopVolume = 0.05f;
constexpr float kTitleVolume = 0.2f;
constexpr float kSpadesBrokenVolume = 0.2f;
constexpr float kFullVolume = 1;
constexpr float kLevelUpWinVolume = 0.2f;

constexpr int kEndOfBiddingPops = 4;
constexpr double kEndOfBiddingPopGap = 0.1;

// Where the listener (the main camera) is.
constexpr SoundPosition kListener{};

bool SoundOn() {
  // The stored volume counts only as off (0) or on (anything else); it does not scale the
  // loudness.
  return PlayerPrefsManager::GetGameVolume() != 0;
}

}  // namespace

void SoundManager::Awake() {
  PublishInstance(this);
}

void SoundManager::OnDestroy() {
  ClearInstance(this);
}

void SoundManager::Play(const std::string& clip, float volume) {
  SoundPlayer* player = engine().Svc().sound.get();
  if (player == nullptr) {
    Log::Write("SoundManager: no sound player; \"" + clip + "\" not played");
    return;
  }
  player->PlayOneShot(clip, kListener, volume);
}

void SoundManager::ThrowingCard() {
  if (SoundOn())
    Play(throwingCard, kThrowVolume);
}

// Uses the throwing clip at half its loudness, 0.05 against 0.1.
void SoundManager::GatheringCards() {
  if (SoundOn())
    Play(throwingCard, kGatherVolume);
}

void SoundManager::GottenBySound() {
  if (SoundOn())
    Play(cardLanded, kLandedVolume);
}

void SoundManager::PopSound() {
  if (SoundOn())
    Play(popSound, kPopVolume);
}

void SoundManager::EndOfBiddingPop() {
  StartRoutine(EndOfBiddingPopRoutine());
}

Routine SoundManager::EndOfBiddingPopRoutine() {
  // Sound off at the start silences the whole run, even if it is turned on meanwhile;
  // turning it off midway silences the pops still to come.
  if (!SoundOn())
    co_return;
  for (int pop = 0; pop < kEndOfBiddingPops; ++pop) {
    if (SoundOn())
      Play(popSound, kPopVolume);
    // The wait follows the last pop too: the pops fall at about 0, 0.1, 0.2 and 0.3 s and the
    // routine ends near 0.4 s.
    co_await Wait(kEndOfBiddingPopGap);
  }
}

void SoundManager::RoundEndTitleSound() {
  if (SoundOn())
    Play(roundEndTitle, kTitleVolume);
}

void SoundManager::SpadesBrokenSound() {
  if (!SoundOn())
    return;
  Play(spadesBroken, kSpadesBrokenVolume);
  Play(quickSmash, kSpadesBrokenVolume);
}

void SoundManager::WinGameSound() {
  if (!SoundOn())
    return;
  Play(applause, kFullVolume);
  Play(winGame, kFullVolume);
}

void SoundManager::YouLoseSound() {
  if (SoundOn())
    Play(applause, kFullVolume);
}

// The same two clips as a win, with winGame lowered to 0.2 under the full applause.
void SoundManager::LevelUpSound() {
  if (!SoundOn())
    return;
  Play(applause, kFullVolume);
  Play(winGame, kLevelUpWinVolume);
}

void SoundManager::WinRewardSound() {
  if (!SoundOn())
    return;
  Play(applause, kFullVolume);
  Play(taDaSound, kFullVolume);
}
