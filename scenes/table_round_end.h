#pragma once

class GameObject;

// Builds the round-end part of the table: the dimming layer "endTurnBlack" over the whole
// table and the round-end popup "endTurnPopup" centred on it (background "endTurnBg",
// header "headerTxt" and "headerSubTxt", the partnership layout "teamContainer" and the solo
// layout "soloContainer" with their avatars, Nil marks, round and total scores and trophies,
// the round title pictures "topTitleIcon" and "downTitleIcon" with their particles, the
// level bar "levelBar" with "currentResult" and "nextLevel", the control "finalButton" with
// "finalButtonTxt", and the win decorations "materialsWon" with the light bursts, the win
// title pieces and the three confetti places "pos1" to "pos3"), plus the hidden confetti
// template "firework". Adds TurnEndManager, EndGameManager and DealCardsButton to
// `managers`, wired to those objects.
//
// The "Game" scene calls it while it builds, after the presentation part (sounds, haptics)
// and the match managers. The popup is placed below the level-up and new-game popups when
// those are already built, so they always open over it.
void BuildTableRoundEnd(GameObject& table, GameObject& managers);
