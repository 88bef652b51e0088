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

}  // namespace desktop
