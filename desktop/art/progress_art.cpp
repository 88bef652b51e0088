#include <functional>
#include <string>

#include "desktop/art/canvas.h"
#include "desktop/art/glyphs.h"
#include "desktop/art/painters.h"
#include "desktop/art/palette.h"
#include "desktop/art/panels.h"
#include "desktop/art/suit_shapes.h"
#include "presentation/art_paths.h"

// Statistics, level-up, daily goals and badges: the pictures of the progression popups.
namespace art {

namespace {
using GlyphFn = std::function<void(cairo_t*, double cx, double cy, double s)>;

// Medal tiers of the four badges of a section.
struct Tier {
  // Upper end of the rim's gradient and the bright centre of the face.
  Rgb light;
  // Middle of the rim's gradient and the outer part of the face, so the face darkens outwards.
  Rgb mid;
  // Lower end of the rim's gradient; also the line around the face and the pips.
  Rgb dark;
};
// Indexed by tier from 0 to 3, in the order of the numbers 1 to 4 that end the badge paths.
// PaintBadge does no range check, so the row count has to match the tier loop in AddProgressArt.
constexpr Tier kTiers[] = {{Hex(0xF2B98A), Hex(0xC97B45), Hex(0x7A4220)},
                           {Hex(0xF4F7FA), Hex(0xB8C2CE), Hex(0x6B7785)},
                           {Hex(0xFFE9A0), Hex(0xF5B841), Hex(0xA86F12)},
                           {Hex(0xD8F6FF), Hex(0x6FD3F5), Hex(0x2479A8)}};

// Puts a letter on a white-rimmed disc. The letter's outline is a darker form of the disc's lower
// colour, so it follows whatever pair the caller passes. At 90 x 90 the disc radius is 39.6 and
// the letter size 30.6.
void ResultDisc(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, const std::string& letter) {
  const double s = std::min(w, h);
  Medallion(cr, w / 2, h / 2, s * 0.44, top, bottom, kWhite);
  CentredText(cr, letter, w / 2, h / 2, s * 0.34,
              TextLook{.fill = kWhite, .outline = s * 0.025, .outlineColor = Darker(bottom, 0.4)});
}

void PaintStatTile(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 4, 4, w - 8, h - 8, 28);
  SetVertical(cr, 4, h - 4, Hex(0x2B4777), Hex(0x16264A), 0.95);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kGold, 0.7);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_rectangle(cr, 20, h * 0.5, w - 40, 2);
  SetColor(cr, kWhite, 0.12);
  cairo_fill(cr);
}

void PaintLevelUpBg(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // Rays come first so that the medallion hides the point where they meet. At 900 x 900 they reach
  // 450 from the centre and the disc covers the inner 270.
  Rays(cr, w / 2, h / 2, s / 2, 20, palette::kGoldLight, 0.35);
  Medallion(cr, w / 2, h / 2, s * 0.3, Hex(0x8E54E9), Hex(0x3A1670), palette::kGold);
}

void PaintLevelCrown(cairo_t* cr, double w, double h) {
  // The crown is wider than it is tall, so the height counts 1.2 times before the smaller side is
  // taken. At 320 x 240 this gives min(320, 288) * 0.86, about 248.
  const double s = std::min(w, h * 1.2) * 0.86;
  cairo_save(cr);
  // The dark copy is moved down by s * 0.03 and the gold crown then covers all but its lower edge,
  // which reads as thickness.
  cairo_translate(cr, 0, s * 0.03);
  glyph::Crown(cr, w / 2, h / 2, s, palette::kGoldDark);
  cairo_restore(cr);
  glyph::Crown(cr, w / 2, h / 2, s, palette::kGold);
  // Gems on the band.
  const Rgb gems[] = {palette::kFailure, Hex(0x3A9BFF), palette::kSuccess};
  for (int i = 0; i < 3; ++i) {
    // The factor i - 1 gives -1, 0 and 1, so the gems lie evenly about the middle, s * 0.22 apart.
    Circle(cr, w / 2 + (i - 1) * s * 0.22, h / 2 + s * 0.14, s * 0.05);
    SetColor(cr, gems[i]);
    cairo_fill(cr);
  }
  Polygon(cr, {w / 2 - s * 0.34, h / 2 + s * 0.22, w / 2 - s * 0.36, h / 2 - s * 0.1,
               w / 2 - s * 0.26, h / 2 + s * 0.02});
  SetColor(cr, palette::kGoldLight, 0.8);
  cairo_fill(cr);
}

