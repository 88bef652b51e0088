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

// Where a rectangle of `size` fits inside `box` keeping its aspect ratio, centred.
Vec2 FitKeepingAspect(Vec2 natural, Vec2 box);

}  // namespace desktop
