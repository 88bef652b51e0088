#include "desktop/app/window_icon.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/art/app_icon.h"
#include "engine/log.h"

namespace desktop {

namespace {
// Large enough for a task bar at twice the pixel density; the desktop scales it down.
constexpr int kWindowIconPx = 64;
}  // namespace

void SetWindowIcon(SDL_Window* window) {
  if (window == nullptr)
    return;
  std::vector<std::uint8_t> rgba = art::AppIconImage(kWindowIconPx).Rgba();
  if (rgba.size() != static_cast<std::size_t>(kWindowIconPx) * kWindowIconPx * 4) {
    Log::Write("desktop: the window icon could not be painted");
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      rgba.data(), kWindowIconPx, kWindowIconPx, 32, kWindowIconPx * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) {
    Log::Write(std::string("desktop: no window icon (") + SDL_GetError() + ")");
    return;
  }
  // SDL keeps its own copy of the pixels.
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace desktop
