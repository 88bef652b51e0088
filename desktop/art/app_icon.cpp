#include "desktop/art/app_icon.h"

#include <algorithm>

#include "desktop/art/canvas.h"
#include "desktop/art/card_back_art.h"
#include "desktop/art/card_face_art.h"
#include "desktop/art/palette.h"
#include "desktop/art/suit_shapes.h"

namespace art {

namespace {
// The icon is drawn in a 512 unit box and scaled to the size asked for.
constexpr double kBox = 512;
constexpr double kMaxSidePx = 8192;
constexpr double kDegrees = 3.14159265358979323846 / 180;

// The tile leaves a margin for its shadow, as the desktop icon themes do.
constexpr double kTileInset = 26;
constexpr double kTileCorner = 96;
constexpr double kRimWidth = 14;

// Cards are painted in the game's card box and scaled up onto the tile.
constexpr double kCardCorner = 12;
struct CardPlace {
  double cx;
  double cy;
  double degrees;
  double scale;
};
// The fan: the back leans left behind the spade card.
constexpr CardPlace kFanBack{200, 268, -15, 1.5};
constexpr CardPlace kFanFace{304, 256, 9, 1.5};
// Alone at small sizes: upright and larger, so a 16 px icon still reads as a card.
constexpr CardPlace kLoneFace{kBox / 2, kBox / 2, 0, 1.75};

void Tile(cairo_t* cr) {
  const double x = kTileInset;
  const double side = kBox - 2 * kTileInset;
  SoftShadowRoundedRect(cr, x, x, side, side, kTileCorner, 16, 0.35, 8);
  RoundedRect(cr, x, x, side, side, kTileCorner);
  SetVertical(cr, x, x + side, palette::kGoldLight, palette::kGoldDark);
  cairo_fill(cr);
  const double inner = side - 2 * kRimWidth;
  RoundedRect(cr, x + kRimWidth, x + kRimWidth, inner, inner, kTileCorner - kRimWidth);
  SetRadial(cr, kBox / 2, kBox * 0.42, 0, inner * 0.75,
            {{0, Lighter(palette::kFeltGreen, 0.12)},
             {0.65, palette::kFeltGreen},
             {1, palette::kFeltDeep}});
  cairo_fill(cr);
}

// Moves the origin to the card's top left corner where `place` puts the game's card box.
void PlaceCard(cairo_t* cr, const CardPlace& place) {
  cairo_translate(cr, place.cx, place.cy);
  cairo_rotate(cr, place.degrees * kDegrees);
  cairo_scale(cr, place.scale, place.scale);
  cairo_translate(cr, -kCardBox.width / 2, -kCardBox.height / 2);
}

void CardShadow(cairo_t* cr) {
  SoftShadowRoundedRect(cr, 0, 0, kCardBox.width, kCardBox.height, kCardCorner, 9, 0.45, 4);
}

// The icon's own face: no index letters, which would be unreadable at menu sizes; one
// large spade instead, in a gold ring where there are pixels enough for one.
void SpadeCard(cairo_t* cr, bool detailed) {
  const double w = kCardBox.width;
  const double h = kCardBox.height;
  CardShadow(cr);
  RoundedRect(cr, 0, 0, w, h, kCardCorner);
  SetVertical(cr, 0, h, palette::kCardWhite, palette::kCardShade);
  cairo_fill_preserve(cr);
  // A heavier edge where the card is only a few pixels wide.
  cairo_set_line_width(cr, detailed ? 2 : 6);
  SetColor(cr, palette::kCardEdge);
  cairo_stroke(cr);

  if (!detailed) {
    FillSuit(cr, Suit::Spades, w / 2, h / 2, w * 0.74);
    return;
  }
  Circle(cr, w / 2, h / 2, w * 0.42);
  cairo_set_line_width(cr, w * 0.035);
  SetColor(cr, palette::kGold);
  cairo_stroke(cr);
  FillSuit(cr, Suit::Spades, w / 2, h / 2, w * 0.58);
}

void BackCard(cairo_t* cr) {
  CardShadow(cr);
  cairo_save(cr);
  RoundedRect(cr, 0, 0, kCardBox.width, kCardBox.height, kCardCorner);
  cairo_clip(cr);
  PaintCardBack(cr, BackColor::Blue);
  cairo_restore(cr);
}

}  // namespace

void PaintAppIcon(cairo_t* cr, double side, bool detailed) {
  cairo_save(cr);
  cairo_scale(cr, side / kBox, side / kBox);
  Tile(cr);
  if (detailed) {
    cairo_save(cr);
    PlaceCard(cr, kFanBack);
    BackCard(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  PlaceCard(cr, detailed ? kFanFace : kLoneFace);
  SpadeCard(cr, detailed);
  cairo_restore(cr);
  cairo_restore(cr);
}

Surface AppIconImage(int sidePx) {
  const int side = static_cast<int>(std::clamp<double>(sidePx, 1, kMaxSidePx));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(target);
  PaintAppIcon(cr, side, side >= kAppIconDetailPx);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  return Surface(target);
}

}  // namespace art
