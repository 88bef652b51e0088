/*
 * Ties each scene name to the function that builds it, so that the engine can load a scene by name
 * alone.
 */
#include "scenes/scene_registry.h"

#include "engine/engine.h"
#include "scenes/game_scene.h"
#include "scenes/hands_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/splash_scene.h"

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(kGameSceneName, BuildGameScene);
  engine.RegisterScene(kSplashSceneName, BuildSplashScene);
  engine.RegisterScene(kLobbySceneName, BuildLobbyScene);
  engine.RegisterScene(kHandsSceneName, BuildHandsScene);
}
