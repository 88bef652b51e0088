#pragma once

class GameObject;

// Builds the daily goals part of the table: the goals button "GoalsButton" in the top bar
// with its notification mark "goalsCounter", and the goals popup "goalsPopup" over its
// dimming layer "goalsBlack": title, icon, star count, level bar, the two section buttons
// "dailyButton" and "achievementButton" with their marks, the scroll view
// "midMainContainer" holding the daily section "midContentA" (the goal widgets "goalA",
// "goalB", "goalC") and the achievements section "midContentB" (the badges of BuildTableBadges go
// in it, whichever builder runs first), and the close control "CloseButton". Adds GoalsManager to
// `managers`, wired to those objects. The "Game" scene calls it after GameStatsManager and the
// level-up popup.
void BuildTableGoals(GameObject& table, GameObject& managers);
