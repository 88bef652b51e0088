#pragma once

class GameObject;

// Builds the coach at the table: the card hint's control at the right end of the strip
// above the hand, its line, and the key H for it (CardHintControl). The "Game" scene calls
// it after the table's extras.
void BuildTableCoach(GameObject& table, GameObject& managers);
