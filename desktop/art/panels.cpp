/*
 * Paints the backings that glyphs and text sit on: popup frames, buttons, tiles, medallions,
 * ribbons and ray bursts. Each is layered from back to front, typically shadow, rim, body and then
 * shine, so the order of the fills matters. Sizes mostly scale with the arguments, while the popup
 * frame uses fixed corner, rim and shadow measures. The round shapes share DiscShine for their
 * highlight.
 */
#include "desktop/art/panels.h"

#include <algorithm>
#include <cmath>

#include "desktop/art/palette.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kFrameCorner = 42;
constexpr double kFrameRim = 8;
constexpr double kFrameShadow = 26;
}  // namespace

FrameLook NavyFrame() {
  return {palette::kNavyLight, palette::kNavyDeep, Hex(0x3E7BD8),
          Hex(0x21469A),       palette::kGold,     150};
}

void PopupFrame(cairo_t* cr, double x, double y, double w, double h, const FrameLook& look) {
  SoftShadowRoundedRect(cr, x, y, w, h, kFrameCorner, kFrameShadow, 0.45, 10);
  RoundedRect(cr, x, y, w, h, kFrameCorner);
  SetLinear(cr, 0, y, 0, y + h,
            {{0, palette::kGoldLight}, {0.5, look.rim}, {1, palette::kGoldDark}});
  cairo_fill(cr);
  const double ix = x + kFrameRim;
  const double iy = y + kFrameRim;
  const double iw = w - 2 * kFrameRim;
  const double ih = h - 2 * kFrameRim;
  // Taking the rim width off the radius (42 - 8 = 34) keeps the inner and outer corners
  // concentric, so the rim is equally wide all round.
  const double ir = kFrameCorner - kFrameRim;
  cairo_save(cr);
  RoundedRect(cr, ix, iy, iw, ih, ir);
  // Keeps the lattice, the header and its shadow inside the rounded corners, although they are
  // drawn as plain lines and rectangles.
  cairo_clip(cr);
  SetVertical(cr, iy, iy + ih, look.bodyTop, look.bodyBottom);
  cairo_paint(cr);
  // A faint diamond lattice gives the body a printed texture.
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, kWhite, 0.035);
  // Each start on the top edge sends one line down to the right and one down to the left, both at
  // 45 degrees because they run `ih` sideways. Starting at -ih and ending past iw lets lines that
  // begin outside the body still cover its lower corners.
  for (double d = -ih; d < iw + ih; d += 48) {
    cairo_move_to(cr, ix + d, iy);
    cairo_line_to(cr, ix + d + ih, iy + ih);
    cairo_move_to(cr, ix + d, iy);
    cairo_line_to(cr, ix + d - ih, iy + ih);
  }
  // One stroke for the whole lattice keeps the crossings as faint as the lines; separate strokes
  // would add up there.
  cairo_stroke(cr);
  // The header takes at most 40% of the body: a height of 150 on a body 300 high becomes 120. Zero
  // or less leaves the header out.
  const double hh = std::min(look.headerHeight, ih * 0.4);
  if (hh > 0) {
    cairo_rectangle(cr, ix, iy, iw, hh);
    SetVertical(cr, iy, iy + hh, look.headerTop, look.headerBottom);
    cairo_fill(cr);
    cairo_rectangle(cr, ix, iy, iw, hh * 0.45);
    SetVertical(cr, iy, iy + hh * 0.45, kWhite, kWhite, 0.12);
    cairo_fill(cr);
    cairo_rectangle(cr, ix, iy + hh, iw, 5);
    SetColor(cr, palette::kGold);
    cairo_fill(cr);
    cairo_rectangle(cr, ix, iy + hh + 5, iw, 14);
    SetLinear(cr, 0, iy + hh + 5, 0, iy + hh + 19, {{0, kBlack, 0.3}, {1, kBlack, 0}});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The path is inset by half the line width, so on the straight sides the line covers just the
  // outermost 2 units of the body.
  RoundedRect(cr, ix + 1, iy + 1, iw - 2, ih - 2, ir);
  SetColor(cr, kWhite, 0.18);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PillButton(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  // The margin is moved upwards to leave more room below: at 200 x 100 the pad is 6, with 3.6
  // above the panel and 8.4 beneath it.
  const double pad = std::min(w, h) * 0.06;
  PanelLook look{top, bottom, kWhite, std::max(2.0, h * 0.05), h * 0.09, 0.3, pad};
  GlossyPanel(cr, pad, pad * 0.6, w - 2 * pad, h - 2 * pad, (h - 2 * pad) * 0.32, look);
}

void RoundButton(cairo_t* cr, double s, Rgb top, Rgb bottom) {
  const double c = s / 2;
  const double r = s * 0.44;
  SoftShadowCircle(cr, c, c, r, s * 0.05, 0.4, s * 0.02);
  Circle(cr, c, c, r);
  SetVertical(cr, c - r, c + r, kWhite, Hex(0xC9D3E0));
  cairo_fill(cr);
  Circle(cr, c, c, r * 0.88);
  SetVertical(cr, c - r, c + r, top, bottom);
  cairo_fill(cr);
  DiscShine(cr, c, c, r * 0.88);
}

void IconTile(cairo_t* cr, double s, Rgb top, Rgb bottom) {
  PanelLook look{top, bottom, Lighter(top, 0.5), s * 0.04, s * 0.06, 0.28, s * 0.04};
  GlossyPanel(cr, s * 0.05, s * 0.04, s * 0.9, s * 0.9, s * 0.24, look);
}

void Medallion(cairo_t* cr, double cx, double cy, double r, Rgb top, Rgb bottom, Rgb rim) {
  SoftShadowCircle(cr, cx, cy, r, r * 0.12, 0.4, r * 0.06);
  Circle(cr, cx, cy, r);
  SetLinear(cr, cx, cy - r, cx, cy + r,
            {{0, Lighter(rim, 0.5)}, {0.5, rim}, {1, Darker(rim, 0.35)}});
  cairo_fill(cr);
  Circle(cr, cx, cy, r * 0.84);
  // The gradient is centred 0.3r above the middle, which makes the face look lit from above.
  SetRadial(cr, cx, cy - r * 0.3, r * 0.1, r * 0.9, {{0, top}, {1, bottom}});
  cairo_fill(cr);
  Circle(cr, cx, cy, r * 0.84);
  SetColor(cr, Darker(rim, 0.4), 0.6);
  cairo_set_line_width(cr, r * 0.03);
  cairo_stroke(cr);
  DiscShine(cr, cx, cy, r * 0.84);
}

void Ribbon(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  const double tail = w * 0.12;
  const double bh = h * 0.7;
  // With h = 100 the band runs from 9 to 79 and the tails, 18 lower, from 27 to 97, so both fit
  // the height.
  const double by = (h - bh) / 2 - h * 0.06;
  // Tails, darker, behind the band.
  for (int side = 0; side < 2; ++side) {
    // `dir` points inwards from either edge, so the same offsets draw both tails. The point at
    // half a tail width cuts the swallow-tail notch.
    const double x0 = side == 0 ? 0 : w;
    const double dir = side == 0 ? 1 : -1;
    Polygon(cr, {x0, by + h * 0.18, x0 + dir * tail * 1.5, by + h * 0.18, x0 + dir * tail * 1.5,
                 by + bh + h * 0.18, x0, by + bh + h * 0.18, x0 + dir * tail * 0.5,
                 by + h * 0.18 + bh / 2});
    SetColor(cr, Darker(bottom, 0.25));
    cairo_fill(cr);
    // The darkest triangle hangs below the band's end and looks like the fold leading back to the
    // tail.
    Polygon(cr, {x0 + dir * tail, by + bh, x0 + dir * tail * 1.5, by + bh + h * 0.18,
                 x0 + dir * tail * 1.5, by + bh});
    SetColor(cr, Darker(bottom, 0.55));
    cairo_fill(cr);
  }
  SoftShadowRoundedRect(cr, tail, by, w - 2 * tail, bh, h * 0.08, h * 0.08, 0.3, h * 0.04);
  RoundedRect(cr, tail, by, w - 2 * tail, bh, h * 0.08);
  SetVertical(cr, by, by + bh, top, bottom);
  cairo_fill(cr);
  cairo_rectangle(cr, tail, by, w - 2 * tail, bh * 0.45);
  SetColor(cr, kWhite, 0.14);
  cairo_fill(cr);
  for (double y : {by + bh * 0.1, by + bh * 0.9}) {
    cairo_move_to(cr, tail + h * 0.06, y);
    cairo_line_to(cr, w - tail - h * 0.06, y);
  }
  SetColor(cr, palette::kGoldLight, 0.7);
  cairo_set_line_width(cr, std::max(1.0, h * 0.025));
  cairo_stroke(cr);
}

void Rays(cairo_t* cr, double cx, double cy, double r, int count, Rgb c, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  // A quarter of the spacing on either side makes rays and gaps equally wide: 12 rays stand 30
  // degrees apart and are 15 degrees wide.
  const double half = kPi / count * 0.5;
  for (int i = 0; i < count; ++i) {
    const double a = i * 2 * kPi / count;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a - half), cy + r * std::sin(a - half));
    cairo_line_to(cr, cx + r * std::cos(a + half), cy + r * std::sin(a + half));
    cairo_close_path(cr);
  }
  SetRadial(cr, cx, cy, 0, r, {{0, c, alpha}, {0.6, c, alpha * 0.5}, {1, c, 0}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void DiscShine(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.42);
  cairo_scale(cr, r * 0.8, r * 0.52);
  Circle(cr, 0, 0, 1);
  // Undoes the scale before the gradient is set, so its coordinates are in normal units. Cairo
  // does not save the path with the state, so the ellipse survives the restore.
  cairo_restore(cr);
  SetLinear(cr, 0, cy - r, 0, cy, {{0, kWhite, 0.42}, {1, kWhite, 0.02}});
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
