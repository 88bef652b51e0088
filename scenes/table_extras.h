#pragma once

class GameObject;

// Builds the table's aids for the player beyond the match itself: the line near the hand
// that says why a move was refused (MoveHint). The "Game" scene calls it while it builds.
void BuildTableExtras(GameObject& table, GameObject& managers);
