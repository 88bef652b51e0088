#pragma once

#include <string>

#include "desktop/art/surface.h"

namespace art {

// Paints the picture at `path` at exactly widthPx x heightPx pixels (vector painting, so it is
// sharp at any size; the renderer asks at output pixel size). An unknown path gives the
// missing-picture checker and one log line; a size outside 1..8192 is clamped and logged.
Surface Paint(const std::string& path, int widthPx, int heightPx);

}  // namespace art
