#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/widgets.h"

namespace desktop {

// The part of a picture that an image's fill amount reveals, as a list of triangles (three
// points each) in the picture's unit square: x and y from -0.5 to 0.5, y up. The renderer
// maps the square onto the object's rectangle, and the texture coordinates follow from the
// same points, so the revealed part shows the matching part of the picture.
// - None: the whole picture, whatever the amount.
// - Horizontal: from the left edge to the right.
// - Vertical: from the bottom edge up.
// - Radial: clockwise from twelve o'clock, like a clock hand sweeping.
// An amount at or below 0 reveals nothing; at or above 1 everything.
std::vector<Vec2> FillTriangles(Image::Fill method, float amount);

// The picture's texture coordinate (0..1, v down) of a point of the unit square.
inline Vec2 UnitToTexture(Vec2 unit) {
  return {unit.x + 0.5f, 0.5f - unit.y};
}

// The same triangles cut into smaller ones (each split into four at its edges' midpoints, all
// to the same depth so no edge gains a point its neighbour lacks) until none has an edge
// longer than `maxSidePx` once `scale` maps unit coordinates to pixels. SDL's software
// rasteriser loses precision on textured triangles several hundred pixels wide and smears
// or drops parts of the picture; small triangles avoid that. At most kMaxSplitDepth levels.
inline constexpr int kMaxSplitDepth = 5;
std::vector<Vec2> SplitTriangles(const std::vector<Vec2>& triangles, Vec2 scale, float maxSidePx);

// Where a rectangle of `size` fits inside `box` keeping its aspect ratio, centred.
Vec2 FitKeepingAspect(Vec2 natural, Vec2 box);

}  // namespace desktop
