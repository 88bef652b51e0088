#pragma once

class Scene;

inline constexpr const char* kSplashSceneName = "Splash";

// The picture that fills the whole splash screen (the first thing a start shows, so the
// window paints it while SDL starts).
const char* SplashBackground();

// Builds the start-up screen: the background, the logo over its circle, the version and
// the maker's notice, and the SplashManager that animates them and then opens the table.
void BuildSplashScene(Scene& scene);
