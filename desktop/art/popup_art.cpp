#include <cmath>
#include <functional>
#include <string>

#include "desktop/art/canvas.h"
#include "desktop/art/glyphs.h"
#include "desktop/art/painters.h"
#include "desktop/art/palette.h"
#include "desktop/art/panels.h"
#include "desktop/art/suit_shapes.h"
#include "presentation/art_paths.h"

// Popups and what sits on them: frames, ribbons, buttons, header icons, and the round-end and
// match-end pictures.
namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Border in pixels left around the frame on every side. It does not scale with the box, and
// PopupFrame's shadow falls into it, so a smaller value leaves the shadow less room before the
// picture's edge.
constexpr double kFrameMargin = 24;

// Insets the frame by the margin on all four sides: a 960 x 1340 box gives a 912 x 1292 frame
// starting at (24, 24). Both sides of the box must be larger than 48, or no positive size is left.
void Frame(cairo_t* cr, double w, double h, const FrameLook& look) {
  PopupFrame(cr, kFrameMargin, kFrameMargin, w - 2 * kFrameMargin, h - 2 * kFrameMargin, look);
}

void PaintWonBg(cairo_t* cr, double w, double h) {
  // The closing 190 replaces the default header height of 150. The clip and the star range below
  // are set by hand to suit it, so change them together.
  FrameLook look{Hex(0x35307A), Hex(0x141233),  palette::kGoldTop,
                 Hex(0xE07B12), palette::kGold, 190};
  Frame(cr, w, h, look);
  // The save and restore pair limits the clip to the rays. Without the restore the stars further
  // down would be clipped away too.
  cairo_save(cr);
  // Confines the rays to the header area, 8 pixels inside the frame, with rounded corners. It ends
  // at y = 32 + 190 = 222.
  RoundedRect(cr, kFrameMargin + 8, kFrameMargin + 8, w - 2 * kFrameMargin - 16, 190, 34);
  cairo_clip(cr);
  // The centre at y = 224 lies just below the clip's lower edge, so only rays fanning upwards
  // show. At w = 960 the radius is 672, beyond the clip's far corners, so the rays are cut by the
  // clip before they fade out.
  Rays(cr, w / 2, kFrameMargin + 200, w * 0.7, 18, kWhite, 0.28);
  cairo_restore(cr);
  // Scattered stars across the body.
  for (int i = 0; i < 14; ++i) {
    // Each star uses three different noise inputs, i * 7 + 1 to i * 7 + 3, for x, y and size, so
    // the three do not move in step. For noise from 0 to 1 at w = 960, x runs from 64 to 896.
    const double x = kFrameMargin + 40 + Noise01(i * 7 + 1) * (w - 2 * kFrameMargin - 80);
    // Starts at y = 264, below the header band, and for noise up to 1 stops 84 pixels above the
    // picture's lower edge.
    const double y = kFrameMargin + 240 + Noise01(i * 7 + 2) * (h - 2 * kFrameMargin - 300);
    StarPath(cr, x, y, 6 + Noise01(i * 7 + 3) * 8, 2.5, 4);
    SetColor(cr, palette::kGoldLight, 0.25);
    cairo_fill(cr);
  }
}

void PaintLostBg(cairo_t* cr, double w, double h) {
  FrameLook look{Hex(0x2C3447), Hex(0x12151E), Hex(0x7D8AA3), Hex(0x46526B), Hex(0xA8B2C4), 190};
  Frame(cr, w, h, look);
}

// Puts a gold-rimmed medallion in the middle of the box and then calls glyphAt with the centre and
// a symbol size. In a 200 x 200 box the disc radius is 88 and the symbol size 100. The callback
// runs before this returns, so it may hold references to the caller's locals.
void PaintHeaderIcon(cairo_t* cr, double w, double h, Rgb top, Rgb bottom,
                     const std::function<void(double, double, double)>& glyphAt) {
  const double s = std::min(w, h);
  Medallion(cr, w / 2, h / 2, s * 0.44, top, bottom, palette::kGold);
  glyphAt(w / 2, h / 2, s * 0.5);
}

