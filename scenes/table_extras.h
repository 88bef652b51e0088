#pragma once

class GameObject;

// Builds the table's aids for the player beyond the match itself: the line near the hand
// that says why a move was refused (MoveHint) and the
// switchable auto-play of a last or only playable card (AutoPlay). The "Game" scene calls it while
// it builds.
void BuildTableExtras(GameObject& table, GameObject& managers);
