#include <algorithm>
#include <string>

#include "desktop/art/canvas.h"
#include "desktop/art/glyphs.h"
#include "desktop/art/painters.h"
#include "desktop/art/palette.h"
#include "desktop/art/panels.h"
#include "desktop/art/suit_shapes.h"
#include "presentation/art_paths.h"

namespace art {

namespace {
// Length of a bubble's tail beyond its body.
constexpr double kTail = 26;

enum class TailSide { Down, Up, Left, Right };

// A bid bubble: a glossy rounded body in the seat colour with a white rim and a tail
// pointing at the seat; the scene writes the bid over its middle.
void PaintBubble(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, TailSide side) {
  // The margins are 6 at the sides, 4 above and 8 below, and the tail's side gives up kTail more.
  // Down and Right only shrink the body, while Up and Left must also move its origin. At 150 by
  // 150 with Down, the body is 138 by 112 at (6, 4).
  double bx = 6;
  double by = 4;
  double bw = w - 12;
  double bh = h - 12;
  switch (side) {
    case TailSide::Down:
      bh -= kTail;
      break;
    case TailSide::Up:
      by += kTail;
      bh -= kTail;
      break;
    case TailSide::Left:
      bx += kTail;
      bw -= kTail;
      break;
    case TailSide::Right:
      bw -= kTail;
      break;
  }
  const double r = std::min(bw, bh) * 0.38;
  const double cx = bx + bw / 2;
  const double cy = by + bh / 2;
  // The base sits 8 inside the body, so the two still overlap in the layer shrunk by 3. Growing
  // widens the base and pushes the tip outwards, but the base line stays put.
  auto tail = [&](double grow) {
    switch (side) {
      case TailSide::Down:
        Polygon(cr, {cx - 20 - grow, by + bh - 8, cx + 20 + grow, by + bh - 8, cx,
                     by + bh + kTail - 2 + grow});
        break;
      case TailSide::Up:
        Polygon(cr, {cx - 20 - grow, by + 8, cx + 20 + grow, by + 8, cx, by - kTail + 2 - grow});
        break;
      case TailSide::Left:
        Polygon(cr,
                {bx + 8, cy - 18 - grow, bx + 8, cy + 18 + grow, bx - kTail + 2 - grow, cy + 6});
        break;
      case TailSide::Right:
        Polygon(cr, {bx + bw - 8, cy - 18 - grow, bx + bw - 8, cy + 18 + grow,
                     bx + bw + kTail - 2 + grow, cy + 6});
        break;
    }
  };
  // Shadow, rim and body each fill the rounded body and the tail as one layer, so the tail
  // joins the body without a seam whichever way its outline winds.
  auto layer = [&](double grow, double dy, double alpha, auto setSource) {
    // Both fills are opaque inside the group and alpha is applied once at the paint, so their
    // overlap isn't darker in the 0.28 shadow. The push saves the cairo state and the pop restores
    // it, which also undoes the shift by dy.
    cairo_push_group(cr);
    cairo_translate(cr, 0, dy);
    setSource();
    RoundedRect(cr, bx - grow, by - grow, bw + 2 * grow, bh + 2 * grow, r + grow);
    cairo_fill(cr);
    tail(grow * 1.5);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  };
  // Each layer covers the middle of the one before. The rim grows by 2 and the body shrinks by 3,
  // leaving a white band 5 wide.
  layer(2, 4, 0.28, [&] { SetColor(cr, kBlack); });
  layer(2, 0, 1, [&] { SetColor(cr, kWhite); });
  layer(-3, 0, 1, [&] { SetVertical(cr, by, by + bh, top, bottom); });
  // The clip repeats the body layer's outline, inset by 3, so the gloss can't spill onto the white
  // rim.
  cairo_save(cr);
  RoundedRect(cr, bx + 3, by + 3, bw - 6, bh - 6, r - 3);
  cairo_clip(cr);
  RoundedRect(cr, bx + r * 0.3, by + 6, bw - r * 0.6, bh * 0.42, r * 0.7);
  SetLinear(cr, 0, by, 0, by + bh * 0.5, {{0, kWhite, 0.38}, {1, kWhite, 0.04}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintBidButton(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  // The shorter side sets the radius, so the 140 by 140 and 300 by 140 buttons share a corner of
  // 36.4. The 12 left below the panel holds the shadow's spread of 8 plus its drop of 3.2.
  const double r = std::min(w, h) * 0.26;
  PanelLook look{top, bottom, kWhite, 4, 9, 0.32, 8};
  GlossyPanel(cr, 8, 4, w - 16, h - 16, r, look);
}

void PaintBidPopup(cairo_t* cr, double w, double h) {
  FrameLook look = NavyFrame();
  look.headerHeight = 160;
  PopupFrame(cr, 20, 60, w - 40, h - 90, look);
}

void PaintBidTopIcon(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double cy = h / 2;
  Medallion(cr, cx, cy, s * 0.44, Hex(0x3E7BD8), palette::kNavyDeep, palette::kGold);
  // A small fan of three cards with a spade on the front one.
  for (int i = -1; i <= 1; ++i) {
    // Each card turns about a point just below its bottom edge, so the tops fan out while the
    // bottoms stay close. Without the save and restore, the shifts and turns would add up from
    // card to card.
    cairo_save(cr);
    cairo_translate(cr, cx + i * s * 0.06, cy + s * 0.12);
    cairo_rotate(cr, i * 0.35);
    RoundedRect(cr, -s * 0.13, -s * 0.38, s * 0.26, s * 0.36, s * 0.035);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kCardEdge);
    cairo_set_line_width(cr, s * 0.01);
    cairo_stroke(cr);
    if (i == 1)
      FillSuit(cr, Suit::Spades, 0, -s * 0.2, s * 0.16);
    if (i == 0)
      FillSuit(cr, Suit::Hearts, 0, -s * 0.2, s * 0.14);
    cairo_restore(cr);
  }
}

void PaintHint(cairo_t* cr, double w, double h, bool on) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  if (on) {
    RoundButton(cr, s, palette::kGoldTop, palette::kGoldBottom);
    glyph::Bulb(cr, s / 2, s / 2, s * 0.56, kWhite, true);
  } else {
    RoundButton(cr, s, palette::kGrayTop, palette::kGrayBottom);
    glyph::Bulb(cr, s / 2, s / 2, s * 0.56, Hex(0xE8ECF1), false);
  }
  cairo_restore(cr);
}

void PaintWarningPlate(cairo_t* cr, double w, double h) {
  // Half the height as radius makes both ends semicircles. The stroke reaches 1.5 past the path,
  // within the inset of 4.
  RoundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
  SetColor(cr, Hex(0x5A1620), 0.75);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kFailure, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  glyph::Warning(cr, h * 0.6, h / 2, h * 0.6, palette::kAmber);
}

void PaintPointIndicator(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
  SetVertical(cr, 3, h - 3, Hex(0x22324D), Hex(0x0C1526), 0.88);
  // The path must survive the fill, because the stroke below draws the rim along it.
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.35);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void PaintDot(cairo_t* cr, double w, double h) {
  // White so the scene's tint gives the state colour; a darker rim keeps it round on felt.
  const double s = std::min(w, h);
  Circle(cr, w / 2, h / 2, s * 0.46);
  SetColor(cr, Hex(0xD0D0D0));
  cairo_fill(cr);
  Circle(cr, w / 2, h / 2, s * 0.38);
  // The gradient starts up and left of the disc's centre. Parts of the disc beyond its radius of s
  // * 0.42 keep the last colour, since cairo pads gradients by default.
  SetRadial(cr, w / 2 - s * 0.1, h / 2 - s * 0.12, 0, s * 0.42, {{0, kWhite}, {1, Hex(0xECECEC)}});
  cairo_fill(cr);
}

// The share of the Nil marker the word takes, and the word's capitals against its height.
constexpr double kNilWordShare = 0.46;
constexpr double kNilCapShare = 0.46;

// At 220 by 64 the divider stands at x = 101.2 and the word is centred at 50.6 + 10.24 = 60.84. No
// maxWidth is given, so a larger kNilCapShare isn't squeezed to stay clear of the divider.
void PaintNilMarker(cairo_t* cr, double w, double h) {
  // A dark pill with "NIL" in large gold letters on its left; the value text ("+50") sits
  // in the right part, so nothing is drawn under it.
  RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
  SetVertical(cr, 3, h - 3, Hex(0x22324D), Hex(0x0C1526), 0.94);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kGold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The divider between the word and the value.
  cairo_move_to(cr, w * kNilWordShare, h * 0.22);
  cairo_line_to(cr, w * kNilWordShare, h * 0.78);
  SetColor(cr, palette::kGold, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Centred in its part, nudged off the pill's rounded end.
  CentredText(cr, "NIL", w * kNilWordShare / 2 + h * 0.16, h / 2, h * kNilCapShare,
              TextLook{.fill = palette::kGoldLight});
}
}  // namespace

void AddBiddingArt(Catalogue& c) {
  // One row per bubble image. The sizes allow for the tail's direction: 150 by 150 with a vertical
  // tail and 176 by 124 with a sideways one both leave a body of 138 by 112.
  struct Bubble {
    const char* path;
    Rgb top;
    Rgb bottom;
    TailSide side;
    Size size;
  };
  const Bubble bubbles[] = {
      {"Images/Bidding/BidBlue",
       palette::kBlueTop,
       palette::kBlueBottom,
       TailSide::Down,
       {150, 150}},
      {"Images/Bidding/BidRedLeft",
       palette::kRedTop,
       palette::kRedBottom,
       TailSide::Left,
       {176, 124}},
      {"Images/Bidding/BidRedRight",
       palette::kRedTop,
       palette::kRedBottom,
       TailSide::Right,
       {176, 124}},
      {"Images/Bidding/BidPurple",
       palette::kPurpleTop,
       palette::kPurpleBottom,
       TailSide::Up,
       {150, 150}},
      {"Images/Bidding/BidGold",
       palette::kGoldTop,
       palette::kGoldBottom,
       TailSide::Left,
       {176, 124}},
  };
  for (const Bubble& b : bubbles) {
    // Captured by value, because the array b refers to is gone once this function returns.
    c.Add(b.path, b.size, Fit::Adapt,
          [b](cairo_t* cr, double w, double h) { PaintBubble(cr, w, h, b.top, b.bottom, b.side); });
  }
  c.Add("Images/Bidding/GreenBigButton", {300, 140}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) {
          PaintBidButton(cr, w, h, palette::kGreenTop, palette::kGreenBottom);
        });
  c.Add("Images/Bidding/GraySmallButton", {140, 140}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) {
          PaintBidButton(cr, w, h, palette::kGrayTop, palette::kGrayBottom);
        });
  c.Add("Images/Bidding/GrayBigButton", {300, 140}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) {
          PaintBidButton(cr, w, h, palette::kGrayTop, palette::kGrayBottom);
        });
  c.Add("Images/Bidding/GreenSmallButton", {140, 140}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) {
          PaintBidButton(cr, w, h, palette::kGreenTop, palette::kGreenBottom);
        });
  c.Add(paths::kBidPopup, {980, 1060}, Fit::Adapt, PaintBidPopup);
  c.Add(paths::kBidTopIcon, {220, 220}, Fit::Adapt, PaintBidTopIcon);
  c.Add(paths::kBidConfirm, {460, 150}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PillButton(cr, w, h, palette::kGreenTop, palette::kGreenBottom);
  });
  c.Add(paths::kHintOn, {120, 120}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintHint(cr, w, h, true); });
  c.Add(paths::kHintOff, {120, 120}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintHint(cr, w, h, false); });
  c.Add(paths::kBidWarning, {820, 90}, Fit::Adapt, PaintWarningPlate);
  c.Add(paths::kPointIndicator, {150, 64}, Fit::Adapt, PaintPointIndicator);
  c.Add(paths::kSuccessMark, {72, 72}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // The smaller green disc leaves a white ring of s * 0.07, about 5 at size 72.
    Circle(cr, w / 2, h / 2, s * 0.46);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Circle(cr, w / 2, h / 2, s * 0.39);
    SetVertical(cr, h / 2 - s * 0.39, h / 2 + s * 0.39, palette::kGreenTop, palette::kGreenBottom);
    cairo_fill(cr);
    glyph::Check(cr, w / 2, h / 2 + s * 0.02, s * 0.64, kWhite);
  });
  c.Add(paths::kTrickDot, {32, 32}, Fit::Adapt, PaintDot);
  c.Add(paths::kNilMarker, {220, 64}, Fit::Adapt, PaintNilMarker);
  c.Add(paths::kNilFail, {84, 84}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    // Drawn first, so the white disc hides its middle. At s = 84 the shadow reaches 41.16 below
    // the centre, past the disc's 36.96, but only 36.12 above, so none shows at the top.
    SoftShadowCircle(cr, w / 2, h / 2, s * 0.4, s * 0.06, 0.35, s * 0.03);
    Circle(cr, w / 2, h / 2, s * 0.44);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Circle(cr, w / 2, h / 2, s * 0.37);
    SetVertical(cr, h / 2 - s * 0.37, h / 2 + s * 0.37, palette::kRedTop, palette::kRedBottom);
    cairo_fill(cr);
    glyph::Cross(cr, w / 2, h / 2, s * 0.66, kWhite);
  });
}

}  // namespace art
