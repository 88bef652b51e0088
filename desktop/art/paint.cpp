/*
 * Turns a catalogue path and a pixel size into a finished surface: clamp the size, create the
 * surface, look the path up, scale the context to the entry's natural size and run its painter.
 * Failures are logged, and a surface is returned in every case.
 */
#include "desktop/art/paint.h"

#include <algorithm>

#include "desktop/art/catalogue.h"
#include "desktop/art/missing_picture.h"
#include "engine/log.h"

namespace art {

namespace {
// Largest side we paint; bigger requests are a caller's bug and would exhaust memory.
constexpr int kMaxSide = 8192;

int ClampSide(int side) {
  return std::clamp(side, 1, kMaxSide);
}
}  // namespace

Surface Paint(const std::string& path, int widthPx, int heightPx) {
  const int w = ClampSide(widthPx);
  const int h = ClampSide(heightPx);
  if (w != widthPx || h != heightPx) {
    Log::Write("art: bad size " + std::to_string(widthPx) + "x" + std::to_string(heightPx) +
               " for " + path + ", painting " + std::to_string(w) + "x" + std::to_string(h));
  }
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (!surface.Valid()) {
    Log::Write("art: cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
               " surface for " + path);
    // The caller receives the invalid surface and has to check it.
    return surface;
  }
  cairo_t* cr = cairo_create(surface.Raw());
  const Catalogue::Entry* entry = Catalogue::Instance().Find(path);
  if (entry == nullptr) {
    ReportMissingPicture(path);
    PaintMissingPicture(cr, w, h);
  } else {
    const double sx = w / entry->natural.width;
    const double sy = h / entry->natural.height;
    if (entry->fit == Fit::Stretch) {
      cairo_scale(cr, sx, sy);
      entry->painter(cr, entry->natural.width, entry->natural.height);
    } else {
      // For a natural size of 100 x 50 painted at 400 x 100, Stretch scales by 4 and 2 and
      // distorts; here both axes scale by 2 and the painter lays out 200 x 50 units instead.
      const double u = std::min(sx, sy);
      cairo_scale(cr, u, u);
      entry->painter(cr, w / u, h / u);
    }
  }
  // A cairo context keeps its first error, so one check after painting covers every earlier call.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    Log::Write("art: painting " + path + " failed: " + cairo_status_to_string(cairo_status(cr)));
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface.Raw());
  return surface;
}

}  // namespace art
