#include <cmath>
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
// The felt is painted light and neutral: the theme multiplies it by the table colour.
constexpr Rgb kFeltLight = Hex(0xF2F2F2);
constexpr Rgb kFeltEdge = Hex(0x9C9C9C);
// Side of the repeating grain tile, in pixels, and the design units one grain pixel covers.
constexpr int kGrainTile = 128;
constexpr double kGrainUnit = 2.0;

// How much of the score box is its coloured rim, and how dark its field is (a share of
// black mixed into the box's colour): dark enough for a 4.5:1 contrast under every text.
constexpr double kScoreBoxRim = 0.055;
constexpr double kScoreFieldTopShade = 0.80;
constexpr double kScoreFieldBottomShade = 0.86;

struct SeatColours {
  const char* name;
  Rgb top;
  Rgb bottom;
};
constexpr SeatColours kSeats[] = {{"Blue", palette::kBlueTop, palette::kBlueBottom},
                                  {"Red", palette::kRedTop, palette::kRedBottom},
                                  {"Purple", palette::kPurpleTop, palette::kPurpleBottom},
                                  {"Gold", palette::kGoldTop, palette::kGoldBottom}};

// A tile of fine grey grain, light and dark specks around a middle grey, used as a repeating
// overlay so the felt looks woven without a pixel-by-pixel loop over the whole table.
cairo_surface_t* GrainTile() {
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kGrainTile, kGrainTile);
  cairo_surface_flush(tile);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  for (int y = 0; y < kGrainTile; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kGrainTile; ++x) {
      const double n = Noise01(static_cast<std::uint32_t>(y * kGrainTile + x) * 2654435761U);
      const bool light = n > 0.5;
      const auto a = static_cast<std::uint32_t>(std::abs(n - 0.5) * 2 * 34);
      const std::uint32_t c = light ? a : 0;  // premultiplied white or black
      row[x] = (a << 24) | (c << 16) | (c << 8) | c;
    }
  }
  cairo_surface_mark_dirty(tile);
  return tile;
}

void PaintFelt(cairo_t* cr, double w, double h) {
  SetRadial(cr, w / 2, h * 0.46, 0, std::hypot(w, h) * 0.6,
            {{0, kWhite}, {0.45, kFeltLight}, {1, kFeltEdge}});
  cairo_paint(cr);
  cairo_surface_t* tile = GrainTile();
  cairo_pattern_t* grain = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(grain, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, 1 / kGrainUnit, 1 / kGrainUnit);
  cairo_pattern_set_matrix(grain, &m);
  cairo_set_source(cr, grain);
  cairo_paint(cr);
  cairo_pattern_destroy(grain);
  cairo_surface_destroy(tile);
  // The playing area: a faint ring and spade in the middle of the table.
  const double cx = w / 2;
  const double cy = h / 2;
  Circle(cr, cx, cy, 300);
  SetColor(cr, kWhite, 0.10);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  Circle(cr, cx, cy, 282);
  SetColor(cr, kBlack, 0.05);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  SuitPath(cr, Suit::Spades, cx, cy, 150);
  SetColor(cr, kBlack, 0.045);
  cairo_fill(cr);
  // A soft rail along the edges.
  RoundedRect(cr, 24, 24, w - 48, h - 48, 60);
  SetColor(cr, kWhite, 0.08);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void PaintTurnIndicator(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) * 0.4;
  Glow(cr, cx, cy, r, std::min(w, h) * 0.1, palette::kGoldLight, 0.55);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  Circle(cr, cx, cy, r - 10);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  Circle(cr, cx, cy, r);
  SetLinear(cr, cx, cy - r, cx, cy + r,
            {{0, palette::kGoldLight}, {0.5, palette::kGold}, {1, palette::kGoldDark}});
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r - 4);
  SetColor(cr, kWhite, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PaintRipple(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) * 0.42;
  Circle(cr, cx, cy, r);
  SetRadial(cr, cx, cy, r * 0.7, r, {{0, kWhite, 0}, {0.8, kWhite, 0.45}, {1, kWhite, 0.9}});
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  SetColor(cr, palette::kGoldLight, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void PaintThrowSpot(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 6, 6, w - 12, h - 12, 16);
  SetColor(cr, kBlack, 0.12);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.28);
  cairo_set_line_width(cr, 4);
  const double dash[] = {16, 10};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void PaintBar(cairo_t* cr, double w, double h, bool top) {
  cairo_rectangle(cr, 0, 0, w, h);
  SetVertical(cr, 0, h, top ? palette::kNavy : palette::kNavyDeep,
              top ? palette::kNavyDeep : palette::kNavy, 0.92);
  cairo_fill(cr);
  const double y = top ? h - 5 : 0;
  cairo_rectangle(cr, 0, y, w, 5);
  SetLinear(cr, 0, 0, w, 0,
            {{0, palette::kGoldDark}, {0.5, palette::kGoldLight}, {1, palette::kGoldDark}});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, top ? 0 : 5, w, h * 0.35);
  SetColor(cr, kWhite, 0.05);
  cairo_fill(cr);
}

