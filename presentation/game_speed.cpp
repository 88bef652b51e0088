/*
 * Translates the stored speed choice into an enum, its texts and a pace factor, and hands that
 * factor to the running engine.
 */
#include "presentation/game_speed.h"

#include "engine/engine.h"
#include "storage/player_prefs_manager.h"

// The match is case-sensitive, so the label "Fast" reads as Normal; store GameSpeedText, not
// GameSpeedLabel.
GameSpeed GameSpeedFromText(std::string_view text) {
  if (text == "fast")
    return GameSpeed::kFast;
  if (text == "instant")
    return GameSpeed::kInstant;
  return GameSpeed::kNormal;
}

std::string_view GameSpeedText(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::kFast:
      return "fast";
    case GameSpeed::kInstant:
      return "instant";
    case GameSpeed::kNormal:
      break;
  }
  return "normal";
}

GameSpeed NextGameSpeed(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::kNormal:
      return GameSpeed::kFast;
    case GameSpeed::kFast:
      return GameSpeed::kInstant;
    case GameSpeed::kInstant:
      break;
  }
  return GameSpeed::kNormal;
}

std::string_view GameSpeedLabel(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::kFast:
      return "Fast";
    case GameSpeed::kInstant:
      return "Instant";
    case GameSpeed::kNormal:
      break;
  }
  return "Normal";
}

double PaceOf(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::kFast:
      return 0.5;
    case GameSpeed::kInstant:
      return 0.25;
    case GameSpeed::kNormal:
      break;
  }
  return 1;
}

// The engine multiplies the result by the pace again, so Instant divides by it first: 0.1 / 0.25 =
// 0.4 written seconds, which lasts 0.1.
double BotWaitSeconds(GameSpeed speed, double writtenSeconds) {
  if (speed != GameSpeed::kInstant)
    return writtenSeconds;
  return kInstantBotSeconds / PaceOf(speed);
}

GameSpeed StoredGameSpeed() {
  return GameSpeedFromText(PlayerPrefsManager::GetGameSpeed());
}

// Without a running engine this does nothing.
void ApplyStoredGameSpeed() {
  if (Engine* engine = Engine::CurrentOrNull())
    engine->SetPace(PaceOf(StoredGameSpeed()));
}
