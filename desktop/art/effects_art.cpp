#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/art/canvas.h"
#include "desktop/art/painters.h"
#include "desktop/art/palette.h"
#include "desktop/art/panels.h"
#include "desktop/art/suit_shapes.h"
#include "presentation/art_paths.h"

// The spades-broken announcement, particle sprites, confetti and the splash screen.
namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Confetti pieces: colour and shape per index.
constexpr Rgb kConfettiColours[] = {Hex(0xFF4D6D), Hex(0xFFC93C), Hex(0x4CC9F0),
                                    Hex(0x7BE495), Hex(0xB57BFF), Hex(0xFF8A3D)};

// Layers a spade of size s around (cx, cy): a dark copy shifted down as shadow, the gradient body,
// a gold outline, and a small pale spade up and to the left as a highlight. The path is built anew
// for each layer because cairo's fill and stroke both consume it.
void SpadeBody(cairo_t* cr, double cx, double cy, double s) {
  SuitPath(cr, Suit::Spades, cx, cy + s * 0.02, s);
  SetColor(cr, kBlack, 0.45);
  cairo_fill(cr);
  SuitPath(cr, Suit::Spades, cx, cy, s);
  SetLinear(cr, cx - s * 0.4, cy - s * 0.5, cx + s * 0.4, cy + s * 0.5,
            {{0, Hex(0x4A5566)}, {0.5, Hex(0x1E2228)}, {1, Hex(0x07090C)}});
  cairo_fill(cr);
  SuitPath(cr, Suit::Spades, cx, cy, s);
  SetColor(cr, palette::kGold);
  cairo_set_line_width(cr, s * 0.025);
  cairo_stroke(cr);
  SuitPath(cr, Suit::Spades, cx - s * 0.08, cy - s * 0.1, s * 0.4);
  SetColor(cr, kWhite, 0.16);
  cairo_fill(cr);
}

void PaintWholeSpade(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Glow(cr, w / 2, h / 2, s * 0.2, s * 0.3, palette::kGoldLight, 0.45);
  SpadeBody(cr, w / 2, h / 2, s * 0.78);
}

// The spade split by a jagged crack, the halves pushed apart and tilted.
void PaintBrokenSpade(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double cy = h / 2;
  Glow(cr, cx, cy, s * 0.15, s * 0.35, palette::kFailure, 0.35);
  // Pairs of x and y offsets from the centre, in fractions of s, running from top to bottom. They
  // reach from -0.5 to 0.52 while the spade is drawn at 0.78 of s, so the crack passes beyond it
  // at both ends.
  const double crack[] = {0, -0.5, 0.06, -0.3, -0.05, -0.12, 0.07, 0.06, -0.04, 0.24, 0.02, 0.52};
  // Each pass draws the complete spade but clips it to one side of the crack, so the two halves
  // share the same jagged edge.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // Read from the last transform to the first: move the centre to the origin, tilt, then move
    // back with a sideways push. In a 320 box each half shifts 19.2 units, and the opposite tilts
    // of 0.12 radians open the crack wider at the top.
    cairo_translate(cr, cx + side * s * 0.06, cy);
    cairo_rotate(cr, side * 0.12);
    cairo_translate(cr, -cx, -cy);
    cairo_new_path(cr);
    // The clip region starts at the outer top corner, follows the crack down and returns along the
    // outer side. It is built after the transforms, so the cut edge moves and tilts with its half.
    cairo_move_to(cr, cx + side * s, cy - s);
    for (int i = 0; i < 12; i += 2)
      cairo_line_to(cr, cx + crack[i] * s, cy + crack[i + 1] * s);
    cairo_line_to(cr, cx + side * s, cy + s);
    cairo_close_path(cr);
    cairo_clip(cr);
    SpadeBody(cr, cx, cy, s * 0.78);
    cairo_restore(cr);
  }
  // Shards flying out of the crack.
  for (int i = 0; i < 5; ++i) {
    // Each shard uses three consecutive noise indices, 11 to 13 for the first and 14 to 16 for the
    // second, so no two measurements share one.
    const double x = cx + (Noise01(i * 3 + 11) - 0.5) * s * 0.3;
    const double y = cy + (Noise01(i * 3 + 12) - 0.5) * s * 0.8;
    const double r = s * (0.02 + Noise01(i * 3 + 13) * 0.03);
    Polygon(cr, {x, y - r, x + r, y, x, y + r * 1.4, x - r * 0.8, y});
    SetColor(cr, palette::kGoldLight);
    cairo_fill(cr);
  }
}

