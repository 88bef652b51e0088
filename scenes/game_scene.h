#pragma once

class Scene;

inline constexpr const char* kGameSceneName = "Game";

// Builds the table scene: every object of the screen design and the components on them,
// in the order their "when created" hooks must run.
void BuildGameScene(Scene& scene);