// A seat's panel: a glossy frame in the seat colour with a dark well the avatar sits in.
void PaintSeatPanel(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  const double r = std::min(w, h) * 0.2;
  PanelLook look{top, bottom, kWhite, 6, 8, 0.3, 12};
  GlossyPanel(cr, 12, 8, w - 24, h - 24, r, look);
  // The well holds the avatar in the upper part of the frame, the seat's name below it
  // (the table puts a 130-unit avatar 12 units above the centre of a 210-unit panel).
  const double cx = w / 2;
  const double cy = h * (0.5 - 12.0 / 210);
  const double well = h * 67.0 / 210;
  Circle(cr, cx, cy, well);
  SetRadial(cr, cx, cy - well * 0.3, 0, well, {{0, Darker(bottom, 0.3)}, {1, Darker(bottom, 0.6)}});
  cairo_fill(cr);
  Circle(cr, cx, cy, well);
  SetColor(cr, kWhite, 0.65);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void PaintAvatarRing(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) / 2 - 8;
  Circle(cr, cx, cy, r);
  SetLinear(cr, cx, cy - r, cx, cy + r,
            {{0, palette::kGoldLight}, {0.5, palette::kGold}, {1, palette::kGoldDark}});
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
}

void PaintTrickBox(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 3, 3, w - 6, h - 6, h * 0.3);
  SetColor(cr, palette::kNavyDeep, 0.55);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.25);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Two small card backs fanned at the left, the box's sign.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, h * 0.45 + i * h * 0.16, h / 2);
    cairo_rotate(cr, -0.25 + i * 0.3);
    RoundedRect(cr, -h * 0.18, -h * 0.26, h * 0.36, h * 0.52, h * 0.06);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kBlueBottom);
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void PaintScoreboard(cairo_t* cr, double w, double h) {
  PanelLook look{palette::kNavyLight, palette::kNavyDeep, palette::kGold, 6, 0, 0.14, 14};
  GlossyPanel(cr, 14, 8, w - 28, h - 26, 34, look);
  // The divider between the two team boxes.
  cairo_move_to(cr, w / 2, 30);
  cairo_line_to(cr, w / 2, h - 40);
  SetColor(cr, palette::kGold, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A score box: the team's (or seat's) colour as a glossy rim around a field dark enough
// that every score text colour (white, the red of a negative total, the gold of a bid, the
// green of a bid reached) reads on it at a contrast of 4.5:1 or more. The field keeps a
// deep shade of the box's colour, so the two teams still tell apart at a glance.
void PaintScoreBox(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  const double r = std::min(w, h) * 0.2;
  PanelLook look{top, bottom, kWhite, 4, 0, 0.3, 8};
  GlossyPanel(cr, 8, 5, w - 16, h - 16, r, look);
  const double rim = std::min(w, h) * kScoreBoxRim;
  RoundedRect(cr, 8 + rim, 5 + rim, w - 16 - 2 * rim, h - 16 - 2 * rim, r * 0.6);
  SetVertical(cr, 5 + rim, h - 11 - rim, Darker(bottom, kScoreFieldTopShade),
              Darker(bottom, kScoreFieldBottomShade));
  cairo_fill(cr);
}

void PaintTickDisc(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double cy = h / 2;
  SoftShadowCircle(cr, cx, cy, s * 0.4, s * 0.06, 0.35, s * 0.03);
  Circle(cr, cx, cy, s * 0.42);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  Circle(cr, cx, cy, s * 0.36);
  SetVertical(cr, cy - s * 0.36, cy + s * 0.36, palette::kGreenTop, palette::kGreenBottom);
  cairo_fill(cr);
  glyph::Check(cr, cx, cy + s * 0.02, s * 0.62, kWhite);
}

void PaintCrossDisc(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2;
  const double cy = h / 2;
  SoftShadowCircle(cr, cx, cy, s * 0.4, s * 0.06, 0.35, s * 0.03);
  Circle(cr, cx, cy, s * 0.42);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  Circle(cr, cx, cy, s * 0.36);
  SetVertical(cr, cy - s * 0.36, cy + s * 0.36, palette::kRedTop, palette::kRedBottom);
  cairo_fill(cr);
  glyph::Cross(cr, cx, cy, s * 0.62, kWhite);
}

void PaintStarIcon(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_new_path(cr);
  StarPath(cr, w / 2, h / 2 + s * 0.04, s * 0.46, s * 0.22, 5);
  SetColor(cr, palette::kGoldDark);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.08);
  cairo_stroke_preserve(cr);
  SetVertical(cr, h / 2 - s * 0.46, h / 2 + s * 0.4, palette::kGoldLight, palette::kGold);
  cairo_fill(cr);
  StarPath(cr, w / 2, h / 2 + s * 0.02, s * 0.28, s * 0.13, 5);
  SetColor(cr, kWhite, 0.35);
  cairo_fill(cr);
}

