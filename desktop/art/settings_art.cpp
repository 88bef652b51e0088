#include <functional>
#include <string>

#include "desktop/art/canvas.h"
#include "desktop/art/card_back_art.h"
#include "desktop/art/card_face_art.h"
#include "desktop/art/glyphs.h"
#include "desktop/art/painters.h"
#include "desktop/art/palette.h"
#include "desktop/art/panels.h"
#include "desktop/art/suit_shapes.h"
#include "presentation/art_paths.h"

// Settings row icons, the table's top-bar controls and the pictures of the new-game and
// layout popups.
namespace art {

namespace {
constexpr double kTile = 120;
// This grey pair stands for the off state and is shared by the sound and vibration tiles and the
// small sound control.
constexpr Rgb kOffTop = Hex(0xA3ADBB);
constexpr Rgb kOffBottom = Hex(0x5E6877);
constexpr Rgb kTealTop = Hex(0x45D6C6);
constexpr Rgb kTealBottom = Hex(0x168C80);

// The table colours of the theme, as the felt shows them.
struct TableColour {
  // The tail of a catalogue path: "Green" ends up in "Images/BigSetting/Icons/BgGreen", so
  // changing a name changes the key the picture is found under.
  const char* name;
  Rgb rgb;
};
// PaintAllSwatches reads entries 0 to 3 by index, so the table needs at least four. A fifth would
// get its own swatch icon but would not show in the combined picture.
constexpr TableColour kTableColours[] = {{"Green", Hex(0x15730E)},
                                         {"Blue", Hex(0x1D599D)},
                                         {"Red", Hex(0x97283A)},
                                         {"Black", Hex(0x323644)}};

using GlyphFn = std::function<void(cairo_t*, double cx, double cy, double s)>;

// Runs the glyph painter twice, first for its shadow and then for the visible glyph, so a GlyphFn
// has to draw the same thing on each call. The tile is the largest centred square: an area of 200
// by 120 gives s = 120, moved 40 to the right.
void Tile(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, const GlyphFn& g) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  IconTile(cr, s, top, bottom);
  // A soft dark copy under the glyph lifts it off the tile.
  cairo_push_group(cr);
  // With s = 120 the shadow is centred at y = 63 and the glyph at 58.8, which leaves 4.2 units of
  // dark showing below it.
  g(cr, s / 2, s / 2 + s * 0.025, s * 0.62);
  // The popped group is a pattern this function owns and must destroy. Only its alpha matters to
  // cairo_mask, so a white glyph still casts a black shadow, and strokes that overlap inside the
  // glyph do not darken twice.
  cairo_pattern_t* shape = cairo_pop_group(cr);
  SetColor(cr, kBlack, 0.22);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);
  g(cr, s / 2, s / 2 - s * 0.01, s * 0.62);
  cairo_restore(cr);
}

// Fits a glyph painter that takes a colour as its last argument to GlyphFn by fixing that colour
// to white. Painters with a further flag or count do not match this signature and need a lambda of
// their own.
GlyphFn White(void (*f)(cairo_t*, double, double, double, Rgb)) {
  return [f](cairo_t* cr, double x, double y, double s) { f(cr, x, y, s, kWhite); };
}

// A small card, face or back, standing on a tile.
void CardTile(cairo_t* cr, double w, double h, Rgb top, Rgb bottom,
              const std::function<void(cairo_t*)>& card) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  IconTile(cr, s, top, bottom);
  // The card is 44% of the tile wide; one scale for both axes keeps the proportions of kCardBox.
  const double cw = s * 0.44;
  const double scale = cw / kCardBox.width;
  // Moving to the tile's centre, turning, then stepping back half a card makes the card tilt about
  // its own middle. In another order it would swing around a corner and drift off centre.
  cairo_translate(cr, s / 2, s / 2);
  cairo_rotate(cr, -0.12);
  cairo_translate(cr, -cw / 2, -kCardBox.height * scale / 2);
  // The shadow's measures are in tile units, so it has to come before the scale below, which would
  // resize its blur and offset as well.
  SoftShadowRoundedRect(cr, 0, 0, cw, kCardBox.height * scale, s * 0.04, s * 0.03, 0.4, s * 0.02);
  // From here the callback draws in kCardBox units, with the origin at the card's top-left corner.
  cairo_scale(cr, scale, scale);
  card(cr);
  cairo_restore(cr);
}

