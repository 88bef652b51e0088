// The icon as an SVG document, apart from the painter: the web page's cairo has no SVG
// surface, and paints only the pictures.
#include <cairo-svg.h>

#include "desktop/art/app_icon.h"
#include "engine/log.h"

namespace art {

bool SaveAppIconSvg(const std::string& svgPath, double side) {
  cairo_surface_t* target = cairo_svg_surface_create(svgPath.c_str(), side, side);
  // Icon themes size icons in pixels; cairo's default unit is the point.
  cairo_svg_surface_set_document_unit(target, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(target);
  PaintAppIcon(cr, side, true);
  cairo_destroy(cr);
  // The document is complete only once the surface is finished; write errors show then.
  cairo_surface_finish(target);
  const cairo_status_t status = cairo_surface_status(target);
  cairo_surface_destroy(target);
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Write("art: cannot write the icon \"" + svgPath + "\": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace art
