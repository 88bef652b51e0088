#include "desktop/app/offscreen_target.h"

#include <cairo.h>

#include <cstring>

#include "desktop/art/surface.h"
#include "engine/log.h"

namespace desktop {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    error_ = "an offscreen target needs a positive size";
    return;
  }
  // The renderer draws straight into the surface: a target texture over it would hold a
  // second copy of every pixel.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ != nullptr)
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    error_ = std::string("cannot make an offscreen target: ") + SDL_GetError();
    if (surface_ != nullptr)
      SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
}

OffscreenTarget::~OffscreenTarget() {
  if (renderer_ != nullptr)
    SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr)
    SDL_FreeSurface(surface_);
}

std::vector<std::uint32_t> OffscreenTarget::ReadPixels() const {
  std::vector<std::uint32_t> pixels;
  if (!Valid())
    return pixels;
  pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Reads whichever target is bound, so code that binds another one has to put target_ back first.
  // The pitch is in bytes, four to a pixel.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width_ * 4) != 0) {
    Log::Write(std::string("desktop: cannot read the offscreen pixels: ") + SDL_GetError());
    pixels.clear();
  }
  return pixels;
}

bool OffscreenTarget::SavePng(const std::string& path) const {
  return SavePixelsPng(ReadPixels(), width_, height_, path);
}

bool SavePixelsPng(const std::vector<std::uint32_t>& pixels, int width, int height,
                   const std::string& path) {
  // The count has to match, or the copy below would read past the end: 4 x 3 needs exactly 12
  // pixels.
  if (pixels.empty() || width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  // The frame is opaque (cleared to black), so straight and premultiplied agree and the
  // pixels go to cairo's ARGB32 as they are; alpha is forced to opaque to be sure.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    Log::Write("desktop: cannot make a PNG image of " + std::to_string(width) + " x " +
               std::to_string(height));
    return false;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    // Rows are found by cairo's stride, which may be longer than width * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      row[x] = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] |
               0xFF000000u;
  }
  // Cairo has to be told that its memory was written directly.
  cairo_surface_mark_dirty(image);
  return art::SavePng(art::Surface(image), path);
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    Log::Write(std::string("desktop: no picture to save: ") + SDL_GetError());
    return false;
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) !=
      0) {
    Log::Write(std::string("desktop: cannot read the window's pixels: ") + SDL_GetError());
    return false;
  }
  return SavePixelsPng(pixels, width, height, path);
}

}  // namespace desktop