void PaintProgressBg(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 0, 0, w, h, h / 2);
  SetColor(cr, palette::kNavyDeep, 0.9);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.25);
  cairo_set_line_width(cr, std::max(1.5, h * 0.06));
  cairo_stroke(cr);
  RoundedRect(cr, h * 0.12, h * 0.12, w - h * 0.24, h * 0.4, h * 0.2);
  SetColor(cr, kBlack, 0.25);
  cairo_fill(cr);
}

void PaintProgressFill(cairo_t* cr, double w, double h) {
  const double inset = h * 0.14;
  RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
  SetVertical(cr, inset, h - inset, palette::kGreenTop, palette::kGreenBottom);
  cairo_fill(cr);
  RoundedRect(cr, inset + h * 0.1, inset + h * 0.06, w - 2 * inset - h * 0.2, h * 0.26, h * 0.13);
  SetColor(cr, kWhite, 0.4);
  cairo_fill(cr);
}

void PaintNotification(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Circle(cr, w / 2, h / 2, s * 0.46);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  Circle(cr, w / 2, h / 2, s * 0.38);
  SetVertical(cr, h / 2 - s * 0.38, h / 2 + s * 0.38, palette::kRedTop, palette::kRedBottom);
  cairo_fill(cr);
  CentredText(cr, "!", w / 2, h / 2, s * 0.42, TextLook{});
}

void PaintCoin(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  Medallion(cr, w / 2, h / 2, s * 0.44, palette::kGoldLight, palette::kGold, palette::kGoldDark);
  SuitPath(cr, Suit::Spades, w / 2, h / 2, s * 0.4);
  SetColor(cr, palette::kGoldDark);
  cairo_fill(cr);
}
}  // namespace

