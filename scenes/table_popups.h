#pragma once

class GameObject;

// Builds the table's new-match popups and seat dressing: the table's new-game control
// "NewGameButton"; beside the table (children of its parent, drawn over the table), the
// new-game popup "newGamePopup" over "newGameBlack" (header icon,
// title, abandonment warning, the start controls "RelaxButton", "CompetitiveButton" and
// "ExpertButton", close control "newCloseButton"); the first-match layout popup "alignmentPopup"
// over "alignmentBlack" (line step "lineContent" with "alignmentOne" and "alignmentTwo", order step
// "sortingContent" with "sortingLow" and "sortingHigh", step marks "circleA" and "circleB"); the
// avatar "PlayerAvatar" and panel "PlayerTeam" at the back of each seat "SeatA" to "SeatD"; the
// user's emote button "PlayerSmileButton" with its picker "playerSmileContainer" ("SmileA" to
// "SmileF"); and the emote bubbles "SmileBubbles/SmileA" to "SmileBubbles/SmileD" (each with "Face"
// and "Overlay"). Adds NewGamePopup, LayoutPopup, InGamePlayerInfo and SmileManager to `managers`,
// wired to those objects. The "Game" scene calls it while it builds, after the seats and the
// bidding part and DeckManager, so the popups draw over the cards and the bid popup.
void BuildTablePopups(GameObject& table, GameObject& managers);
