#include "desktop/app/window_placement.h"

#include <algorithm>
#include <cstring>

#include "desktop/app/command_line.h"
#include "engine/key_value_store.h"
#include "storage/storage_keys.h"

namespace desktop {
namespace {

std::string Key(const StoredKey& key) {
  return std::string(key.key);
}

long long Overlap(const WindowPlacement& window, const DisplayArea& display) {
  const long long w = std::min<long long>(window.x + window.width, display.x + display.width) -
                      std::max(window.x, display.x);
  const long long h = std::min<long long>(window.y + window.height, display.y + display.height) -
                      std::max(window.y, display.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const KeyValueStore& store) {
  using namespace StorageKeys;
  WindowPlacement placement;
  placement.width = store.GetInt(Key(WINDOW_WIDTH), 0);
  placement.height = store.GetInt(Key(WINDOW_HEIGHT), 0);
  if (placement.width <= 0 || placement.height <= 0)
    return std::nullopt;
  placement.x = store.GetInt(Key(WINDOW_X), 0);
  placement.y = store.GetInt(Key(WINDOW_Y), 0);
  placement.fullScreen = store.GetInt(Key(WINDOW_FULL_SCREEN), 0) == 1;
  return placement;
}

void SaveWindowPlacement(KeyValueStore& store, const WindowPlacement& placement) {
  using namespace StorageKeys;
  store.SetInt(Key(WINDOW_FULL_SCREEN), placement.fullScreen ? 1 : 0);
  if (!placement.fullScreen && placement.width > 0 && placement.height > 0) {
    store.SetInt(Key(WINDOW_X), placement.x);
    store.SetInt(Key(WINDOW_Y), placement.y);
    store.SetInt(Key(WINDOW_WIDTH), placement.width);
    store.SetInt(Key(WINDOW_HEIGHT), placement.height);
  }
  store.Flush();
}

WindowPlacement FitWindowPlacement(WindowPlacement placement,
                                   const std::vector<DisplayArea>& displays) {
  placement.width = std::clamp(placement.width, kMinWindowWidth, kMaxWindowSide);
  placement.height = std::clamp(placement.height, kMinWindowHeight, kMaxWindowSide);
  if (displays.empty())
    return placement;
  const DisplayArea* best = &displays.front();
  long long bestOverlap = 0;
  for (const DisplayArea& display : displays) {
    if (const long long overlap = Overlap(placement, display); overlap > bestOverlap) {
      bestOverlap = overlap;
      best = &display;
    }
  }
  const DisplayArea& d = *best;
  placement.width = std::min(placement.width, std::max(kMinWindowWidth, d.width));
  placement.height = std::min(placement.height, std::max(kMinWindowHeight, d.height));
  placement.x = std::clamp(placement.x, d.x, std::max(d.x, d.x + d.width - placement.width));
  placement.y = std::clamp(placement.y, d.y, std::max(d.y, d.y + d.height - placement.height));
  return placement;
}

std::string NoDisplayProblem(const char* openedDriver, const char* requestedDriver) {
  if (requestedDriver != nullptr && requestedDriver[0] != '\0')
    return {};
  if (openedDriver != nullptr && std::strcmp(openedDriver, "offscreen") != 0 &&
      std::strcmp(openedDriver, "dummy") != 0)
    return {};
  return "there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not "
         "set); --screenshot and --contact-sheet work without one";
}

}  // namespace desktop
