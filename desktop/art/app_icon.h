#pragma once

#include <cairo.h>

#include <string>

#include "desktop/art/surface.h"

namespace art {

// The game's own icon: a felt tile with a gold rim, a card back and the spade card fanned
// on it. One painter feeds the menu icons in every size, the scalable SVG and the window
// icon, so they cannot drift apart. Below kAppIconDetailPx the fan would blur into mush,
// so small sizes show the spade card alone.
inline constexpr int kAppIconDetailPx = 40;

// Paints the icon into the square (0, 0)-(side, side) of `cr` in its current units;
// `detailed` chooses the fan over the single card.
void PaintAppIcon(cairo_t* cr, double side, bool detailed);

// The icon as a sidePx x sidePx picture (sizes below 1 or above 8192 are clamped), with
// the detail that suits the size.
Surface AppIconImage(int sidePx);

// Writes the detailed icon as an SVG document `side` units square; false (and one log
// line) when the file cannot be written.
bool SaveAppIconSvg(const std::string& svgPath, double side);

}  // namespace art
