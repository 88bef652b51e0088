/*
 * Paints the three card backs and the card shadow with cairo, and registers them in the catalogue
 * as painters that run later. A back painter scales its box to the 150 x 210 card box and calls
 * PaintCardBack, which takes its colours from LookOf and works from the bottom up: white card,
 * clipped panel with gradient, pattern and sheen, then keyline and emblem. The steps share only
 * the cairo context.
 */
#include "desktop/art/card_back_art.h"

#include <cmath>

#include "desktop/art/canvas.h"
#include "desktop/art/card_face_art.h"
#include "desktop/art/palette.h"
#include "desktop/art/suit_shapes.h"

namespace art {

namespace {
constexpr double kW = kCardBox.width;
constexpr double kH = kCardBox.height;
constexpr double kBorder = 9;
constexpr double kInnerCorner = 7;
constexpr double kEmblem = 27;
// The shadow image is the card grown by this much on every side.
constexpr double kShadowMargin = 12;

struct BackLook {
  Rgb top;
  Rgb bottom;
  Rgb line;
  // Base opacity of the pattern lines. The dots multiply it by 1.5 or 1.4, so it has to stay below
  // about 0.66 to keep them within 1.
  double lineAlpha;
};

BackLook LookOf(BackColor color) {
  switch (color) {
    case BackColor::Blue:
      return {Hex(0x2F78E4), Hex(0x123C8A), kWhite, 0.17};
    case BackColor::Red:
      return {Hex(0xE2484F), Hex(0x8C1A24), kWhite, 0.17};
    case BackColor::Black:
      return {Hex(0x3B404B), Hex(0x15171C), palette::kGold, 0.38};
  }
  return {};
}

// Blue: a diagonal lattice with small diamonds where the lines cross.
void LatticePattern(cairo_t* cr, const BackLook& look, double step) {
  cairo_set_line_width(cr, 1.1);
  SetColor(cr, look.line, look.lineAlpha);
  // Starting a full card height left of the box lets the down-right lines reach the lower left
  // corner; running on past the right edge does the same for the down-left ones. The lattice is
  // one path with one stroke, so the translucent lines do not get denser where they cross.
  for (double d = -kH; d < kW + kH; d += step) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + kH, kH);
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d - kH, kH);
  }
  cairo_stroke(cr);
  for (double y = 0; y <= kH + step; y += step / 2) {
    // The row number is rounded back from y because y is a running sum of doubles. Odd rows shift
    // by half a step: at step 14 the rows are 7 apart and odd ones start at x = 7.
    const int row = static_cast<int>(std::lround(y / (step / 2)));
    for (double x = (row % 2) * step / 2; x <= kW + step; x += step) {
      Polygon(cr, {x, y - 2.6, x + 2.6, y, x, y + 2.6, x - 2.6, y});
    }
  }
  SetColor(cr, look.line, look.lineAlpha * 1.5);
  cairo_fill(cr);
}

// Red: rows of interlocking rings, like a woven rosette cloth.
void RingPattern(cairo_t* cr, const BackLook& look) {
  // Rows lie 13 / 1.3 = 10 units apart and the rings have radius 7.15, more than half the 13-unit
  // spacing, so neighbours overlap.
  constexpr double kStep = 13;
  cairo_set_line_width(cr, 1.1);
  SetColor(cr, look.line, look.lineAlpha);
  for (int row = 0; row * kStep / 1.3 < kH + kStep; ++row) {
    const double y = row * kStep / 1.3;
    for (double x = (row % 2) * kStep / 2; x < kW + kStep; x += kStep) {
      Circle(cr, x, y, kStep * 0.55);
    }
  }
  cairo_stroke(cr);
  for (int row = 0; row * kStep / 1.3 < kH + kStep; ++row) {
    const double y = row * kStep / 1.3;
    for (double x = (row % 2) * kStep / 2; x < kW + kStep; x += kStep)
      Circle(cr, x, y, 1.3);
  }
  SetColor(cr, look.line, look.lineAlpha * 1.4);
  cairo_fill(cr);
}

