#pragma once

#include "engine/math.h"

namespace desktop {

// The table's design space: a portrait 1080 x 1920 units, origin at the centre, y up.
inline constexpr float kDesignWidth = 1080;
inline constexpr float kDesignHeight = 1920;

// A rectangle in output pixels, y down from the top left.
struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// Where the design space lands in an output of a given pixel size: scaled uniformly to fit
// and centred. What is left over on two sides still shows design space, around the table:
// `view` is all of it, which the scene's backgrounds grow to fill (Engine::SetViewSize).
// The renderer draws through it and the input maps clicks back through it, so both always
// agree.
struct Letterbox {
  float scale = 1;     // output pixels per design unit
  PixelRect viewport;  // the design space's rectangle in the output
  PixelRect output;    // the whole output, all of it drawn on
  Vec2 view;           // the output's size in design units: at least the design space's

  // Design point (y up, origin at the centre) to output pixel (y down, origin top left).
  Vec2 DesignToPixel(Vec2 design) const;
  Vec2 PixelToDesign(Vec2 pixel) const;
  // The same mapping as an affine transform, to compose with an object's world matrix.
  Affine DesignToPixelMatrix() const;
};

// The letterbox for an output of outputWidth x outputHeight pixels. A degenerate output
// (zero or negative size) gives a zero-sized viewport and output that nothing can hit, and
// a view of the design space alone.
Letterbox ComputeLetterbox(int outputWidth, int outputHeight);

}  // namespace desktop
