#pragma once

#include <optional>
#include <string>
#include <vector>

class KeyValueStore;

namespace desktop {

// Where the window was when the game last closed: its windowed size and position (SDL
// window coordinates) and whether it was full screen. Kept in the store with the other
// preferences (StorageKeys::WINDOW_*), so the next start opens it the same way.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullScreen = false;
};

// A display's usable area, in the same coordinates.
struct DisplayArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The stored placement, or nothing when none was stored (or what is stored is no window
// size at all).
std::optional<WindowPlacement> LoadWindowPlacement(const KeyValueStore& store);
// Stores the placement. A full-screen window keeps the windowed size and position stored
// before, so that leaving full screen next time gives the window back as it was.
void SaveWindowPlacement(KeyValueStore& store, const WindowPlacement& placement);

// The stored placement made to fit the displays there are now: at least the smallest
// window, at most a display's usable area, and moved onto the display it overlaps most
// (the first one when it overlaps none, e.g. a monitor since unplugged). With no display
// known the size is only clamped.
WindowPlacement FitWindowPlacement(WindowPlacement placement,
                                   const std::vector<DisplayArea>& displays);

// Why the game cannot show its window, or empty when it can: SDL opened a video driver that
// shows nothing to a person (no display, or only the off-screen drivers) although nobody
// asked for one with SDL_VIDEODRIVER.
std::string NoDisplayProblem(const char* openedDriver, const char* requestedDriver);

}  // namespace desktop
