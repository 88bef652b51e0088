#pragma once

struct SDL_Window;

namespace desktop {

// Gives the window the game's icon, painted by the same art as the menu icons, for
// desktops that show a window's own icon (task bars, window switchers, a game started
// from the build folder without a menu entry). A failure is logged and the window keeps
// the desktop's default icon.
void SetWindowIcon(SDL_Window* window);

}  // namespace desktop
