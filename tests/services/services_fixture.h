#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "scenes/table_services.h"
#include "tests/support/test_world.h"

// A headless world whose one scene holds the table's service components, built by the
// table's own builder. The fakes are reached through world.fakes(); set their switches
// before Load() to change how the start-up goes.
class ServicesTable {
 public:
  static constexpr const char* kScene = "ServicesTable";

  ServicesTable() : world(Options()) {
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      BuildTableServices(*table, *managers);
    });
  }

  void Load() { world.Load(kScene); }
  // Runs one frame: the services' answers of the last frame arrive in it.
  void Frame() { world.RunFrames(1); }

  FakeAdvertising& ads() { return *world.fakes().advertising; }
  FakeAnalytics& analytics() { return *world.fakes().analytics; }
  FakeSocial& social() { return *world.fakes().social; }
  FakeAppServices& appServices() { return *world.fakes().appServices; }
  FakeStoreReview& review() { return *world.fakes().storeReview; }
  FakeLocalNotifications& notifications() { return *world.fakes().notifications; }

  // Index of the first log line equal to `line`, or -1.
  static int LineIndex(std::string_view line) {
    const std::vector<std::string>& lines = Log::Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line)
        return static_cast<int>(i);
    }
    return -1;
  }
  static int LineCount(std::string_view line) {
    int count = 0;
    for (const std::string& written : Log::Lines())
      count += written == line ? 1 : 0;
    return count;
  }

  TestWorld world;

 private:
  static TestWorld::Options Options() {
    TestWorld::Options options;
    options.registerGameScenes = false;
    return options;
  }
};
