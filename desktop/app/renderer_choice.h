#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace desktop {

// Whether the only OpenGL this machine has is Mesa's software rasteriser: asked for by
// LIBGL_ALWAYS_SOFTWARE, or no GPU render node under /dev/dri. There SDL's software renderer
// drawing straight into the window is faster than the GL renderer on the rasteriser, and
// starts sooner. Header-only, so the benchmarks' bare program decides the same way.
inline bool OnlySoftwareGl() {
  if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
      forced != nullptr && *forced != '\0' && std::strcmp(forced, "0") != 0) {
    return true;
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0)
      return false;
  }
  return true;
}

// Whether the window is drawn by SDL's software renderer: asked for by name (the render
// driver hint, e.g. SDL_RENDER_DRIVER=software, given as `askedDriver`), or, when no driver
// is asked for, where the only GL is a software rasteriser. Its window is then made without
// the GL flag, so no GL library or rasteriser threads are loaded for it.
inline bool UseSoftwareRenderer(const char* askedDriver) {
  if (askedDriver != nullptr && *askedDriver != '\0') {
    std::string name(askedDriver);
    for (char& c : name)
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name == "software";
  }
  return OnlySoftwareGl();
}

}  // namespace desktop
