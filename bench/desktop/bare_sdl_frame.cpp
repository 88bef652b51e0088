// The yardstick for the game's start-up and memory: a bare SDL program that opens a window
// of the game's default size, draws one frame with the renderer the game would pick, and
// quits.
//   spades_bare_sdl [--software] [--report PATH]
// --software takes SDL's software renderer, as the game's screenshots and the table
// benchmarks do; --report writes the game's first-frame and quit lines (control_report.h)
// to PATH.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The peak resident memory of this process since its exec, in KiB, or -1.
long PeakMemoryKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr)
    return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
      break;
  }
  std::fclose(status);
  return kib;
}

}  // namespace

int main(int argc, char** argv) {
  bool software = false;
  std::string reportPath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--software") == 0) {
      software = true;
    } else if (std::strcmp(argv[i], "--report") == 0 && i + 1 < argc) {
      reportPath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: spades_bare_sdl [--software] [--report PATH]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "spades_bare_sdl: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
  std::FILE* report = reportPath.empty() ? nullptr : std::fopen(reportPath.c_str(), "w");
  if (report != nullptr)
    std::fprintf(report, "{\"event\":\"firstFrame\",\"frame\":1,\"monotonicUs\":%lld}\n", now);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (report != nullptr) {
    std::fprintf(report, "{\"event\":\"quit\",\"frame\":1,\"peakMemoryKiB\":%ld}\n",
                 PeakMemoryKiB());
    std::fclose(report);
  }
  return 0;
}
