#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// A window-less drawing surface: SDL's software renderer drawing into an ARGB8888
// surface. Screenshots and the renderer's tests use it, because only this path gives the
// same pixels on every machine (a GPU renderer's output differs).
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Valid() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The target's pixels as 0xAARRGGBB, rows top to bottom.
  std::vector<std::uint32_t> ReadPixels() const;
  // Writes the target as a PNG; false (and one log line) when it cannot.
  bool SavePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

// Writes 0xAARRGGBB pixels (rows top to bottom) as an opaque PNG; false (and one log line)
// when it cannot.
bool SavePixelsPng(const std::vector<std::uint32_t>& pixels, int width, int height,
                   const std::string& path);
// Writes what the renderer has drawn so far this frame (before it is presented) as a PNG.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path);

}  // namespace desktop
