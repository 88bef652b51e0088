#pragma once

class Scene;

#include "presentation/hands_screen.h"

inline constexpr const char* kHandsSceneName = kHandsScreenScene;

// Builds the Hands screen: the list of recorded matches and the replay of a round on the
// table's felt, with the HandsScreen that fills both from the history file.
void BuildHandsScene(Scene& scene);
