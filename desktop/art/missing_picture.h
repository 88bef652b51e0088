#pragma once

#include <cairo.h>

#include <string>

#include "desktop/art/catalogue.h"

namespace art {

// The stand-in for a path the catalogue does not know: a magenta and black checker with a
// white cross, loud enough that nobody ships it. Each unknown path is logged once per run.
inline constexpr Size kMissingPictureSize{100, 100};

// Logs "art: no picture for PATH" the first time a path is reported, never again after.
void ReportMissingPicture(const std::string& path);
// Paints the stand-in over the whole of a wPx x hPx pixel context.
void PaintMissingPicture(cairo_t* cr, int wPx, int hPx);

}  // namespace art
