#include "scenes/scene_registry.h"

#include "engine/engine.h"
#include "scenes/game_scene.h"
#include "scenes/hands_scene.h"
#include "scenes/splash_scene.h"

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(kGameSceneName, BuildGameScene);
  engine.RegisterScene(kSplashSceneName, BuildSplashScene);
  engine.RegisterScene(kHandsSceneName, BuildHandsScene);
}
