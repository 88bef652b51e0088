#pragma once

class Scene;

inline constexpr const char* kHandsSceneName = "Hands";

// Builds the Hands screen: the list of recorded matches and the replay of a round on the
// table's felt, with the HandsScreen that fills both from the history file.
void BuildHandsScene(Scene& scene);
