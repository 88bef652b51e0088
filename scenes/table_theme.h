#pragma once

class GameObject;

// Puts the ThemeManager on `managers` and points it at the table's felt ("gameBg" under
// `table`), which it tints with the stored table colour. The "Game" scene calls it while
// it builds, after the felt exists.
void BuildTableTheme(GameObject& table, GameObject& managers);
