/*
 * Owns a cairo image surface and hands out its pixels with straight alpha, as bytes, as words or
 * one at a time. Each reader checks Valid, flushes cairo's pending drawing, then walks the rows by
 * stride and converts through Unpremultiply. An invalid surface yields empty results, zero sizes
 * or a transparent pixel instead of an error.
 */
#include "desktop/art/surface.h"

#include "engine/log.h"

namespace art {

namespace {
constexpr int kOpaque = 255;

Surface::Pixel Unpremultiply(std::uint32_t argb) {
  Surface::Pixel p;
  p.a = static_cast<std::uint8_t>(argb >> 24);
  // A zero alpha would divide by zero below; the pixel stays all zero instead.
  if (p.a == 0)
    return p;
  auto channel = [&](int shift) {
    const std::uint32_t c = (argb >> shift) & 0xFF;
    // Adding half of the alpha rounds to nearest: c = 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. A channel must not exceed its alpha, as premultiplied data guarantees, or the result
    // would not fit a byte.
    return static_cast<std::uint8_t>((c * kOpaque + p.a / 2) / p.a);
  };
  p.r = channel(16);
  p.g = channel(8);
  p.b = channel(0);
  return p;
}
}  // namespace

// Adds no reference of its own, so the caller must not destroy the one it passed in.
Surface::Surface(cairo_surface_t* adopted) : surface_(adopted) {}

bool Surface::Valid() const {
  // Cairo reports a failed creation through an error surface, not a null pointer, so the status
  // needs checking too.
  return surface_ && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS;
}

int Surface::Width() const {
  return Valid() ? cairo_image_surface_get_width(surface_.get()) : 0;
}

int Surface::Height() const {
  return Valid() ? cairo_image_surface_get_height(surface_.get()) : 0;
}

std::vector<std::uint8_t> Surface::Rgba() const {
  std::vector<std::uint8_t> out;
  if (!Valid())
    return out;
  cairo_surface_flush(surface_.get());
  const int w = Width();
  const int h = Height();
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  // Widening w first keeps the product from overflowing int.
  out.resize(static_cast<std::size_t>(w) * h * 4);
  std::size_t o = 0;
  for (int y = 0; y < h; ++y) {
    // Stride counts bytes and may exceed w * 4, so it is applied to the byte pointer before the
    // cast to words.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const Pixel p = Unpremultiply(row[x]);
      out[o++] = p.r;
      out[o++] = p.g;
      out[o++] = p.b;
      out[o++] = p.a;
    }
  }
  return out;
}

std::vector<std::uint32_t> Surface::Argb(bool& opaque) const {
  opaque = false;
  std::vector<std::uint32_t> out;
  if (!Valid())
    return out;
  cairo_surface_flush(surface_.get());
  const int w = Width();
  const int h = Height();
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  out.resize(static_cast<std::size_t>(w) * h);
  // Collects the AND of all alphas: one pixel at 0xFE clears a bit for good, so 0xFF survives only
  // if each pixel is opaque.
  std::uint32_t alphaAll = 0xFF;
  std::size_t o = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t argb = row[x];
      const std::uint32_t a = argb >> 24;
      alphaAll &= a;
      // Opaque pixels are the same premultiplied or not.
      if (a == 0xFFu || a == 0) {
        out[o++] = argb;
        continue;
      }
      const Pixel p = Unpremultiply(argb);
      out[o++] = (a << 24) | (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
    }
  }
  opaque = alphaAll == 0xFF;
  return out;
}

Surface::Pixel Surface::At(int x, int y) const {
  if (!Valid() || x < 0 || y < 0 || x >= Width() || y >= Height())
    return {};
  // Flushes on every call, so a read after fresh drawing sees it.
  cairo_surface_flush(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const auto* row =
      reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
  return Unpremultiply(row[x]);
}

// Checks validity first, so no file is attempted for an empty surface; cairo's own status text
// goes into the log when the write fails.
bool SavePng(const Surface& surface, const std::string& pngPath) {
  if (!surface.Valid()) {
    Log::Write("art: cannot save an empty picture to " + pngPath);
    return false;
  }
  const cairo_status_t status = cairo_surface_write_to_png(surface.Raw(), pngPath.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Write("art: cannot write " + pngPath + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace art
