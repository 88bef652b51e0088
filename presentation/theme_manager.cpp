/*
 * Looks up the stored colour name in a small table and tints the background with the result; both
 * picks take the same path.
 */
#include "presentation/theme_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/widgets.h"
#include "storage/player_prefs_manager.h"

namespace {

struct NamedColour {
  std::string_view name;
  Color colour;
};

constexpr NamedColour kGameBgColours[] = {
    {"Green", kTableGreen},
    {"Blue", kTableBlue},
    {"Red", kTableRed},
    {"Black", kTableBlack},
};

}  // namespace

Color GameBgColour(std::string_view storedName) {
  // Names must match exactly, case included: "Blue" gives blue, while "blue" falls through to
  // green.
  for (const NamedColour& entry : kGameBgColours) {
    if (entry.name == storedName)
      return entry.colour;
  }
  Log::Write("ThemeManager: unknown table colour \"" + std::string(storedName) +
             "\"; the table is green");
  return kTableGreen;
}

void ThemeManager::Awake() {
  PublishInstance(this);
}

void ThemeManager::OnDestroy() {
  ClearInstance(this);
}

void ThemeManager::PickGameBg() {
  Image* background = gameBg.get();
  if (background == nullptr) {
    Log::Write("ThemeManager: no table background to tint");
    return;
  }
  // Read from storage at each call; nothing is kept between calls.
  background->color = GameBgColour(PlayerPrefsManager::GetGameBg()).WithAlpha(1);
}

void ThemeManager::PickRoomTheme() {
  PickGameBg();
}