void PaintWordArt(cairo_t* cr, double w, double h, const std::string& word, Rgb top, Rgb bottom,
                  Rgb outline) {
  // Letter size follows the height alone, 92 for a 200 high box. A long word is held in by
  // maxWidth below, which is 550 for a 640 wide box.
  const double cap = h * 0.46;
  CentredText(cr, word, w / 2, h / 2 + h * 0.04, cap,
              TextLook{.fill = top,
                       .fillBottom = bottom,
                       .gradient = true,
                       .outline = h * 0.05,
                       .outlineColor = outline,
                       .shadowDy = h * 0.04,
                       .maxWidth = w * 0.86});
  // One star on each side, at 4% and 96% of the width. In a 640 x 200 box the left one is centred
  // at 25.6 with radius 24, so it just stays inside the picture.
  for (int side = -1; side <= 1; side += 2) {
    StarPath(cr, w / 2 + side * w * 0.46, h * 0.3, h * 0.12, h * 0.05, 4);
    SetColor(cr, palette::kGoldLight);
    cairo_fill(cr);
  }
}

void PaintTrophy(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  // This shift and the s * 0.03 in the next call add up, so the dark copy sits s * 0.06 lower than
  // the gold one, 6.6 pixels at s = 110. The gold cup is drawn over it, leaving a dark lower edge
  // that gives depth.
  cairo_translate(cr, 0, s * 0.03);
  glyph::Trophy(cr, w / 2, h / 2 + s * 0.03, s, palette::kGoldDark);
  cairo_restore(cr);
  glyph::Trophy(cr, w / 2, h / 2, s, palette::kGold);
  // Light on the cup.
  cairo_move_to(cr, w / 2 - s * 0.16, h / 2 - s * 0.32);
  cairo_curve_to(cr, w / 2 - s * 0.16, h / 2 - s * 0.12, w / 2 - s * 0.1, h / 2 - s * 0.04,
                 w / 2 - s * 0.04, h / 2);
  SetColor(cr, palette::kGoldLight);
  cairo_set_line_width(cr, s * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  StarPath(cr, w / 2 + s * 0.02, h / 2 - s * 0.2, s * 0.1, s * 0.045, 5);
  SetColor(cr, kWhite);
  cairo_fill(cr);
}

// Stacks a glow and three spades: a dark one slightly larger and lower, the gold one over it, then
// a small faint white one raised a little as a shine. At s = 240 their sizes are 187, 182 and 110.
void PaintGoldSpade(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Glow(cr, w / 2, h / 2, s * 0.2, s * 0.3, palette::kGoldLight, 0.5);
  SuitPath(cr, Suit::Spades, w / 2, h / 2 + s * 0.03, s * 0.78);
  SetColor(cr, palette::kGoldDark);
  cairo_fill(cr);
  SuitPath(cr, Suit::Spades, w / 2, h / 2, s * 0.76);
  SetLinear(cr, w / 2 - s * 0.3, h / 2 - s * 0.4, w / 2 + s * 0.3, h / 2 + s * 0.4,
            {{0, palette::kGoldLight}, {0.45, palette::kGold}, {1, palette::kGoldDark}});
  cairo_fill(cr);
  SuitPath(cr, Suit::Spades, w / 2, h / 2 - s * 0.04, s * 0.46);
  SetColor(cr, kWhite, 0.22);
  cairo_fill(cr);
}

// Draws one leaf with its base at (x, y) and its tip len away in direction a, in radians. The two
// curves mirror each other about the leaf's axis and make it a little over a third as wide as it
// is long.
void Leaf(cairo_t* cr, double x, double y, double a, double len, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.28, len * 0.75, -len * 0.22, len, 0);
  cairo_curve_to(cr, len * 0.75, len * 0.22, len * 0.3, len * 0.28, 0, 0);
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintOliveCrown(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h * 0.1;
  // The centre is near the top of the box, so the wreath is a U open at the top. The smaller limit
  // keeps the circle inside: at 560 x 300 the radius is min(246.4, 246) = 246 and its lowest point
  // is y = 276.
  const double r = std::min(w * 0.44, h * 0.82);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    for (int i = 0; i < 13; ++i) {
      const double t = 0.06 + i * 0.065;
      // Angles start from kPi / 2, which is straight down because y grows downwards. The offset
      // runs from 0.34 to 1.57 radians, so leaves begin a little to the side of the bottom and
      // climb to the height of the centre.
      const double a = kPi / 2 + side * (kPi * 0.5 * t + 0.25);
      const double x = cx + r * std::cos(a);
      const double y = cy + r * std::sin(a);
      const Rgb c = i % 2 ? Hex(0x7BB14A) : Hex(0x5B8F2F);
      // Two leaves share each point and both lean inwards: the longer runs on towards the branch's
      // open end, the shorter and lighter one runs back towards the bottom.
      Leaf(cr, x, y, a + side * 2.0, r * 0.36, c);
      Leaf(cr, x, y, a + side * 1.2 + kPi, r * 0.32, Lighter(c, 0.15));
    }
    cairo_new_path(cr);
    // Each stem stops 0.3 radians short of the bottom, leaving a gap between the two. The start
    // angle has to be the smaller one, since cairo_arc would otherwise go round the long way.
    cairo_arc(cr, cx, cy, r, side < 0 ? kPi / 2 + 0.3 : 0.2, side < 0 ? kPi - 0.2 : kPi / 2 - 0.3);
    SetColor(cr, Hex(0x4A6B22));
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
  }
  // Gold berries.
  for (int i = 0; i < 6; ++i) {
    // Berries 0 to 2 go to one side of the bottom and 3 to 5 to the other, at offsets of 0.5, 0.9
    // and 1.3 radians. The circles gather in one path that is filled once after the loop.
    const double a = kPi / 2 + (i < 3 ? -1 : 1) * (0.5 + (i % 3) * 0.4);
    Circle(cr, cx + r * 1.02 * std::cos(a), cy + r * 1.02 * std::sin(a), r * 0.035);
  }
  SetColor(cr, palette::kGold);
  cairo_fill(cr);
}

