// The yardstick for the game's start-up and memory: a bare SDL program that opens a window
// of the game's default size, draws one frame with the renderer the game would pick (the
// software one where the only GL is a software rasteriser, made the same way), and quits.
//   spades_bare_sdl [--software | --offscreen] [--report PATH]
// --software takes SDL's software renderer, as the game's screenshots and the table
// benchmarks do; --offscreen draws with it into a 540 x 960 surface and opens no window, as
// the headless table does; --report writes the game's first-frame and quit
// lines (control_report.h) to PATH.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/app/renderer_choice.h"
#include "engine/peak_memory.h"

namespace {

void WriteReport(const std::string& path, bool quit) {
  if (path.empty())
    return;
  std::FILE* report = std::fopen(path.c_str(), quit ? "a" : "w");
  if (report == nullptr)
    return;
  if (quit) {
    std::fprintf(report, "{\"event\":\"quit\",\"frame\":1,\"peakMemoryKiB\":%ld}\n",
                 PeakMemoryKiB());
  } else {
    const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    std::fprintf(report, "{\"event\":\"firstFrame\",\"frame\":1,\"monotonicUs\":%lld}\n", now);
  }
  std::fclose(report);
}

// One frame on the software renderer into a surface, no window: the headless table's
// drawing surface with nothing on it.
int DrawOffscreen(const std::string& reportPath) {
  if (SDL_Init(0) != 0)
    return 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  const bool ok = renderer != nullptr;
  if (ok) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 30, 110, 70, 255);
    const SDL_Rect table{0, 0, 540, 960};
    SDL_RenderFillRect(renderer, &table);
    SDL_RenderFlush(renderer);
    WriteReport(reportPath, false);
  }
  if (renderer != nullptr)
    SDL_DestroyRenderer(renderer);
  if (surface != nullptr)
    SDL_FreeSurface(surface);
  SDL_Quit();
  WriteReport(reportPath, true);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool software = false;
  bool offscreen = false;
  std::string reportPath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--software") == 0) {
      software = true;
    } else if (std::strcmp(argv[i], "--offscreen") == 0) {
      offscreen = true;
    } else if (std::strcmp(argv[i], "--report") == 0 && i + 1 < argc) {
      reportPath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: spades_bare_sdl [--software | --offscreen] [--report PATH]\n");
      return 2;
    }
  }
  const bool softwareGl = desktop::OnlySoftwareGl();
  if (softwareGl)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  software = software || softwareGl;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "spades_bare_sdl: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  if (offscreen)
    return DrawOffscreen(reportPath);
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (software ? 0 : SDL_WINDOW_OPENGL);
  SDL_Window* window =
      SDL_CreateWindow("Bare SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
  if (window == nullptr) {
    std::fprintf(stderr, "spades_bare_sdl: no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = nullptr;
  if (!software)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "spades_bare_sdl: no renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 30, 110, 70, 255);
  const SDL_Rect table{0, 0, 540, 960};
  SDL_RenderFillRect(renderer, &table);
  SDL_RenderPresent(renderer);
  WriteReport(reportPath, false);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  WriteReport(reportPath, true);
  return 0;
}