void PaintSwatch(cairo_t* cr, double w, double h, Rgb felt) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  // Both ends of the gradient come from the one felt colour, so a new table colour needs no second
  // value.
  IconTile(cr, s, Lighter(felt, 0.25), Darker(felt, 0.25));
  // SuitPath only adds the outline; the translucent white set next is what fills it, in place of
  // the suit's own colour.
  SuitPath(cr, Suit::Spades, s / 2, s / 2, s * 0.42);
  SetColor(cr, kWhite, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintAllSwatches(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  IconTile(cr, s, Hex(0xE8ECF1), Hex(0xB5BFCB));
  // The remainder picks the column and the quotient the row. For i = 3 and s = 120 the square
  // starts at (62.4, 60) and is 31.2 wide; steps of 36 leave gaps of 4.8.
  for (int i = 0; i < 4; ++i) {
    const double x = s * (0.22 + (i % 2) * 0.3);
    const double y = s * (0.2 + (i / 2) * 0.3);
    RoundedRect(cr, x, y, s * 0.26, s * 0.26, s * 0.06);
    SetColor(cr, kTableColours[i].rgb);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Centres a disc the way Tile centres its square, but draws the glyph once, with no shadow copy,
// and smaller: 0.52 of the side against 0.62.
void PaintRoundControl(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, const GlyphFn& g) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  RoundButton(cr, s, top, bottom);
  g(cr, s / 2, s / 2, s * 0.52);
  cairo_restore(cr);
}

// A preview of the hand layout: a strip of felt with small cards in one or two fanned lines.
void PaintLayoutPreview(cairo_t* cr, double w, double h, int rows) {
  // The 4-unit border straddles this outline, so an inset of 6 keeps its outer edge 4 units inside
  // the picture. The fill preserves the path for the stroke to reuse.
  RoundedRect(cr, 6, 6, w - 12, h - 12, 24);
  SetVertical(cr, 6, h - 6, Hex(0x1F8A52), Hex(0x0F5533));
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Card size follows the width alone: at 340 wide a card is 47.6 by about 66.6, whatever the
  // height.
  const double cw = w * 0.14;
  const double ch = cw * 1.4;
  const Suit suits[] = {Suit::Diamonds, Suit::Clubs, Suit::Hearts, Suit::Spades};
  const int perRow = rows == 1 ? 8 : 5;
  for (int r = 0; r < rows; ++r) {
    // At a height of 230 a single line sits at 126.5, two lines at 87.4 and 156.4.
    const double y = rows == 1 ? h * 0.55 : h * (0.38 + r * 0.3);
    for (int i = 0; i < perRow; ++i) {
      // The card's place in the fan, symmetric about zero: eight cards run from -0.4375 to 0.4375,
      // five from -0.4 to 0.4.
      const double t = (i - (perRow - 1) / 2.0) / perRow;
      cairo_save(cr);
      // Squaring t lowers both ends alike, which bends the line into an arch. In the 340 by 230
      // picture the outer cards of eight lie about 116 from the middle and 22 lower.
      cairo_translate(cr, w / 2 + t * w * (rows == 1 ? 0.78 : 0.6), y + t * t * h * 0.5);
      // The same t leans the left half to the left and the right half to the right, up to about
      // 12.5 degrees with eight cards.
      cairo_rotate(cr, t * 0.5);
      RoundedRect(cr, -cw / 2, -ch / 2, cw, ch, cw * 0.12);
      SetColor(cr, kWhite);
      cairo_fill_preserve(cr);
      SetColor(cr, palette::kCardEdge);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      // Later cards cover the right side of earlier ones, so the symbol sits in the upper left,
      // where it stays visible. Adding r starts the second line one suit further on, and the order
      // of suits alternates red and black.
      FillSuit(cr, suits[(i + r) % 4], -cw * 0.18, -ch * 0.22, cw * 0.34);
      cairo_restore(cr);
    }
  }
}

// A preview of the card order: four cards of one suit, rising or falling left to right.
void PaintOrderPreview(cairo_t* cr, double w, double h, bool highFirst) {
  RoundedRect(cr, 6, 6, w - 12, h - 12, 24);
  SetVertical(cr, 6, h - 6, Hex(0x1F8A52), Hex(0x0F5533));
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Four sample ranks for each order; both lists must match the loop's count of four.
  const char* low[] = {"2", "5", "9", "K"};
  const char* high[] = {"A", "J", "7", "3"};
  const double cw = w * 0.19;
  const double ch = cw * 1.4;
  for (int i = 0; i < 4; ++i) {
    // Centres fall at 0.2, 0.4, 0.6 and 0.8 of the width. A step of 0.2 is just over the card
    // width of 0.19, so the ranks stay uncovered.
    const double x = w * 0.2 + i * w * 0.2;
    cairo_save(cr);
    cairo_translate(cr, x, h * 0.52);
    // Subtracting 1.5, the middle of 0 to 3, gives tilts of -0.15, -0.05, 0.05 and 0.15 radians.
    cairo_rotate(cr, (i - 1.5) * 0.1);
    RoundedRect(cr, -cw / 2, -ch / 2, cw, ch, cw * 0.12);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kCardEdge);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The rank goes above the card's centre and the heart below it; maxWidth holds the text to 80%
    // of the card.
    CentredText(cr, highFirst ? high[i] : low[i], 0, -ch * 0.12, ch * 0.3,
                TextLook{.fill = palette::kSuitRed, .maxWidth = cw * 0.8});
    FillSuit(cr, Suit::Hearts, 0, ch * 0.24, ch * 0.26);
    cairo_restore(cr);
  }
}

// Three short bars: the small in-match menu, unlike the big settings' gear.
void MenuBars(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // Bars 0.13 high at steps of 0.24 leave gaps of 0.11, all as shares of s. The parameters match
  // what White accepts.
  const double barW = s * 0.62;
  const double barH = s * 0.13;
  for (int i = -1; i <= 1; ++i) {
    RoundedRect(cr, cx - barW / 2, cy + i * s * 0.24 - barH / 2, barW, barH, barH / 2);
    SetColor(cr, c);
    cairo_fill(cr);
  }
}

// A door frame with an arrow leaving it.
void LeaveDoor(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // Caps, joins and width stay set on the context after this returns; PaintRoundControl's restore
  // is what drops them.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, c);
  cairo_set_line_width(cr, s * 0.09);
  // The frame is left open on the right, from top end to bottom end, and must not be closed: the
  // arrow's shaft passes through that side.
  cairo_move_to(cr, cx + s * 0.05, cy - s * 0.38);
  cairo_line_to(cr, cx - s * 0.34, cy - s * 0.38);
  cairo_line_to(cr, cx - s * 0.34, cy + s * 0.38);
  cairo_line_to(cr, cx + s * 0.05, cy + s * 0.38);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - s * 0.12, cy);
  cairo_line_to(cr, cx + s * 0.4, cy);
  cairo_stroke(cr);
  // Both barbs meet at the shaft's end in a single stroke, so the round join gives a clean tip.
  cairo_move_to(cr, cx + s * 0.22, cy - s * 0.18);
  cairo_line_to(cr, cx + s * 0.4, cy);
  cairo_line_to(cr, cx + s * 0.22, cy + s * 0.18);
  cairo_stroke(cr);
}

