#pragma once

class GameObject;

// Builds the progression part of the table: the statistics button in the top bar, the
// statistics popup "statsPopup" over its dimming layer "statsBlack" (avatar, level bar,
// rate rings, totals, the five result icons, close control) and the level-up popup
// "levelPopup" over "levelBlack" (level texts, ribbon, crown, burst, confetti and
// particles, close control "closeButton"). Adds GameStatsPopup and LevelManager to
// `managers`, wired to those objects. The "Game" scene calls it while it builds, after
// GameStatsManager and the presentation part (LevelManager plays through SoundManager).
void BuildTableProgression(GameObject& table, GameObject& managers);

// The statistics button "StatisticsButton" on `table` and the statistics popup under it,
// with GameStatsPopup added to `managers`: the table's, and the Lobby's (which moves the
// button to its own place).
void BuildStatisticsPopup(GameObject& table, GameObject& managers);
