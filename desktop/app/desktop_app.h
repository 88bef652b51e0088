#pragma once

#include <string>

#include "desktop/app/command_line.h"

class Engine;
class KeyValueStore;

namespace desktop {

// In the window, painting new pictures may take this long per frame before stand-ins are
// drawn (TextureCache::SetPaintBudgetMs).
inline constexpr double kWindowPaintBudgetMs = 6;

// The desktop program after its arguments are read: prints help or the version, writes the
// contact sheet, takes a headless screenshot, or opens the window and plays. Returns the
// process exit code (0 fine, 1 could not run, e.g. the saved game is in use).
int RunDesktop(const Options& options);

// The scene the program opens with: the splash when the game registers one, else the table.
// Engine-agnostic about what the scenes hold.
const char* FirstSceneName(bool hasSplash);

// What the player is told as the game closes with values the disk never took (a full disk,
// a store replaced under the game): empty when everything is saved.
std::string LostAtQuitText(const KeyValueStore& store);

// Large blocks (a picture's pixels) are mapped on their own and given back to the system
// when freed. Left to itself glibc raises that threshold past the first large block freed
// (a splash's background), and every later picture stays resident amid the heap after it
// is released. Called once at start, before anything is painted.
void GiveLargeBlocksBack();

class SceneRenderer;
// Sets the renderer painting the deck (every face in the player's style, and the back) on a
// worker thread, so the first deal shows cards already painted.
void PaintCardsAhead(SceneRenderer& renderer);

// Paints the art and texts of the bid popup, which enters every round, on the same worker at
// the sizes they rest at (and at the peak of the popup's bounce), each time a scene that has it is
// loaded: its entrance then paints nothing. Called after each tick.
class PopupArtAhead {
 public:
  void AfterTick(const Engine& engine, SceneRenderer& renderer);

 private:
  int sceneLoads_ = -1;
};

}  // namespace desktop