// The name row's text field: a light rounded box.
void PaintNameField(cairo_t* cr, double w, double h) {
  // An inset of 2 holds the 3-unit border, half of which lies outside the path. The corner radius
  // follows the height: 28.8 at 96.
  RoundedRect(cr, 2, 2, w - 4, h - 4, h * 0.3);
  SetColor(cr, palette::kNavyDeep, 0.85);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Each branch fills the disc, keeps its path and leaves the rim's colour set for the stroke they
// share at the end. The rim reaches 0.44 of the side, so it is not clipped.
void PaintStepMark(cairo_t* cr, double w, double h, bool on) {
  const double s = std::min(w, h);
  Circle(cr, w / 2, h / 2, s * 0.4);
  if (on) {
    SetVertical(cr, h / 2 - s * 0.4, h / 2 + s * 0.4, palette::kGoldLight, palette::kGoldBottom);
    cairo_fill_preserve(cr);
    SetColor(cr, kWhite);
  } else {
    SetColor(cr, palette::kNavyDeep, 0.8);
    cairo_fill_preserve(cr);
    SetColor(cr, kWhite, 0.6);
  }
  cairo_set_line_width(cr, s * 0.08);
  cairo_stroke(cr);
}
}  // namespace

void AddSettingsArt(Catalogue& c) {
  const std::string icons = "Images/BigSetting/Icons/";
  // Capturing by reference is fine for this helper, which is used only inside this function. The
  // callback it registers copies its colours and glyph, so it does not depend on these locals.
  auto tile = [&](const std::string& path, Rgb top, Rgb bottom, GlyphFn g) {
    c.Add(path, {kTile, kTile}, Fit::Adapt,
          [top, bottom, g](cairo_t* cr, double w, double h) { Tile(cr, w, h, top, bottom, g); });
  };
  tile(
      icons + "SoundOn", palette::kBlueTop, palette::kBlueBottom,
      [](cairo_t* cr, double x, double y, double s) { glyph::Speaker(cr, x, y, s, kWhite, true); });
  tile(icons + "SoundOff", kOffTop, kOffBottom, [](cairo_t* cr, double x, double y, double s) {
    glyph::Speaker(cr, x, y, s, kWhite, false);
  });
  tile(icons + "VibrationOn", palette::kPurpleTop, palette::kPurpleBottom,
       [](cairo_t* cr, double x, double y, double s) { glyph::Phone(cr, x, y, s, kWhite, true); });
  tile(icons + "VibrationOff", kOffTop, kOffBottom,
       [](cairo_t* cr, double x, double y, double s) { glyph::Phone(cr, x, y, s, kWhite, false); });
  // The last argument alone tells the two turn arrows apart, and the sort bars below work the same
  // way.
  tile(icons + "ClockIcon", kTealTop, kTealBottom, [](cairo_t* cr, double x, double y, double s) {
    glyph::TurnArrow(cr, x, y, s, kWhite, true);
  });
  tile(icons + "AntiClockIcon", kTealTop, kTealBottom,
       [](cairo_t* cr, double x, double y, double s) {
         glyph::TurnArrow(cr, x, y, s, kWhite, false);
       });
  tile(icons + "HighFirst", palette::kGoldTop, palette::kGoldBottom,
       [](cairo_t* cr, double x, double y, double s) {
         glyph::SortBars(cr, x, y, s, kWhite, true);
       });
  tile(icons + "LowFirst", palette::kGoldTop, palette::kGoldBottom,
       [](cairo_t* cr, double x, double y, double s) {
         glyph::SortBars(cr, x, y, s, kWhite, false);
       });
  tile(icons + "SoloIcon", palette::kRedTop, palette::kRedBottom, White(glyph::Person));
  tile(icons + "PairsIcon", palette::kBlueTop, palette::kBlueBottom, White(glyph::Pair));
  // The factor 1.1 enlarges the card rows to about 0.68 of the tile; the last argument is the
  // number of lines.
  tile(icons + "SingleLine", palette::kGreenTop, palette::kGreenBottom,
       [](cairo_t* cr, double x, double y, double s) {
         glyph::CardRows(cr, x, y, s * 1.1, kWhite, 1);
       });
  tile(icons + "TwoLines", palette::kGreenTop, palette::kGreenBottom,
       [](cairo_t* cr, double x, double y, double s) {
         glyph::CardRows(cr, x, y, s * 1.1, kWhite, 2);
       });
  tile(paths::kSettingName, Hex(0x45C6D6), Hex(0x1A7F8C), White(glyph::Pencil));
  tile(paths::kSettingLength, palette::kRedTop, palette::kRedBottom, White(glyph::Flag));
  tile(paths::kSettingReset, Hex(0x6C7A91), Hex(0x2E3747), White(glyph::Reset));
  tile(paths::kSettingDifficulty, palette::kRedTop, palette::kRedBottom, White(glyph::Flame));
  tile(icons + "Privacy", Hex(0x6C7A91), Hex(0x2E3747), White(glyph::Lock));
  tile(icons + "ChooseAvatar", palette::kPurpleTop, palette::kPurpleBottom, White(glyph::Person));
  c.Add("Images/BigSetting/NameField", {520, 96}, Fit::Adapt, PaintNameField);
  for (bool on : {true, false}) {
    c.Add(icons + (on ? "TurnedOn" : "TurnedOff"), {150, 90}, Fit::Adapt,
          [on](cairo_t* cr, double w, double h) {
            // Fits a switch whose height is 0.56 of its width: 150 by 90 allows min(150, 160.7) =
            // 150, so here the width decides.
            const double s = std::min(w / 1.0, h / 0.56);
            glyph::Toggle(cr, w / 2, h / 2, s, palette::kSuccess, on);
          });
  }
  c.Add(icons + "Bg", {kTile, kTile}, Fit::Adapt, PaintAllSwatches);
  for (const auto& colour : kTableColours) {
    // Each swatch callback holds its own colour value instead of a reference to the loop variable.
    const Rgb rgb = colour.rgb;
    c.Add(icons + "Bg" + colour.name, {kTile, kTile}, Fit::Adapt,
          [rgb](cairo_t* cr, double w, double h) { PaintSwatch(cr, w, h, rgb); });
  }
  const std::pair<CardStyle, const char*> styles[] = {{CardStyle::New, "New"},
                                                      {CardStyle::Classic, "Classic"}};
  for (const auto& [style, name] : styles) {
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    const CardStyle st = style;
    c.Add(icons + name + "Card", {kTile, kTile}, Fit::Adapt, [st](cairo_t* cr, double w, double h) {
      CardTile(cr, w, h, Hex(0xE8ECF1), Hex(0xB5BFCB),
               [st](cairo_t* card) { PaintCardFace(card, st, Suit::Spades, 13); });
    });
  }
  const std::pair<BackColor, const char*> backs[] = {
      {BackColor::Blue, "Blue"}, {BackColor::Red, "Red"}, {BackColor::Black, "Black"}};
  for (const auto& [back, name] : backs) {
    const BackColor b = back;
    c.Add(icons + name + "Back", {kTile, kTile}, Fit::Adapt, [b](cairo_t* cr, double w, double h) {
      CardTile(cr, w, h, Hex(0xE8ECF1), Hex(0xB5BFCB),
               [b](cairo_t* card) { PaintCardBack(card, b); });
    });
  }

  for (bool on : {true, false}) {
    c.Add(
        on ? "Images/SmallSetting/SmallSettingSoundOn" : "Images/SmallSetting/SmallSettingSoundOff",
        {110, 110}, Fit::Adapt, [on](cairo_t* cr, double w, double h) {
          // One flag picks both disc colours and the speaker's form, so they cannot disagree.
          PaintRoundControl(cr, w, h, on ? palette::kBlueTop : kOffTop,
                            on ? palette::kBlueBottom : kOffBottom,
                            [on](cairo_t* g, double x, double y, double s) {
                              glyph::Speaker(g, x, y, s, kWhite, on);
                            });
        });
  }
  struct Control {
    const char* path;
    Rgb top;
    Rgb bottom;
    GlyphFn g;
  };
  const Control controls[] = {
      {paths::kNewGameButton, palette::kGreenTop, palette::kGreenBottom, White(glyph::Plus)},
      {paths::kSettingsButton, Hex(0x6C7A91), Hex(0x2E3747), White(glyph::Gear)},
      {paths::kStatisticsButton, palette::kBlueTop, palette::kBlueBottom, White(glyph::Chart)},
      {paths::kGoalsButton, palette::kRedTop, palette::kRedBottom, White(glyph::Target)},
      {paths::kInMatchSettingsButton, palette::kNavyLight, palette::kNavyDeep, White(MenuBars)},
      {"Images/SmallSetting/Leave", palette::kRedTop, palette::kRedBottom, White(LeaveDoor)},
  };
  for (const auto& ctl : controls) {
    // Copies the whole entry, glyph included, since the controls array ends with this function.
    c.Add(ctl.path, {120, 120}, Fit::Adapt, [ctl](cairo_t* cr, double w, double h) {
      PaintRoundControl(cr, w, h, ctl.top, ctl.bottom, ctl.g);
    });
  }

  tile(paths::kRelaxIcon, palette::kGreenTop, palette::kGreenBottom, White(glyph::Leaf));
  // Same colours and flame as the difficulty row's icon, so a change to one should be weighed for
  // both.
  tile(paths::kCompetitiveIcon, palette::kRedTop, palette::kRedBottom, White(glyph::Flame));
  tile(paths::kExpertIcon, palette::kPurpleTop, palette::kPurpleBottom, White(glyph::Crown));
  c.Add(paths::kLayoutSingle, {340, 230}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintLayoutPreview(cr, w, h, 1); });
  c.Add(paths::kLayoutTwo, {340, 230}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintLayoutPreview(cr, w, h, 2); });
  // False picks the rising row 2, 5, 9, K; true, below, the falling row A, J, 7, 3.
  c.Add(paths::kLayoutLow, {340, 230}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintOrderPreview(cr, w, h, false); });
  c.Add(paths::kLayoutHigh, {340, 230}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintOrderPreview(cr, w, h, true); });
  c.Add(paths::kStepMark, {56, 56}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintStepMark(cr, w, h, false); });
  c.Add(paths::kStepMarkOn, {56, 56}, Fit::Adapt,
        [](cairo_t* cr, double w, double h) { PaintStepMark(cr, w, h, true); });
}

}  // namespace art
