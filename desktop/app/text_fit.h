#pragma once

#include <string>

#include "engine/math.h"

namespace desktop {

class FontLibrary;

// How the renderer draws a scene text, from the font it draws with: the font size in the
// text's own units, the point size of its raster (a point is an output pixel), and whether
// it wraps inside its box.
struct TextRaster {
  float fontSize = 0;
  int pointSize = 0;
  bool wrap = true;
};

// Largest point size of a raster.
inline constexpr int kMaxTextPointSize = 512;

// The raster of `text` at `fontSize` in a box `boxWidth` wide, drawn at `pixelsPerUnit`
// output pixels per unit. A positive `minCapHeight` grows it until its capitals are that
// many pixels tall (one line then); `fitWidth` keeps it on one line and shrinks it until it
// fits the box's width. A point size below 1 means nothing is drawn.
TextRaster RasterFor(FontLibrary& fonts, const std::string& text, float fontSize, bool bold,
                     float boxWidth, float pixelsPerUnit, float minCapHeight, bool fitWidth);

// The block the renderer places for that raster, in the text's units: the painted raster's
// size (one line, or wrapped to the box) at its point size. Zero when nothing is drawn.
Vec2 DrawnBlock(FontLibrary& fonts, const std::string& text, bool bold, float boxWidth,
                const TextRaster& raster);

// Where one line of that raster puts ink, in the text's units around the block's centre
// (y up): its width from the glyphs' advances, its top and bottom from the tallest and the
// lowest glyph. Zero when nothing is drawn.
struct InkExtent {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;
};
InkExtent LineInk(FontLibrary& fonts, const std::string& text, bool bold, const TextRaster& raster);

}  // namespace desktop
