#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

// Plays the game's sound effects, fire and forget, each at its own fixed loudness. Sound
// is one stored switch ("Master Volume"), read at every call so a settings change applies
// at once. Reached through InstanceOf<SoundManager>().
class SoundManager : public Behaviour {
 public:
  // Clip names, set by the table scene.
  std::string throwingCard = "throwingCard";
  std::string winGame = "winGame";
  std::string applause = "applause";
  std::string cardLanded = "cardLanded";
  std::string taDaSound = "taDaSound";
  std::string popSound = "popSound";
  std::string spadesBroken = "spadesBroken";
  std::string quickSmash = "quickSmash";
  std::string roundEndTitle = "roundEndTitle";

  void Awake() override;
  void OnDestroy() override;

  void ThrowingCard();
  void GatheringCards();
  void GottenBySound();
  void PopSound();
  // Four pops 0.1 s apart; started here, the caller does not wait for it.
  void EndOfBiddingPop();
  void RoundEndTitleSound();
  void SpadesBrokenSound();
  void WinGameSound();
  void YouLoseSound();
  void LevelUpSound();
  void WinRewardSound();

 private:
  Routine EndOfBiddingPopRoutine();
  void Play(const std::string& clip, float volume);
};