void PaintLevelBadge(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // A slightly larger and lower dark star, left showing as an edge under the gold one.
  StarPath(cr, w / 2, h / 2 + s * 0.03, s * 0.48, s * 0.34, 8);
  SetColor(cr, palette::kGoldDark);
  cairo_fill(cr);
  StarPath(cr, w / 2, h / 2, s * 0.47, s * 0.33, 8);
  SetVertical(cr, h / 2 - s * 0.47, h / 2 + s * 0.47, palette::kGoldLight, palette::kGold);
  cairo_fill(cr);
  Circle(cr, w / 2, h / 2, s * 0.3);
  // The gradient's centre is s * 0.1 above the disc's, so the light seems to come from above.
  SetRadial(cr, w / 2, h / 2 - s * 0.1, 0, s * 0.3, {{0, Hex(0x8E54E9)}, {1, Hex(0x4A1C8C)}});
  cairo_fill(cr);
  DiscShine(cr, w / 2, h / 2, s * 0.3);
}

void PaintGoalIcon(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, const GlyphFn& g) {
  const double s = std::min(w, h);
  Medallion(cr, w / 2, h / 2, s * 0.44, top, bottom, palette::kGold);
  g(cr, w / 2, h / 2, s * 0.5);
}

// Fans three cards by turning each about a point near its lower edge, by -0.3, 0 and 0.3 radians.
// They are drawn left to right, so the right-hand card ends up on top.
void CardsGlyph(cairo_t* cr, double cx, double cy, double s) {
  for (int i = -1; i <= 1; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx + i * s * 0.12, cy + s * 0.1);
    cairo_rotate(cr, i * 0.3);
    RoundedRect(cr, -s * 0.2, -s * 0.5, s * 0.4, s * 0.56, s * 0.06);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kCardEdge);
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
    // Only the top card gets a suit, as the others are partly covered. The y of -s * 0.22 is the
    // middle of a card that runs from -s * 0.5 to s * 0.06.
    if (i == 1)
      FillSuit(cr, Suit::Spades, 0, -s * 0.22, s * 0.24);
    cairo_restore(cr);
  }
}

void NilGlyph(cairo_t* cr, double cx, double cy, double s) {
  CentredText(cr, "NIL", cx, cy, s * 0.36,
              TextLook{.fill = kWhite, .outline = s * 0.04, .outlineColor = palette::kNavyDeep});
}

void PaintGoalCard(cairo_t* cr, double w, double h) {
  // The shadow uses the card's own rectangle and must be painted before it. The inset of 6 leaves
  // room for the shadow inside the picture.
  SoftShadowRoundedRect(cr, 6, 6, w - 12, h - 12, 30, 8, 0.3, 4);
  RoundedRect(cr, 6, 6, w - 12, h - 12, 30);
  SetVertical(cr, 6, h - 6, Hex(0x34558E), Hex(0x1B2F55));
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.2);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  RoundedRect(cr, 14, 12, w - 28, (h - 24) * 0.42, 24);
  SetColor(cr, kWhite, 0.06);
  cairo_fill(cr);
}

