#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace art {

// One painted picture: an owned cairo ARGB32 image surface (premultiplied alpha, as cairo
// keeps it). The SDL renderer takes `Rgba()` to upload a texture; tests read pixels with `At`.
class Surface {
 public:
  struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
  };

  Surface() = default;
  // Takes over one reference of `adopted`.
  explicit Surface(cairo_surface_t* adopted);

  bool Valid() const;
  int Width() const;
  int Height() const;
  cairo_surface_t* Raw() const { return surface_.get(); }

  // Straight (un-premultiplied) bytes R, G, B, A per pixel, rows top to bottom, no padding
  // (stride = width * 4): SDL_PIXELFORMAT_RGBA32.
  std::vector<std::uint8_t> Rgba() const;
  // Straight pixels as 0xAARRGGBB words, rows top to bottom, no padding:
  // SDL_PIXELFORMAT_ARGB8888. `opaque` tells whether every pixel is fully opaque.
  std::vector<std::uint32_t> Argb(bool& opaque) const;
  // Un-premultiplied pixel; out of range gives a transparent pixel.
  Pixel At(int x, int y) const;

 private:
  struct Release {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  std::unique_ptr<cairo_surface_t, Release> surface_;
};

// Writes the surface as a PNG; false (and one log line) when it cannot.
bool SavePng(const Surface& surface, const std::string& pngPath);

}  // namespace art
