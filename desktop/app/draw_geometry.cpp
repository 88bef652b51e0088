/*
 * Builds the triangles an image is drawn with, in a unit square centred on the origin with y
 * pointing up. Lists are flat: every three points make one triangle and corners are repeated, so
 * the output of FillTriangles can go straight into SplitTriangles. The functions keep no state.
 */
#include "desktop/app/draw_geometry.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

void PushQuad(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// The point of the unit square's edge in the direction `degrees` clockwise from up.
Vec2 EdgePoint(float degrees) {
  const float rad = degrees * kPi / 180.0f;
  const Vec2 dir{std::sin(rad), std::cos(rad)};
  // Stretches the direction until its larger component is 0.5. At 45 degrees both are about 0.707,
  // so the point is the corner (0.5, 0.5). Sine and cosine are never both zero, so the division
  // holds.
  const float reach = 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.y));
  return dir * reach;
}

}  // namespace

std::vector<Vec2> FillTriangles(Image::Fill method, float amount) {
  std::vector<Vec2> out;
  if (method == Image::Fill::None || amount >= 1) {
    PushQuad(out, -0.5f, -0.5f, 0.5f, 0.5f);
    return out;
  }
  if (!(amount > 0))  // also catches NaN
    return out;
  switch (method) {
    case Image::Fill::Horizontal:
      // Grows from the left edge: an amount of 0.25 covers x from -0.5 to -0.25. The vertical fill
      // grows from the bottom in the same way.
      PushQuad(out, -0.5f, -0.5f, -0.5f + amount, 0.5f);
      break;
    case Image::Fill::Vertical:
      PushQuad(out, -0.5f, -0.5f, 0.5f, -0.5f + amount);
      break;
    case Image::Fill::Radial: {
      const float end = amount * 360.0f;
      // The outline runs through every corner the sweep passes, so each triangle of the fan
      // stays inside the square.
      std::vector<Vec2> outline{EdgePoint(0)};
      // For an amount of 0.5 the sweep ends at 180, so the outline is 0, 45, 135, 180 and the fan
      // has three triangles. The strict comparison keeps a sweep that ends on a corner from adding
      // it twice.
      for (float corner = 45; corner < end; corner += 90)
        outline.push_back(EdgePoint(corner));
      outline.push_back(EdgePoint(end));
      for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        out.insert(out.end(), {Vec2{0, 0}, outline[i], outline[i + 1]});
      break;
    }
    case Image::Fill::None:
      break;
  }
  return out;
}

// One depth, set by the longest edge in pixels, serves all triangles, so edges shared by
// neighbours are cut at the same points and leave no gaps. A longest edge of 100 with a limit of
// 30 takes two levels, 16 triangles for each one, unless kMaxSplitDepth stops it sooner.
std::vector<Vec2> SplitTriangles(const std::vector<Vec2>& triangles, Vec2 scale, float maxSidePx) {
  const auto pixels = [scale](Vec2 a, Vec2 b) {
    return std::hypot((a.x - b.x) * scale.x, (a.y - b.y) * scale.y);
  };
  float longest = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i];
    const Vec2 b = triangles[i + 1];
    const Vec2 c = triangles[i + 2];
    longest = std::max({longest, pixels(a, b), pixels(b, c), pixels(c, a)});
  }
  int depth = 0;
  // Each level halves every edge.
  while (depth < kMaxSplitDepth && maxSidePx > 0 && longest > maxSidePx) {
    longest /= 2;
    ++depth;
  }
  // Points left over after the last whole triangle are dropped: 7 points become 6.
  std::vector<Vec2> out(triangles.begin(),
                        triangles.begin() + static_cast<std::ptrdiff_t>(triangles.size() / 3 * 3));
  for (int level = 0; level < depth; ++level) {
    std::vector<Vec2> next;
    next.reserve(out.size() * 4);
    for (std::size_t i = 0; i + 2 < out.size(); i += 3) {
      const Vec2 a = out[i];
      const Vec2 b = out[i + 1];
      const Vec2 c = out[i + 2];
      const Vec2 ab = (a + b) * 0.5f;
      const Vec2 bc = (b + c) * 0.5f;
      const Vec2 ca = (c + a) * 0.5f;
      // Three corner triangles and the middle one, all wound the same way as the parent.
      next.insert(next.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
    }
    out = std::move(next);
  }
  return out;
}

// Enlarges as well as shrinks: 200 x 100 in a 100 x 100 box gives 100 x 50. A size that is zero or
// negative has no usable ratio, so the box is returned unchanged.
Vec2 FitKeepingAspect(Vec2 natural, Vec2 box) {
  if (natural.x <= 0 || natural.y <= 0 || box.x <= 0 || box.y <= 0)
    return box;
  const float scale = std::min(box.x / natural.x, box.y / natural.y);
  return natural * scale;
}

}  // namespace desktop