// Both states share one outline, built before the branch; the branch only picks the fill colours.
// Keeping the shape common means a tab does not change size when it is chosen.
void PaintTab(cairo_t* cr, double w, double h, bool active) {
  RoundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) * 0.4);
  if (active) {
    // The chosen tab's label turns green; a deep field keeps it readable (over 4.5:1).
    SetVertical(cr, 4, h - 4, Hex(0x173A2A), Hex(0x0B1F16));
  } else {
    SetVertical(cr, 4, h - 4, Hex(0x2B4777), Hex(0x16264A));
  }
  cairo_fill_preserve(cr);
  SetColor(cr, active ? kWhite : Lighter(palette::kNavyLight, 0.3), active ? 1 : 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Builds a medal from back to front: ribbon tails, rim, face, symbol, pips, shine. The tier must
// be 0 to 3; it picks the colours and also sets the number of pips.
void PaintBadge(cairo_t* cr, double w, double h, int tier, const GlyphFn& g) {
  const double s = std::min(w, h);
  const Tier& t = kTiers[tier];
  const double cx = w / 2;
  // Raised slightly to make room for the tails, whose tips reach s * 0.48 below this centre. At
  // 200 x 200 the centre is y = 96 and the tips end at 192.
  const double cy = h / 2 - s * 0.02;
  // Ribbon tails behind the medal.
  for (int side = -1; side <= 1; side += 2) {
    // Multiplying the x offsets by side mirrors the tail. The point at s * 0.4 between two at s *
    // 0.48 cuts the notch in its end.
    Polygon(cr, {cx + side * s * 0.08, cy + s * 0.2, cx + side * s * 0.3, cy + s * 0.2,
                 cx + side * s * 0.26, cy + s * 0.48, cx + side * s * 0.17, cy + s * 0.4,
                 cx + side * s * 0.08, cy + s * 0.48});
    SetColor(cr, side < 0 ? palette::kRedBottom : palette::kBlueBottom);
    cairo_fill(cr);
  }
  // A scalloped rim, then the medal face.
  StarPath(cr, cx, cy, s * 0.4, s * 0.36, 16);
  SetLinear(cr, cx, cy - s * 0.4, cx, cy + s * 0.4, {{0, t.light}, {0.5, t.mid}, {1, t.dark}});
  cairo_fill(cr);
  Circle(cr, cx, cy, s * 0.3);
  SetRadial(cr, cx, cy - s * 0.1, 0, s * 0.32, {{0, t.light}, {1, t.mid}});
  cairo_fill(cr);
  Circle(cr, cx, cy, s * 0.3);
  SetColor(cr, t.dark, 0.7);
  cairo_set_line_width(cr, s * 0.015);
  cairo_stroke(cr);
  g(cr, cx, cy, s * 0.34);
  // Tier pips under the symbol.
  for (int i = 0; i <= tier; ++i) {
    // Draws tier + 1 pips centred on the medal. Tier 2 gives offsets of -1, 0 and 1 steps, 14
    // pixels each at s = 200. Dividing by 2.0 matters: for tier 1 whole-number division would give
    // 0 and 1 instead of -0.5 and 0.5, pushing the row off centre.
    StarPath(cr, cx + (i - tier / 2.0) * s * 0.07, cy + s * 0.21, s * 0.03, s * 0.013, 5);
  }
  SetColor(cr, t.dark);
  cairo_fill(cr);
  // Comes last so the shine lies over the symbol and pips as well as the metal.
  DiscShine(cr, cx, cy, s * 0.3);
}

void PaintBadgeLock(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Medallion(cr, w / 2, h / 2, s * 0.38, Hex(0x59647A), Hex(0x2A3140), Hex(0x8A94A3));
  glyph::Lock(cr, w / 2, h / 2, s * 0.44, kWhite);
}

void PaintBadgeFrame(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 6, 6, w - 12, h - 12, 30);
  SetVertical(cr, 6, h - 6, Hex(0x2B4777), Hex(0x16264A), 0.95);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kGold, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}
// A rate dial, round whatever its box: the ring is a band between two circles inside the
// picture, so nothing of it is cut at the sides.
constexpr double kDialOuter = 0.47;
// Both radii are fractions of the box's shorter side. At 260 x 260 the band runs from 93.6 to
// 122.2, with the picture's edge at 130. The inner value must stay below the outer, since their
// difference is the track's line width.
constexpr double kDialInner = 0.36;

void PaintDialTrack(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double cy = h / 2;
  Circle(cr, cx, cy, s * kDialOuter);
  SetColor(cr, Hex(0x0C1526), 0.95);
  cairo_fill(cr);
  // A stroke spreads equally to both sides of its path, so a circle at the mean radius with the
  // full band width covers exactly inner to outer: 107.9 with a width of 28.6 at s = 260.
  Circle(cr, cx, cy, s * (kDialOuter + kDialInner) / 2);
  SetColor(cr, Lighter(palette::kNavyLight, 0.15), 0.55);
  cairo_set_line_width(cr, s * (kDialOuter - kDialInner));
  cairo_stroke(cr);
  // Two pixels smaller than the band's inner edge, which leaves a thin line of the dark base disc
  // between band and centre.
  Circle(cr, cx, cy, s * kDialInner - 2);
  SetVertical(cr, cy - s * kDialInner, cy + s * kDialInner, Hex(0x1B2F55), Hex(0x0E1A31));
  cairo_fill(cr);
}

// Fills the band as a shape with a hole, so the middle stays transparent and the track's centre
// shows through when the ring is laid over it.
void PaintDialRing(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double cy = h / 2;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, s * kDialOuter, 0, 2 * 3.14159265358979);
  // Starts a separate outline; otherwise cairo would join the end of the outer circle to the inner
  // one with a straight line.
  cairo_new_sub_path(cr);
  // The inner circle runs the opposite way to the outer one. Under cairo's default winding rule
  // the two cancel inside it, which keeps the hole empty; the same direction would fill the whole
  // disc.
  cairo_arc_negative(cr, cx, cy, s * kDialInner, 2 * 3.14159265358979, 0);
  SetVertical(cr, cy - s * kDialOuter, cy + s * kDialOuter, palette::kGreenTop,
              palette::kGreenBottom);
  cairo_fill(cr);
}
}  // namespace

