#include "desktop/app/text_fit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/app/fonts.h"

namespace desktop {

namespace {

int PointSizeOf(float fontSize, float pixelsPerUnit) {
  return std::min(kMaxTextPointSize, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

// The width in pixels of one line of the text at that point size; -1 when it cannot be told.
int LineWidth(FontLibrary& fonts, const std::string& text, bool bold, int pointSize) {
  TTF_Font* font = fonts.Get(bold, pointSize);
  int width = 0;
  int height = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
    return -1;
  return width;
}

// The code points of a UTF-8 text; a broken sequence reads as its first byte.
std::vector<std::uint32_t> CodePoints(const std::string& text) {
  std::vector<std::uint32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool whole = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; whole && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    codes.push_back(whole ? code : lead);
    i += whole ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return codes;
}

}  // namespace

TextRaster RasterFor(FontLibrary& fonts, const std::string& text, float fontSize, bool bold,
                     float boxWidth, float pixelsPerUnit, float minCapHeight, bool fitWidth) {
  TextRaster raster{fontSize, 0, true};
  if (!(fontSize > 0) || !(pixelsPerUnit > 0))
    return raster;
  if (minCapHeight > 0) {
    const float leastPoints = std::ceil(minCapHeight / fonts.CapHeightRatio(bold));
    if (fontSize * pixelsPerUnit < leastPoints) {
      // Grown past its design size, it would wrap inside its box: one line, as designed.
      raster.fontSize = leastPoints / pixelsPerUnit;
      raster.wrap = false;
    }
  }
  raster.pointSize = PointSizeOf(raster.fontSize, pixelsPerUnit);
  if (!fitWidth || !(boxWidth > 0) || text.empty() || raster.pointSize < 1)
    return raster;
  raster.wrap = false;
  // Hinting makes small sizes relatively wider, so each step measures again.
  const float room = boxWidth * pixelsPerUnit;
  for (int step = 0; step < 8 && raster.pointSize > 1; ++step) {
    const int width = LineWidth(fonts, text, bold, raster.pointSize);
    if (width < 0 || static_cast<float>(width) <= room)
      break;
    const int scaled = static_cast<int>(
        std::floor(static_cast<float>(raster.pointSize) * room / static_cast<float>(width)));
    raster.pointSize = std::max(1, std::min(raster.pointSize - 1, scaled));
  }
  raster.fontSize = static_cast<float>(raster.pointSize) / pixelsPerUnit;
  return raster;
}

Vec2 DrawnBlock(FontLibrary& fonts, const std::string& text, bool bold, float boxWidth,
                const TextRaster& raster) {
  if (text.empty() || raster.pointSize < 1 || !(raster.fontSize > 0))
    return {};
  TTF_Font* font = fonts.Get(bold, raster.pointSize);
  if (font == nullptr)
    return {};
  const float rasterScale = static_cast<float>(raster.pointSize) / raster.fontSize;
  const int wrapPx =
      boxWidth > 0 && raster.wrap ? static_cast<int>(std::lround(boxWidth * rasterScale)) : 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPx));
  if (surface == nullptr)
    return {};
  const Vec2 block{static_cast<float>(surface->w) / rasterScale,
                   static_cast<float>(surface->h) / rasterScale};
  SDL_FreeSurface(surface);
  return block;
}

InkExtent LineInk(FontLibrary& fonts, const std::string& text, bool bold,
                  const TextRaster& raster) {
  InkExtent ink;
  if (text.empty() || raster.pointSize < 1 || !(raster.fontSize > 0))
    return ink;
  TTF_Font* font = fonts.Get(bold, raster.pointSize);
  int width = 0;
  int height = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
    return ink;
  int top = 0;
  int bottom = 0;
  bool any = false;
  for (const std::uint32_t code : CodePoints(text)) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY == minY)
      continue;
    top = any ? std::max(top, maxY) : maxY;
    bottom = any ? std::min(bottom, minY) : minY;
    any = true;
  }
  if (!any)
    return ink;
  // The raster's baseline sits its ascent below its top; the block is centred on the object.
  const float perUnit = static_cast<float>(raster.pointSize) / raster.fontSize;
  const float baseline = static_cast<float>(height) / 2 - static_cast<float>(TTF_FontAscent(font));
  ink.left = -static_cast<float>(width) / 2 / perUnit;
  ink.right = static_cast<float>(width) / 2 / perUnit;
  ink.top = (baseline + static_cast<float>(top)) / perUnit;
  ink.bottom = (baseline + static_cast<float>(bottom)) / perUnit;
  return ink;
}

}  // namespace desktop