void PaintCaption(cairo_t* cr, double w, double h) {
  Ribbon(cr, w, h, palette::kRedTop, palette::kRedBottom);
  CentredText(cr, "SPADES BROKEN!", w / 2, h * 0.44, h * 0.26,
              TextLook{.fill = kWhite,
                       .fillBottom = palette::kGoldLight,
                       .gradient = true,
                       .outline = h * 0.025,
                       .outlineColor = Hex(0x5A0E14),
                       .shadowDy = h * 0.025,
                       .maxWidth = w * 0.7});
}

void PaintShard(cairo_t* cr, double w, double h) {
  Polygon(cr, {w * 0.5, 0, w, h * 0.45, w * 0.6, h, 0, h * 0.6});
  SetLinear(cr, 0, 0, w, h, {{0, Hex(0x5A6577)}, {1, Hex(0x14171C)}});
  cairo_fill(cr);
  Polygon(cr, {w * 0.5, 0, w, h * 0.45, w * 0.6, h, 0, h * 0.6});
  SetColor(cr, palette::kGold);
  cairo_set_line_width(cr, std::min(w, h) * 0.06);
  cairo_stroke(cr);
}

void PaintSpark(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Glow(cr, w / 2, h / 2, 0, s * 0.5, palette::kGoldLight, 0.6);
  StarPath(cr, w / 2, h / 2, s * 0.48, s * 0.08, 4, 0);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

// Index i picks both colour and shape: six colours against three shapes, so pieces 0 and 3 are
// both rounded rectangles but differ in colour.
void PaintConfetti(cairo_t* cr, double w, double h, int i) {
  const Rgb c = kConfettiColours[i % 6];
  switch (i % 3) {
    case 0:
      RoundedRect(cr, 0, 0, w, h, std::min(w, h) * 0.15);
      break;
    case 1:
      Circle(cr, w / 2, h / 2, std::min(w, h) / 2);
      break;
    default:
      StarPath(cr, w / 2, h / 2, std::min(w, h) / 2, std::min(w, h) / 4.5, 5);
      break;
  }
  SetVertical(cr, 0, h, Lighter(c, 0.3), Darker(c, 0.15));
  cairo_fill(cr);
}

void PaintSplashBg(cairo_t* cr, double w, double h) {
  // The glow sits behind the logo, a fixed height above the middle however tall the screen.
  constexpr double kGlowAboveMiddle = 153.6;
  constexpr double kDesignHeight = 1920;
  // The offset and the gradient radius below are fixed lengths, not fractions of h: a height of
  // 1920 puts the centre at 806.4, and 2400 puts it at 1046.4, with a radius of 1344 in both.
  const double cy = h / 2 - kGlowAboveMiddle;
  SetRadial(cr, w / 2, cy, 0, kDesignHeight * 0.7,
            {{0, Hex(0x2D6FD0)}, {0.5, palette::kNavy}, {1, palette::kNavyDeep}});
  cairo_paint(cr);
  Rays(cr, w / 2, cy, std::max(h, w) * 0.6, 24, kWhite, 0.07);
  // Scattered suit pips, faint.
  for (int i = 0; i < 40; ++i) {
    // The cast relies on the suits having the values 0 to 3; each comes up ten times in the 40
    // pips.
    const Suit suit = static_cast<Suit>(i % 4);
    const double x = Noise01(i * 5 + 1) * w;
    const double y = Noise01(i * 5 + 2) * h;
    // A noise value of 0.5 gives a pip of size 60, and in the rotation below it gives no tilt.
    const double s = 30 + Noise01(i * 5 + 3) * 60;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, (Noise01(i * 5 + 4) - 0.5) * 1.2);
    SuitPath(cr, suit, 0, 0, s);
    SetColor(cr, kWhite, 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void PaintLogo(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double cy = h / 2;
  // Two cards fanned behind a big spade.
  for (int i = -1; i <= 1; i += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + i * s * 0.1, cy - s * 0.02);
    cairo_rotate(cr, i * 0.3);
    SoftShadowRoundedRect(cr, -s * 0.17, -s * 0.24, s * 0.34, s * 0.48, s * 0.04, s * 0.03, 0.35,
                          s * 0.01);
    RoundedRect(cr, -s * 0.17, -s * 0.24, s * 0.34, s * 0.48, s * 0.04);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // The minus sign mirrors the pip, so on both cards it sits above the middle on the side facing
    // the other card.
    FillSuit(cr, i < 0 ? Suit::Hearts : Suit::Diamonds, -s * 0.1 * i, -s * 0.16, s * 0.08);
    cairo_restore(cr);
  }
  // Drawn after the cards so that it covers the place where they overlap.
  SpadeBody(cr, cx, cy - s * 0.04, s * 0.4);
  CentredText(cr, "SPADE TABLE", cx, cy + s * 0.32, s * 0.09,
              TextLook{.fill = palette::kGoldLight,
                       .fillBottom = palette::kGold,
                       .gradient = true,
                       .outline = s * 0.012,
                       .outlineColor = palette::kNavyDeep,
                       .shadowDy = s * 0.01,
                       .maxWidth = s * 0.9});
}

void PaintLogoCircle(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double r = s * 0.44;
  Glow(cr, w / 2, h / 2, r, s * 0.06, palette::kGoldLight, 0.3);
  Circle(cr, w / 2, h / 2, r);
  SetRadial(cr, w / 2, h / 2 - r * 0.3, 0, r, {{0, Hex(0x3E7BD8)}, {1, palette::kNavyDeep}});
  cairo_fill(cr);
  Circle(cr, w / 2, h / 2, r);
  SetLinear(cr, 0, h / 2 - r, 0, h / 2 + r,
            {{0, palette::kGoldLight}, {0.5, palette::kGold}, {1, palette::kGoldDark}});
  cairo_set_line_width(cr, s * 0.025);
  cairo_stroke(cr);
  for (int i = 0; i < 24; ++i) {
    // 24 dots stand 15 degrees apart at 0.9 of the radius, just inside the gold rim. They gather
    // in one path and are filled together after the loop.
    const double a = i * 2 * kPi / 24;
    Circle(cr, w / 2 + r * 0.9 * std::cos(a), h / 2 + r * 0.9 * std::sin(a), s * 0.006);
  }
  SetColor(cr, palette::kGoldLight, 0.8);
  cairo_fill(cr);
}
}  // namespace

void AddEffectsArt(Catalogue& c) {
  c.Add(paths::kSpadesWhole, {320, 320}, Fit::Adapt, PaintWholeSpade);
  c.Add(paths::kSpadesBroken, {320, 320}, Fit::Adapt, PaintBrokenSpade);
  c.Add(paths::kSpadesCaption, {760, 180}, Fit::Adapt, PaintCaption);
  c.Add(paths::kSpadesShard, {40, 40}, Fit::Stretch, PaintShard);
  c.Add(paths::kSpark, {64, 64}, Fit::Adapt, PaintSpark);
  c.Add(paths::kGlow, {128, 128}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 0, std::min(w, h) / 2, kWhite, 0.8);
  });
  for (int i = 0; i < 6; ++i) {
    // The size test must match the shape choice in PaintConfetti: indices 0 and 3 are the
    // rectangles and get the tall 18 x 30 box, while circles and stars get a square one.
    const Size size = i % 3 == 0 ? Size{18, 30} : Size{24, 24};
    c.Add(paths::kConfetti[i], size, Fit::Stretch,
          [i](cairo_t* cr, double w, double h) { PaintConfetti(cr, w, h, i); });
  }
  c.Add(paths::kSplashBg, {1080, 1920}, Fit::Adapt, PaintSplashBg);
  c.Add(paths::kSplashLogo, {600, 600}, Fit::Adapt, PaintLogo);
  c.Add(paths::kSplashCircle, {760, 760}, Fit::Adapt, PaintLogoCircle);
}

}  // namespace art
