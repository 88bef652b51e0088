#pragma once

#include <string>

#include "engine/engine.h"
#include "scenes/table_presentation.h"
#include "tests/support/test_world.h"

// A headless world whose only scene is the presentation part of the table: the hand
// containers under "Table" and the presentation managers on "Managers".
inline constexpr const char* kPresentationScene = "PresentationTable";

inline TestWorld::Options PresentationOptions() {
  TestWorld::Options options;
  options.registerGameScenes = false;
  return options;
}

inline void RegisterPresentationScene(TestWorld& world) {
  world.engine().RegisterScene(kPresentationScene, [](Scene& scene) {
    GameObject* table = GameObject::Create("Table", scene.Root());
    GameObject* managers = GameObject::Create("Managers", scene.Root());
    BuildTablePresentation(*table, *managers);
  });
}
