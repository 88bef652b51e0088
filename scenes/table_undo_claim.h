#pragma once

#include "engine/game_object.h"

// The Undo and Claim controls of the strip above the user's hand.
void BuildUndoClaimControls(GameObject& table, GameObject& managers);