void AddProgressArt(Catalogue& c) {
  c.Add(paths::kDialTrack, {260, 260}, Fit::Adapt, PaintDialTrack);
  c.Add(paths::kDialRing, {260, 260}, Fit::Adapt, PaintDialRing);
  c.Add("Images/StatisticPopup/MatchWin", {90, 90}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) {
          ResultDisc(cr, w, h, palette::kGreenTop, palette::kGreenBottom, "W");
        });
  c.Add("Images/StatisticPopup/MatchLose", {90, 90}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) {
          ResultDisc(cr, w, h, palette::kRedTop, palette::kRedBottom, "L");
        });
  c.Add(paths::kMatchEmpty, {90, 90}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    ResultDisc(cr, w, h, palette::kGrayTop, palette::kGrayBottom, "-");
  });
  c.Add(paths::kStatTile, {420, 170}, Fit::Adapt, PaintStatTile);

  c.Add(paths::kLevelUpBg, {900, 900}, Fit::Adapt, PaintLevelUpBg);
  c.Add(paths::kLevelRibbon, {780, 180}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    Ribbon(cr, w, h, palette::kPurpleTop, palette::kPurpleBottom);
  });
  c.Add(paths::kLevelCrown, {320, 240}, Fit::Adapt, PaintLevelCrown);
  c.Add(paths::kLevelBurst, {900, 900}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 0, std::min(w, h) * 0.32, kWhite, 0.6);
    // Half the shorter side as radius lets the rays fade out by the picture's edge.
    Rays(cr, w / 2, h / 2, std::min(w, h) / 2, 12, kWhite, 0.5);
  });
  c.Add(paths::kLevelBadge, {200, 200}, Fit::Adapt, PaintLevelBadge);

  c.Add(paths::kGoalTricks, {130, 130}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PaintGoalIcon(cr, w, h, palette::kBlueTop, palette::kBlueBottom, CardsGlyph);
  });
  c.Add(paths::kGoalNil, {130, 130}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PaintGoalIcon(cr, w, h, palette::kPurpleTop, palette::kPurpleBottom, NilGlyph);
  });
  c.Add(paths::kGoalWin, {130, 130}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PaintGoalIcon(cr, w, h, palette::kGreenTop, palette::kGreenBottom,
                  [](cairo_t* g, double x, double y, double s) {
                    glyph::Trophy(g, x, y, s, palette::kGoldLight);
                  });
  });
  c.Add(paths::kGoalCard, {880, 220}, Fit::Adapt, PaintGoalCard);
  c.Add(paths::kGoalClaim, {240, 96}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PillButton(cr, w, h, palette::kGreenTop, palette::kGreenBottom);
  });
  c.Add(paths::kGoalTab, {420, 110}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintTab(cr, w, h, false); });
  c.Add(paths::kGoalTabActive, {420, 110}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintTab(cr, w, h, true); });

  // One badge family: the letter becomes part of the image path and the glyph is the symbol drawn
  // on all four of its medals.
  struct Section {
    char letter;
    GlyphFn glyph;
  };
  const Section sections[] = {
      {'B', CardsGlyph},
      {'G', [](cairo_t* cr, double x, double y, double s) { glyph::Target(cr, x, y, s, kWhite); }},
      {'W', [](cairo_t* cr, double x, double y, double s) { glyph::Trophy(cr, x, y, s, kWhite); }},
      {'N', NilGlyph},
  };
  for (const auto& section : sections) {
    for (int tier = 0; tier < 4; ++tier) {
      // A copy of the glyph, which the painter captures by value together with the tier. The
      // sections array is local, so a captured reference would dangle after this function returns.
      const GlyphFn g = section.glyph;
      // Tiers count from 0 in code but from 1 in paths: section B at tier 0 gets the prefix
      // followed by B1, at tier 3 by B4. The std::string wrapper makes each + join text.
      c.Add(std::string(paths::kBadgePrefix) + section.letter + std::to_string(tier + 1),
            {200, 200}, Fit::Adapt,
            [tier, g](cairo_t* cr, double w, double h) { PaintBadge(cr, w, h, tier, g); });
    }
  }
  c.Add(paths::kBadgeLock, {200, 200}, Fit::Adapt, PaintBadgeLock);
  c.Add(paths::kBadgeHighlight, {260, 260}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, std::min(w, h) * 0.2, std::min(w, h) * 0.3, palette::kGoldLight, 0.7);
  });
  c.Add(paths::kBadgeFrame, {230, 290}, Fit::Adapt, PaintBadgeFrame);
}

}  // namespace art
