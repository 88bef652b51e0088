/*
 * Handles a picture path that cannot be resolved: one function logs the path, the other paints a
 * conspicuous substitute, and neither depends on the other having run.
 */
#include "desktop/art/missing_picture.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/log.h"

namespace art {

namespace {
// Cells across the shorter side of the checker.
constexpr int kCheckerCells = 8;
// Width of the cross as a share of the shorter side.
constexpr double kCrossShare = 1.0 / 16;
}  // namespace

// The lock covers both the lookup and the write, so threads reporting the same path at once still
// give one line.
void ReportMissingPicture(const std::string& path) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(mutex);
  if (reported.insert(path).second)
    Log::Write("art: no picture for " + path);
}

void PaintMissingPicture(cairo_t* cr, int wPx, int hPx) {
  // For 100 x 60 pixels a cell is 60 / 8 = 7.5. The minimum of 1 also keeps the loops below
  // finite, since a zero cell would never reach the far edge.
  const double cell = std::max(1.0, std::min(wPx, hPx) / double(kCheckerCells));
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 0, 1);
  for (int row = 0; row * cell < hPx; ++row) {
    for (int col = 0; col * cell < wPx; ++col) {
      if ((row + col) % 2 == 0)
        cairo_rectangle(cr, col * cell, row * cell, cell, cell);
    }
  }
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, std::max(1.0, std::min(wPx, hPx) * kCrossShare));
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, wPx, hPx);
  cairo_move_to(cr, wPx, 0);
  cairo_line_to(cr, 0, hPx);
  cairo_stroke(cr);
}

}  // namespace art