// Both trumpets come from the same drawing. It is laid out in a turned local frame with the pipe
// along the x axis, the bell at negative x and the mouthpiece at positive x.
void PaintTrumpet(cairo_t* cr, double w, double h, bool left) {
  cairo_save(cr);
  if (!left) {
    // Mirrors the picture by mapping x to w - x, so x = 60 becomes 240 in a 300 wide box. The
    // translate must come before the scale, or the flipped drawing would land left of the box.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // Points up and out: mouthpiece at the bottom right, bell at the top left.
  cairo_translate(cr, w * 0.6, h * 0.46);
  cairo_rotate(cr, -0.4);
  const double len = w * 0.52;
  cairo_rectangle(cr, -len * 0.2, -h * 0.04, len * 0.9, h * 0.08);
  SetVertical(cr, -h * 0.04, h * 0.04, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  // The bell starts at the pipe's end with the same half height, h * 0.04, so the two join without
  // a step, and flares to h * 0.26.
  cairo_move_to(cr, -len * 0.2, -h * 0.04);
  cairo_curve_to(cr, -len * 0.5, -h * 0.06, -len * 0.7, -h * 0.2, -len * 0.8, -h * 0.26);
  cairo_line_to(cr, -len * 0.8, h * 0.26);
  cairo_curve_to(cr, -len * 0.7, h * 0.2, -len * 0.5, h * 0.06, -len * 0.2, h * 0.04);
  cairo_close_path(cr);
  SetLinear(cr, 0, -h * 0.26, 0, h * 0.26,
            {{0, palette::kGoldLight}, {0.5, palette::kGold}, {1, palette::kGoldDark}});
  cairo_fill(cr);
  // Squeezes a circle into a narrow ellipse for the bell's mouth. A cairo path keeps its place
  // when the matrix is restored, so the fill can follow the restore.
  cairo_save(cr);
  cairo_translate(cr, -len * 0.8, 0);
  cairo_scale(cr, 0.3, 1);
  Circle(cr, 0, 0, h * 0.26);
  cairo_restore(cr);
  SetColor(cr, palette::kGoldDark);
  cairo_fill(cr);
  // Valves and mouthpiece.
  for (int i = 0; i < 3; ++i) {
    // The valves end at y = -h * 0.04, exactly on the pipe's upper edge, and the gaps between them
    // equal their width, len * 0.06.
    cairo_rectangle(cr, len * 0.1 + i * len * 0.12, -h * 0.12, len * 0.06, h * 0.08);
  }
  SetColor(cr, palette::kGold);
  cairo_fill(cr);
  cairo_rectangle(cr, len * 0.7, -h * 0.06, len * 0.1, h * 0.12);
  SetColor(cr, palette::kGoldDark);
  cairo_fill(cr);
  // A red banner hanging under the pipe.
  Polygon(cr, {-len * 0.1, h * 0.04, len * 0.5, h * 0.04, len * 0.5, h * 0.3, len * 0.2, h * 0.22,
               -len * 0.1, h * 0.3});
  SetVertical(cr, 0, h * 0.3, palette::kRedTop, palette::kRedBottom);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintRow(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 4, 4, w - 8, h - 8, 26);
  SetVertical(cr, 4, h - 4, Hex(0x2B4777), Hex(0x1A2C4F), 0.95);
  // Keeps the path so the same outline can be stroked; a plain fill would clear it and the border
  // would vanish.
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.16);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  RoundedRect(cr, 10, 8, w - 20, (h - 16) * 0.45, 20);
  SetColor(cr, kWhite, 0.05);
  cairo_fill(cr);
}

void PaintCloseButton(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  // RoundButton draws in a square box from the origin, so the origin is moved to centre that
  // square. A 150 x 110 box shifts it by 20 in x.
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  RoundButton(cr, s, palette::kRedTop, palette::kRedBottom);
  glyph::Cross(cr, s / 2, s / 2, s * 0.6, kWhite);
  cairo_restore(cr);
}

void PaintAvatarSelected(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // The ring is 10 wide around this radius. At s = 210 it covers 92 to 102 from the centre,
  // leaving 3 pixels to the edge.
  Circle(cr, w / 2, h / 2, s / 2 - 8);
  SetColor(cr, palette::kSuccess);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // Equal offsets put the tick badge at the lower right, about s * 0.45 from the centre, so it
  // sits on the ring. The white disc is larger than the green one and forms its border.
  const double bx = w / 2 + s * 0.32;
  const double by = h / 2 + s * 0.32;
  Circle(cr, bx, by, s * 0.15);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  Circle(cr, bx, by, s * 0.12);
  SetColor(cr, palette::kSuccess);
  cairo_fill(cr);
  glyph::Check(cr, bx, by + s * 0.005, s * 0.2, kWhite);
}

void PaintNilMark(cairo_t* cr, double w, double h) {
  // A corner radius of half the height makes the ends full half circles.
  RoundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
  SetVertical(cr, 4, h - 4, palette::kGoldLight, palette::kGoldBottom);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  CentredText(cr, "NIL", w / 2, h / 2, h * 0.36,
              TextLook{.fill = kWhite, .outline = h * 0.04, .outlineColor = palette::kGoldDark});
}
}  // namespace

