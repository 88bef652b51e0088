#pragma once

#include <string_view>

// The pace of play the player picks: Normal plays every step at its written length, Fast
// at half (the user's own animations and the guards that wait for them included), Instant
// lets the bots answer at once (0.1 s) and runs every animation at a quarter. The pace
// changes how long things take, never what happens, so a seed plays the same hands at any
// speed. The table applies the stored choice to the engine when it starts and whenever the
// setting changes.
enum class GameSpeed { kNormal, kFast, kInstant };

// The stored texts: "normal", "fast", "instant"; anything else is Normal.
GameSpeed GameSpeedFromText(std::string_view text);
std::string_view GameSpeedText(GameSpeed speed);

// The choice after `speed` in the settings row's cycle Normal, Fast, Instant, Normal, and
// the word the row shows for it.
GameSpeed NextGameSpeed(GameSpeed speed);
std::string_view GameSpeedLabel(GameSpeed speed);

// The factor every wait and animation length is multiplied by.
double PaceOf(GameSpeed speed);

// A bot's thinking wait at `speed`, in written seconds (the engine's pace still applies):
// the written wait at Normal and Fast; at Instant one that lasts kInstantBotSeconds.
inline constexpr double kInstantBotSeconds = 0.1;
double BotWaitSeconds(GameSpeed speed, double writtenSeconds);

// The stored choice, and the engine's pace set from it.
GameSpeed StoredGameSpeed();
void ApplyStoredGameSpeed();