void AddTableArt(Catalogue& c) {
  // Adapt, not stretched: a felt grown to a wide or tall window keeps its grain and its
  // round ring in the middle, with more cloth around them.
  c.Add(paths::kFelt, {1080, 1920}, Fit::Adapt, PaintFelt);
  c.Add(paths::kTurnIndicator, {260, 260}, Fit::Adapt, PaintTurnIndicator);
  c.Add(paths::kTurnRipple, {260, 260}, Fit::Adapt, PaintRipple);
  c.Add(paths::kThrowSpot, {190, 262}, Fit::Stretch, PaintThrowSpot);
  // The bars grow sideways and out to their screen edge with a window's shape; their gold
  // edge keeps its width.
  c.Add(paths::kBannerCover, {1080, 180}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintBar(cr, w, h, false); });
  c.Add(paths::kTopBar, {1080, 220}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintBar(cr, w, h, true); });

  c.AddFlat(paths::kWhite, {16, 16}, {kWhite.r, kWhite.g, kWhite.b, 1});
  constexpr Rgb kDimColour = Hex(0x050A14);
  c.AddFlat(paths::kDim, {16, 16}, {kDimColour.r, kDimColour.g, kDimColour.b, 0.72});
  c.Add(paths::kTick, {80, 80}, Fit::Adapt, PaintTickDisc);
  c.Add(paths::kCross, {80, 80}, Fit::Adapt, PaintCrossDisc);
  c.Add(paths::kStar, {100, 100}, Fit::Adapt, PaintStarIcon);
  c.Add(paths::kProgressBg, {520, 46}, Fit::Adapt, PaintProgressBg);
  c.Add(paths::kProgressFill, {520, 46}, Fit::Adapt, PaintProgressFill);
  c.Add(paths::kNotification, {56, 56}, Fit::Adapt, PaintNotification);
  c.Add(paths::kCoin, {90, 90}, Fit::Adapt, PaintCoin);
  // The keyboard focus: a bright rounded ring around the focused control, stretched to it.
  c.Add("Images/Common/FocusRing", {200, 200}, Fit::Stretch, [](cairo_t* cr, double w, double h) {
    const double line = std::min(w, h) * 0.05;
    RoundedRect(cr, line, line, w - 2 * line, h - 2 * line, std::min(w, h) * 0.18);
    SetColor(cr, Hex(0xFFD34D));
    cairo_set_line_width(cr, line * 1.6);
    cairo_stroke(cr);
  });

  for (const auto& seat : kSeats) {
    c.Add(std::string("Images/PlayerBoard/") + seat.name + "Container", {250, 262}, Fit::Adapt,
          [seat](cairo_t* cr, double w, double h) {
            PaintSeatPanel(cr, w, h, seat.top, seat.bottom);
          });
  }
  c.Add(paths::kAvatarRing, {220, 220}, Fit::Adapt, PaintAvatarRing);
  c.Add(paths::kTrickBox, {170, 80}, Fit::Adapt, PaintTrickBox);

  c.Add(paths::kScoreboard, {820, 200}, Fit::Adapt, PaintScoreboard);
  c.Add(paths::kScoreTeamA, {370, 150}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PaintScoreBox(cr, w, h, palette::kBlueTop, palette::kBlueBottom);
  });
  c.Add(paths::kScoreTeamB, {370, 150}, Fit::Adapt, [](cairo_t* cr, double w, double h) {
    PaintScoreBox(cr, w, h, palette::kRedTop, palette::kRedBottom);
  });
  const char* soloPaths[] = {paths::kScoreSoloBlue, paths::kScoreSoloRed, paths::kScoreSoloPurple,
                             paths::kScoreSoloGold};
  for (int i = 0; i < 4; ++i) {
    const SeatColours seat = kSeats[i];
    c.Add(soloPaths[i], {190, 140}, Fit::Adapt, [seat](cairo_t* cr, double w, double h) {
      PaintScoreBox(cr, w, h, seat.top, seat.bottom);
    });
  }
  c.Add(paths::kScoreTick, {64, 64}, Fit::Adapt, PaintTickDisc);
}

}  // namespace art