// Registers the pictures of this group. The size in each call is the natural one; painters must
// cope with other boxes, because they are handed the width and height to fill.
void AddPopupArt(Catalogue& c) {
  c.Add("Images/PopupStable/GeneralPopup", {960, 1340}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { Frame(cr, w, h, NavyFrame()); });
  c.Add("Images/PopupStable/WonBg", {960, 1340}, Fit::Adapt, PaintWonBg);
  c.Add("Images/PopupStable/LostBg", {960, 1340}, Fit::Adapt, PaintLostBg);
  c.Add(paths::kPopupPanel, {940, 1240}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { Frame(cr, w, h, NavyFrame()); });
  c.Add(paths::kPopupRibbon, {780, 170}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    Ribbon(cr, w, h, palette::kRedTop, palette::kRedBottom);
  });
  c.Add(paths::kPopupClose, {110, 110}, Fit::Adapt, PaintCloseButton);
  c.Add(paths::kPopupRow, {840, 140}, Fit::Adapt, PaintRow);
  struct ButtonColour {
    const char* path;
    Rgb top;
    Rgb bottom;
  };
  const ButtonColour buttons[] = {
      {paths::kButtonGreen, palette::kGreenTop, palette::kGreenBottom},
      {paths::kButtonBlue, palette::kBlueTop, palette::kBlueBottom},
      {paths::kButtonOrange, palette::kGoldTop, palette::kGoldBottom},
      {paths::kButtonRed, palette::kRedTop, palette::kRedBottom},
  };
  for (const auto& b : buttons) {
    // Captures b by value because the painter outlives the loop and the local buttons array. A
    // reference would dangle once this function returns.
    c.Add(b.path, {400, 140}, Fit::Adapt,
          [b](cairo_t* cr, double w, double h) { PillButton(cr, w, h, b.top, b.bottom); });
  }
  c.Add(paths::kWarningIcon, {90, 90}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    glyph::Warning(cr, w / 2, h / 2, std::min(w, h) * 0.9, palette::kAmber);
  });

  using G = std::function<void(cairo_t*, double, double, double)>;
  struct HeaderIcon {
    const char* path;
    Rgb top;
    Rgb bottom;
    G glyph;
  };
  const HeaderIcon icons[] = {
      {paths::kIconSettings, Hex(0x6C7A91), Hex(0x2E3747),
       [](cairo_t* cr, double x, double y, double s) { glyph::Gear(cr, x, y, s, kWhite); }},
      {paths::kIconNewGame, palette::kGreenTop, palette::kGreenBottom,
       [](cairo_t* cr, double x, double y, double s) { glyph::Plus(cr, x, y, s, kWhite); }},
      {paths::kIconStatistics, palette::kBlueTop, palette::kBlueBottom,
       [](cairo_t* cr, double x, double y, double s) { glyph::Chart(cr, x, y, s, kWhite); }},
      {paths::kIconGoals, palette::kRedTop, palette::kRedBottom,
       [](cairo_t* cr, double x, double y, double s) { glyph::Target(cr, x, y, s, kWhite); }},
      {paths::kIconLayout, palette::kPurpleTop, palette::kPurpleBottom,
       [](cairo_t* cr, double x, double y, double s) {
         // Drawn 10% larger than the size the other header glyphs receive, so 110 instead of 100
         // in a 200 x 200 box.
         glyph::CardRows(cr, x, y, s * 1.1, kWhite, 2);
       }},
      {paths::kIconAvatars, Hex(0x45C6D6), Hex(0x1A7F8C),
       [](cairo_t* cr, double x, double y, double s) { glyph::Person(cr, x, y, s, kWhite); }},
      {paths::kIconQuestion, palette::kGoldTop, palette::kGoldBottom,
       [](cairo_t* cr, double x, double y, double s) { glyph::Question(cr, x, y, s, kWhite); }},
      {paths::kIconLevel, palette::kPurpleTop, palette::kPurpleBottom,
       [](cairo_t* cr, double x, double y, double s) {
         glyph::Star(cr, x, y, s, palette::kGoldLight);
       }},
  };
  for (const auto& icon : icons) {
    // Copies the whole icon, glyph function included, for the same lifetime reason as the buttons.
    // The inner lambda may capture by reference because PaintHeaderIcon calls it at once.
    c.Add(icon.path, {200, 200}, Fit::Adapt, [icon](cairo_t* cr, double w, double h) {
      PaintHeaderIcon(cr, w, h, icon.top, icon.bottom,
                      [&](double x, double y, double s) { icon.glyph(cr, x, y, s); });
    });
  }
  c.Add(paths::kAvatarSelected, {210, 210}, Fit::Adapt, PaintAvatarSelected);

  c.Add("Images/EndTurn/PerfectIcon", {640, 200}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PaintWordArt(cr, w, h, "PERFECT!", palette::kGoldLight, palette::kGoldBottom, Hex(0x5A2C00));
  });
  c.Add("Images/EndTurn/ExcellentIcon", {640, 200}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) {
          PaintWordArt(cr, w, h, "EXCELLENT!", Hex(0xB8F5FF), Hex(0x3A9BFF), Hex(0x0C2A5C));
        });
  c.Add(paths::kTitleRibbon, {780, 180}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    Ribbon(cr, w, h, palette::kPurpleTop, palette::kPurpleBottom);
  });
  c.Add(paths::kTrophy, {110, 120}, Fit::Adapt, PaintTrophy);
  c.Add(paths::kEndNil, {110, 60}, Fit::Adapt, PaintNilMark);
  c.Add(paths::kEndNilFail, {64, 64}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // The white disc shows around the red one as a rim of s * 0.07, about 4.5 pixels at 64 x 64.
    Circle(cr, w / 2, h / 2, s * 0.45);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Circle(cr, w / 2, h / 2, s * 0.38);
    SetVertical(cr, h / 2 - s * 0.38, h / 2 + s * 0.38, palette::kRedTop, palette::kRedBottom);
    cairo_fill(cr);
    glyph::Cross(cr, w / 2, h / 2, s * 0.64, kWhite);
  });
  c.Add(paths::kLightBurst, {800, 800}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 0, std::min(w, h) * 0.3, palette::kGoldLight, 0.5);
    // The rays fade out at half the shorter side, so they end at the picture's edge instead of
    // being cut by it.
    Rays(cr, w / 2, h / 2, std::min(w, h) / 2, 16, palette::kGoldLight, 0.6);
  });
  c.Add(paths::kGoldSpades, {240, 240}, Fit::Adapt, PaintGoldSpade);
  c.Add(paths::kOliveCrown, {560, 300}, Fit::Adapt, PaintOliveCrown);
  c.Add(paths::kTrumpetLeft, {300, 200}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintTrumpet(cr, w, h, true); });
  c.Add(paths::kTrumpetRight, {300, 200}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintTrumpet(cr, w, h, false); });
}

}  // namespace art
