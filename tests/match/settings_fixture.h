#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/settings_popup.h"
#include "tests/match/table_fixture.h"

// The real table with the settings popup: opens it through the top-bar control and taps
// its rows through the hit test, scrolling the list first when a row lies below the fold.
class SettingsTable : public GameTable {
 public:
  static constexpr const char* kPopup = "SettingsPopup/settingPopup";
  static constexpr const char* kRows = "SettingsPopup/settingPopup/Viewport/settingsMidContent/";
  static constexpr const char* kAvatars = "SettingsPopup/avatarPopup/Viewport/avatarMidContent/";

  explicit SettingsTable(TestWorld::Options options = {}) : GameTable(std::move(options)) {}

  SettingsPopup& settings() { return *InstanceOf<SettingsPopup>(); }

  void Open() {
    world.Tap("Table/SettingsButton");
    world.RunFor(1.1);
  }
  void Close() {
    world.Tap(std::string(kPopup) + "/CloseButton");
    world.RunFor(1.1);
  }

  static std::string Row(const std::string& row) { return std::string(kRows) + row; }
  std::string RowText(const std::string& row, const std::string& child = "Txt") {
    return world.TextOf(Row(row) + "/" + child);
  }
  std::string RowIcon(const std::string& row) { return world.SpriteOf(Row(row) + "/Icon"); }

  // Scrolls `path` into its list's view, then taps it.
  void TapScrolled(const std::string& path) {
    GameObject* target = world.Find(path);
    ASSERT_NE(target, nullptr) << path;
    GameObject* viewport = target;
    ScrollView* view = nullptr;
    while (viewport != nullptr && (view = viewport->GetComponent<ScrollView>()) == nullptr)
      viewport = viewport->parent();
    ASSERT_NE(view, nullptr) << path;
    const float offset = target->position().y - viewport->position().y;
    view->ScrollBy({0, -offset});
    ASSERT_TRUE(world.Tap(path)) << path;
  }
  void TapRow(const std::string& row) { TapScrolled(Row(row)); }
};
