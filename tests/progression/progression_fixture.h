#pragma once

#include "engine/engine.h"
#include "progression/game_stats_manager.h"
#include "scenes/table_presentation.h"
#include "scenes/table_progression.h"
#include "tests/support/test_world.h"

// A headless world whose scene holds the statistics counters, the presentation managers
// (for the level-up sound) and the progression popups, built as the table builds them.
class ProgressionTable {
 public:
  static constexpr const char* kScene = "ProgressionTable";

  ProgressionTable() : world(Options()) {
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      managers->AddComponent<GameStatsManager>();
      BuildTablePresentation(*table, *managers);
      BuildTableProgression(*table, *managers);
    });
  }

  // Loads the scene; set the store's values first.
  void Load() {
    world.store().SetInt("Master Volume", 1);
    world.Load(kScene);
  }

  float ScaleOf(std::string_view path) const {
    GameObject* object = world.Find(path);
    return object != nullptr ? object->localScale().x : -1.0f;
  }
  float FillOf(std::string_view path) const {
    GameObject* object = world.Find(path);
    Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
    return image != nullptr ? image->fillAmount : -1.0f;
  }

  TestWorld world;

 private:
  static TestWorld::Options Options() {
    TestWorld::Options options;
    options.registerGameScenes = false;
    return options;
  }
};
