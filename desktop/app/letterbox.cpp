#include "desktop/app/letterbox.h"

#include <algorithm>

namespace desktop {

Letterbox ComputeLetterbox(int outputWidth, int outputHeight) {
  Letterbox box;
  box.view = {kDesignWidth, kDesignHeight};
  if (outputWidth <= 0 || outputHeight <= 0) {
    box.scale = 0;
    return box;
  }
  const float w = static_cast<float>(outputWidth);
  const float h = static_cast<float>(outputHeight);
  box.scale = std::min(w / kDesignWidth, h / kDesignHeight);
  box.viewport.w = kDesignWidth * box.scale;
  box.viewport.h = kDesignHeight * box.scale;
  box.viewport.x = (w - box.viewport.w) / 2;
  box.viewport.y = (h - box.viewport.h) / 2;
  box.output = {0, 0, w, h};
  // One axis fits exactly; the other shows more than the design, the same on both sides.
  box.view = {std::max(kDesignWidth, w / box.scale), std::max(kDesignHeight, h / box.scale)};
  return box;
}

Vec2 Letterbox::DesignToPixel(Vec2 design) const {
  return DesignToPixelMatrix().Apply(design);
}

Vec2 Letterbox::PixelToDesign(Vec2 pixel) const {
  if (scale <= 0)
    return {1e30f, 1e30f};
  return {(pixel.x - viewport.x) / scale - kDesignWidth / 2,
          kDesignHeight / 2 - (pixel.y - viewport.y) / scale};
}

Affine Letterbox::DesignToPixelMatrix() const {
  Affine m;
  m.a = scale;
  m.b = 0;
  m.c = 0;
  m.d = -scale;  // y up in design space, y down on screen
  m.tx = viewport.x + kDesignWidth / 2 * scale;
  m.ty = viewport.y + kDesignHeight / 2 * scale;
  return m;
}

}  // namespace desktop
