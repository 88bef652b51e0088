#pragma once

class Scene;

inline constexpr const char* kSplashSceneName = "Splash";

// Builds the start-up screen: the background, the logo over its circle, the version and
// the maker's notice, and the SplashManager that animates them and then opens the table.
void BuildSplashScene(Scene& scene);