void Emblem(cairo_t* cr, const BackLook& look) {
  const double cx = kW / 2;
  const double cy = kH / 2;
  SoftShadowCircle(cr, cx, cy, kEmblem, 5, 0.35, 1.5);
  Circle(cr, cx, cy, kEmblem);
  SetRadial(cr, cx, cy - 8, 2, kEmblem,
            {{0, Lighter(look.top, 0.15)}, {1, Darker(look.bottom, 0.2)}});
  cairo_fill(cr);
  Circle(cr, cx, cy, kEmblem);
  SetLinear(cr, cx, cy - kEmblem, cx, cy + kEmblem,
            {{0, palette::kGoldLight}, {0.5, palette::kGold}, {1, palette::kGoldDark}});
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  Circle(cr, cx, cy, kEmblem - 4.5);
  SetColor(cr, palette::kGoldLight, 0.55);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  SuitPath(cr, Suit::Spades, cx, cy, 30);
  SetLinear(cr, cx, cy - 15, cx, cy + 15, {{0, palette::kGoldLight}, {1, palette::kGold}});
  cairo_fill(cr);
}
}  // namespace

void PaintCardBack(cairo_t* cr, BackColor color) {
  const BackLook look = LookOf(color);
  RoundedRect(cr, 0.8, 0.8, kW - 1.6, kH - 1.6, 12);
  SetColor(cr, palette::kCardWhite);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kCardEdge);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // The clip confines the full-surface paints and the overrunning pattern to the panel; the
  // restore lifts it before the keyline and emblem.
  cairo_save(cr);
  RoundedRect(cr, kBorder, kBorder, kW - 2 * kBorder, kH - 2 * kBorder, kInnerCorner);
  cairo_clip(cr);
  SetLinear(cr, 0, 0, kW * 0.4, kH, {{0, look.top}, {1, look.bottom}});
  cairo_paint(cr);
  if (color == BackColor::Red) {
    RingPattern(cr, look);
  } else {
    LatticePattern(cr, look, color == BackColor::Blue ? 14 : 18);
  }
  // A soft light from the top left makes the back read as a printed, varnished card.
  SetRadial(cr, kW * 0.3, kH * 0.2, 0, kH * 0.8, {{0, kWhite, 0.14}, {1, kWhite, 0}});
  cairo_paint(cr);
  cairo_restore(cr);

  const double keyline = kBorder + 4;
  RoundedRect(cr, keyline, keyline, kW - 2 * keyline, kH - 2 * keyline, kInnerCorner - 2);
  SetColor(cr, color == BackColor::Black ? palette::kGold : kWhite, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Emblem(cr, look);
}

void AddCardBacks(Catalogue& catalogue) {
  const std::pair<BackColor, const char*> backs[] = {
      {BackColor::Blue, "Blue"}, {BackColor::Red, "Red"}, {BackColor::Black, "Black"}};
  for (const auto& [color, name] : backs) {
    // The colour is copied into the closure because the painter outlives this loop and its array.
    catalogue.Add(std::string("Images/Cards/BackofCards/") + name + "Back", kCardSize, Fit::Stretch,
                  [color = color](cairo_t* cr, double w, double h) {
                    cairo_scale(cr, w / kW, h / kH);
                    PaintCardBack(cr, color);
                  });
  }
  catalogue.Add("Images/Cards/Shadow",
                {kCardSize.width + 2 * kShadowMargin, kCardSize.height + 2 * kShadowMargin},
                Fit::Stretch, [](cairo_t* cr, double w, double h) {
                  // Insetting by the margin leaves room for the blur. At 204 x 276 the rectangle
                  // spans y 14 to 264: lowered by 2, yet still 12 from the bottom edge.
                  SoftShadowRoundedRect(cr, kShadowMargin, kShadowMargin + 2, w - 2 * kShadowMargin,
                                        h - 2 * kShadowMargin - 2, 14, kShadowMargin - 1, 0.45, 0);
                });
}

}  // namespace art
