#include "scenes/game_scene.h"

#include "engine/engine.h"

void BuildGameScene(Scene& scene) {
  GameObject* root = scene.Root();
  GameObject::Create("Managers", root);
}
