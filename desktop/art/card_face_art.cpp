/*
 * Draws the 52 card faces in two styles and two deck colourings, and registers a painter for each
 * combination under a path built from deck, style, suit letter and rank. A painter scales its box
 * to the 150 x 210 card box and calls PaintCardFace, which picks the style; the style then lays
 * down the card base, the index and finally the court, ace or pip art. Drawing runs from back to
 * front on one cairo context, so the order of calls decides what covers what. Ranks run from 1 for
 * the two to 13 for the ace throughout.
 */
#include "desktop/art/card_face_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/art/canvas.h"
#include "desktop/art/palette.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kW = kCardBox.width;
constexpr double kH = kCardBox.height;
constexpr double kCorner = 12;
constexpr double kEdge = 1.6;
// A rank is one less than the printed value, so the jack follows the ten at rank 9. Jack to king
// must stay consecutive, because the painters test for a court card with a range.
constexpr int kJack = 10;
constexpr int kQueen = 11;
constexpr int kKing = 12;
constexpr int kAce = 13;

// "New": a big index for the fan, where only the left strip of a card shows. Its rank is a
// quarter of the card tall, so the 180-unit card in a 540 x 960 window still reads at 30 px.
constexpr double kNewIndexLeft = 4;
// The index column runs from x = 4 to 60, and its rank and pip are both centred on x = 32.
constexpr double kNewIndexWidth = 56;
constexpr double kNewIndexTop = 9;
constexpr double kNewRankCap = 52;
constexpr double kNewIndexGap = 8;
constexpr double kNewIndexPip = 36;
constexpr double kNewArtX = 96;
constexpr double kNewArtY = 152;
constexpr double kNewPip = 78;
constexpr double kNewAcePip = 80;
constexpr double kNewMedallion = 46;
constexpr double kNewAceHalo = 48;

// "Classic": indices in two corners, large enough for the fan, and the traditional pip
// layout pulled in so the pips clear them.
constexpr double kClassicIndexX = 20;
// Centred on x = 20, the index reaches from 3 to 37. The left pips at x = 53 are 25 wide at most
// and so begin at about 40.5, and the court frame begins at 40; widening the index would use up
// that gap.
constexpr double kClassicIndexWidth = 34;
constexpr double kClassicIndexTop = 8;
constexpr double kClassicRankCap = 42;
constexpr double kClassicIndexPip = 21;
constexpr double kPipLeft = 53;
constexpr double kPipMid = 75;
constexpr double kPipRight = 97;
constexpr double kPipTop = 38;
constexpr double kPipBottom = 172;
// Half the card height and also the midpoint of kPipTop and kPipBottom. The court figure is turned
// about this line and pips below it are flipped, so the three values have to move together.
constexpr double kPipCentre = 105;
constexpr double kPip = 25;
constexpr double kPipSmall = 23;
// The court picture's frame keeps clear of the corner indices; the figure is drawn smaller.
constexpr double kCourtFrameX = 40;
constexpr double kCourtFrameY = 38;
constexpr double kCourtScale = 0.84;

// Court colours of the classic figures.
constexpr Rgb kCourtRed = Hex(0xC62828);
constexpr Rgb kCourtBlue = Hex(0x1F4E9E);
constexpr Rgb kSkin = Hex(0xF6D3B3);
constexpr Rgb kHairDark = Hex(0x4A2E1C);
constexpr Rgb kHairFair = Hex(0xE0B04A);
constexpr Rgb kBeard = Hex(0x8A8F99);

const char kSuitLetters[] = {'C', 'D', 'H', 'S'};

// Lays a rank out glyph by glyph on their ink, so "10" packs as tightly as a letter, and
// squeezes it to `maxWidth` if it is still too wide.
void DrawRank(cairo_t* cr, const std::string& label, double cx, double top, double cap,
              double maxWidth, Rgb color) {
  // The font is chosen from the wanted capital height rather than a point size, so the baseline
  // can simply be placed at top + cap.
  const double size = FontSizeForCapHeight(cr, cap);
  cairo_save(cr);
  SelectFont(cr, size);
  const double gap = size * 0.03;
  // The first pass measures the ink of each glyph, because the squeeze and the starting point
  // depend on the total width. An empty label gives a total of 0, keeps the squeeze at 1 and draws
  // nothing.
  std::vector<cairo_text_extents_t> ext(label.size());
  double total = 0;
  for (std::size_t i = 0; i < label.size(); ++i) {
    const char glyph[2] = {label[i], 0};
    cairo_text_extents(cr, glyph, &ext[i]);
    total += ext[i].width + (i > 0 ? gap : 0);
  }
  // Only the x axis is squeezed, so the rank keeps its height. With a total of 70 and a maxWidth
  // of 56 the factor is 0.8 and the ink starts 28 left of cx.
  const double squeeze = total > maxWidth ? maxWidth / total : 1;
  cairo_translate(cr, cx - total * squeeze / 2, top + cap);
  cairo_scale(cr, squeeze, 1);
  double x = 0;
  for (std::size_t i = 0; i < label.size(); ++i) {
    const char glyph[2] = {label[i], 0};
    // Subtracting the bearing puts the left edge of the ink, not the glyph's origin, at x;
    // otherwise the side bearings would add to the gap and upset the centring.
    cairo_move_to(cr, x - ext[i].x_bearing, 0);
    cairo_text_path(cr, glyph);
    x += ext[i].width + gap;
  }
  SetColor(cr, color);
  cairo_fill(cr);
  cairo_restore(cr);
}

void CardBase(cairo_t* cr, Rgb top, Rgb bottom, Rgb edge) {
  // The outline is inset by half the edge width, so the outer side of the stroke falls exactly on
  // the card box and is not cut off. The path is preserved after the fill so the stroke follows
  // the same shape.
  RoundedRect(cr, kEdge / 2, kEdge / 2, kW - kEdge, kH - kEdge, kCorner);
  SetVertical(cr, 0, kH, top, bottom);
  cairo_fill_preserve(cr);
  SetColor(cr, edge);
  cairo_set_line_width(cr, kEdge);
  cairo_stroke(cr);
}

// A crown in a w x h box centred on (cx, cy). Kings, queens and jacks differ by their
// points; pearls sit on the tips.
void Crown(cairo_t* cr, int rank, double cx, double cy, double w, double h) {
  const double x0 = cx - w / 2;
  const double y0 = cy - h / 2;
  // Turns fractions of the crown's box into card coordinates, with (0, 0) at the top left and (1,
  // 1) at the bottom right. All three outlines are given in these fractions, so one shape serves
  // any size.
  auto at = [&](double fx, double fy) { return std::pair{x0 + w * fx, y0 + h * fy}; };
  std::vector<std::pair<double, double>> pearls;
  // Fraction by which the crown's foot is inset on each side. It has to match the first and last x
  // of the outline, or the band drawn later would stick out or fall short.
  double side = 0;
  cairo_new_path(cr);
  if (rank == kQueen) {
    side = 0.04;
    cairo_move_to(cr, at(0.04, 1).first, at(0.04, 1).second);
    cairo_line_to(cr, at(0.04, 0.35).first, at(0.04, 0.35).second);
    cairo_curve_to(cr, at(0.22, 0.62).first, at(0.22, 0.62).second, at(0.3, 0.5).first,
                   at(0.3, 0.5).second, at(0.5, 0.12).first, at(0.5, 0.12).second);
    cairo_curve_to(cr, at(0.7, 0.5).first, at(0.7, 0.5).second, at(0.78, 0.62).first,
                   at(0.78, 0.62).second, at(0.96, 0.35).first, at(0.96, 0.35).second);
    cairo_line_to(cr, at(0.96, 1).first, at(0.96, 1).second);
    pearls = {at(0.04, 0.35), at(0.5, 0.12), at(0.96, 0.35)};
  } else {
    // Any rank other than queen and king gets the jack's lower, narrower points.
    const bool king = rank == kKing;
    side = king ? 0 : 0.1;
    const std::vector<std::pair<double, double>> outline =
        king
            ? std::vector<std::pair<double, double>>{{0, 1},   {0, 0.18},    {0.25, 0.52},
                                                     {0.5, 0}, {0.75, 0.52}, {1, 0.18},
                                                     {1, 1}}
            : std::vector<std::pair<double, double>>{
                  {0.1, 1}, {0.1, 0.5}, {0.3, 0.62}, {0.5, 0.3}, {0.7, 0.62}, {0.9, 0.5}, {0.9, 1}};
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const auto [px, py] = at(outline[i].first, outline[i].second);
      if (i == 0) {
        cairo_move_to(cr, px, py);
      } else {
        cairo_line_to(cr, px, py);
      }
    }
    // Odd entries of the outline are the tips and entries 2 and 4 the valleys between them, so a
    // changed outline must keep seven points in this order for the pearls to sit right.
    pearls = {at(outline[1].first, outline[1].second), at(outline[3].first, outline[3].second),
              at(outline[5].first, outline[5].second)};
  }
  cairo_close_path(cr);
  SetVertical(cr, y0, y0 + h, palette::kGoldLight, palette::kGold);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kGoldDark);
  // The floor keeps small crowns outlined: a height of 12 would give 0.72 and is raised to 0.8,
  // while a height of 24 gives 1.44.
  cairo_set_line_width(cr, std::max(0.8, h * 0.06));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  const double band = h * 0.28;
  cairo_rectangle(cr, x0 + w * side, y0 + h - band, w * (1 - 2 * side), band);
  SetColor(cr, palette::kGoldDark);
  cairo_fill(cr);
  for (const auto& [px, py] : pearls) {
    Circle(cr, px, py, h * 0.1);
    SetColor(cr, palette::kGoldLight);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kGoldDark);
    cairo_set_line_width(cr, h * 0.04);
    cairo_stroke(cr);
  }
  Circle(cr, cx, y0 + h - band / 2, band * 0.32);
  SetColor(cr, rank == kQueen ? palette::kSuitRed : Hex(0x2F7FE0));
  cairo_fill(cr);
}

void NewIndex(cairo_t* cr, Suit suit, Deck deck, int rank) {
  const double cx = kNewIndexLeft + kNewIndexWidth / 2;
  DrawRank(cr, RankLabel(rank), cx, kNewIndexTop, kNewRankCap, kNewIndexWidth,
           SuitColor(suit, deck));
  // Stacks the pip under the rank: 9 + 52 + 8 + 18 puts its centre at y = 87.
  const double pipY = kNewIndexTop + kNewRankCap + kNewIndexGap + kNewIndexPip / 2;
  FillSuit(cr, suit, deck, cx, pipY, kNewIndexPip);
}

void NewCourt(cairo_t* cr, Suit suit, Deck deck, int rank) {
  const Rgb ink = SuitColor(suit, deck);
  // The medallion sits 2 units up and left of the common art centre, at (94, 150). With radius 46
  // and half of the 3.2 stroke it ends at x = 141.6, inside the card's right edge.
  const double cx = kNewArtX - 2;
  const double cy = kNewArtY - 2;
  Circle(cr, cx, cy, kNewMedallion);
  SetRadial(cr, cx, cy - 10, 4, kNewMedallion,
            {{0, kWhite}, {1, Lighter(ink, IsRed(suit) ? 0.84 : 0.86)}});
  cairo_fill_preserve(cr);
  SetColor(cr, ink);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  Circle(cr, cx, cy, kNewMedallion - 5);
  SetColor(cr, palette::kGold);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  const std::string letter = RankLabel(rank);
  CentredText(cr, letter, cx, cy + 12, 40, TextLook{.fill = ink});
  Crown(cr, rank, cx, cy - 26, 46, 24);
  FillSuit(cr, suit, deck, cx - 30, cy + 12, 15);
  FillSuit(cr, suit, deck, cx + 30, cy + 12, 15);
}

void NewAce(cairo_t* cr, Suit suit, Deck deck) {
  const Rgb ink = SuitColor(suit, deck);
  Circle(cr, kNewArtX, kNewArtY, kNewAceHalo);
  // The tint is transparent in the middle and grows towards the rim, so the halo shows as a ring
  // of light round the pip rather than a flat disc behind it.
  SetRadial(cr, kNewArtX, kNewArtY, 20, kNewAceHalo,
            {{0, Lighter(ink, 0.9), 0}, {0.7, Lighter(ink, 0.88), 0.9}, {1, Lighter(ink, 0.8)}});
  cairo_fill(cr);
  Circle(cr, kNewArtX, kNewArtY, kNewAceHalo);
  SetColor(cr, palette::kGold);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  FillSuit(cr, suit, deck, kNewArtX, kNewArtY + 2, kNewAcePip);
  if (suit == Suit::Spades) {
    // The ace of spades gets its traditional extra: a gold keyline inside the pip.
    cairo_save(cr);
    SuitPath(cr, suit, kNewArtX, kNewArtY - 2, kNewAcePip * 0.6);
    SetColor(cr, palette::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void PaintNew(cairo_t* cr, Suit suit, Deck deck, int rank) {
  CardBase(cr, palette::kCardWhite, palette::kCardShade, palette::kCardEdge);
  NewIndex(cr, suit, deck, rank);
  // Number cards in this style show one large pip whatever their value; only the index tells a two
  // from a ten.
  if (rank >= kJack && rank <= kKing) {
    NewCourt(cr, suit, deck, rank);
  } else if (rank == kAce) {
    NewAce(cr, suit, deck);
  } else {
    // A soft sheen under the pip gives it weight without clutter.
    SuitPath(cr, suit, kNewArtX + 1.5, kNewArtY + 2.5, kNewPip);
    SetColor(cr, kBlack, 0.08);
    cairo_fill(cr);
    FillSuit(cr, suit, deck, kNewArtX, kNewArtY, kNewPip);
  }
}

void ClassicIndex(cairo_t* cr, Suit suit, Deck deck, int rank) {
  DrawRank(cr, RankLabel(rank), kClassicIndexX, kClassicIndexTop, kClassicRankCap,
           kClassicIndexWidth, SuitColor(suit, deck));
  FillSuit(cr, suit, deck, kClassicIndexX,
           kClassicIndexTop + kClassicRankCap + 5 + kClassicIndexPip / 2, kClassicIndexPip);
}

struct Pip {
  double x;
  double y;
};

// Gives the pip centres for a printed value, not for a rank. Values outside 2 to 10 give an empty
// list, so the caller draws no pips.
std::vector<Pip> PipLayout(int value) {
  // Nines and tens have four pips in each side column. A third of the 134 units between top and
  // bottom is 44.67, which gives rows at 38, 82.67, 127.33 and 172.
  const double rows4[4] = {kPipTop, kPipTop + (kPipBottom - kPipTop) / 3,
                           kPipTop + 2 * (kPipBottom - kPipTop) / 3, kPipBottom};
  const double upperMid = (kPipTop + kPipCentre) / 2;
  const double lowerMid = (kPipCentre + kPipBottom) / 2;
  std::vector<Pip> p;
  auto pair = [&](double y) {
    p.push_back({kPipLeft, y});
    p.push_back({kPipRight, y});
  };
  switch (value) {
    case 2:
      p = {{kPipMid, kPipTop}, {kPipMid, kPipBottom}};
      break;
    case 3:
      p = {{kPipMid, kPipTop}, {kPipMid, kPipCentre}, {kPipMid, kPipBottom}};
      break;
    case 4:
      pair(kPipTop);
      pair(kPipBottom);
      break;
    case 5:
      pair(kPipTop);
      pair(kPipBottom);
      p.push_back({kPipMid, kPipCentre});
      break;
    case 6:
      pair(kPipTop);
      pair(kPipCentre);
      pair(kPipBottom);
      break;
    case 7:
      pair(kPipTop);
      pair(kPipCentre);
      pair(kPipBottom);
      // The seventh pip sits only in the upper half, at y = 71.5, so this layout is not the same
      // when turned round. The eight adds its partner at 138.5.
      p.push_back({kPipMid, upperMid});
      break;
    case 8:
      pair(kPipTop);
      pair(kPipCentre);
      pair(kPipBottom);
      p.push_back({kPipMid, upperMid});
      p.push_back({kPipMid, lowerMid});
      break;
    case 9:
      for (double y : rows4)
        pair(y);
      p.push_back({kPipMid, kPipCentre});
      break;
    case 10:
      for (double y : rows4)
        pair(y);
      // The middle pips of the ten lie halfway between the first two and the last two rows, at y =
      // 60.33 and 149.67.
      p.push_back({kPipMid, (rows4[0] + rows4[1]) / 2});
      p.push_back({kPipMid, (rows4[2] + rows4[3]) / 2});
      break;
    default:
      break;
  }
  return p;
}

// The upper half of a classic court figure; the lower half is the same turned round.
void CourtHalf(cairo_t* cr, Suit suit, Deck deck, int rank) {
  const bool red = IsRed(suit);
  // The clothes follow the suit's red or black group, even in the four-colour deck; only the suit
  // signs take the deck's colours. The trim is the opposite colour so it stands out from the robe.
  const Rgb robe = red ? kCourtRed : kCourtBlue;
  const Rgb trim = red ? kCourtBlue : kCourtRed;
  const double cx = 75;
  // Robe with a gold collar and the suit on the chest.
  cairo_new_path(cr);
  cairo_move_to(cr, 40, kPipCentre);
  cairo_curve_to(cr, 41, 92, 46, 84, 60, 80);
  cairo_line_to(cr, 90, 80);
  cairo_curve_to(cr, 104, 84, 109, 92, 110, kPipCentre);
  cairo_close_path(cr);
  SetColor(cr, robe);
  cairo_fill(cr);
  cairo_rectangle(cr, 56, 96, 38, kPipCentre - 96);
  SetColor(cr, trim);
  cairo_fill(cr);
  cairo_move_to(cr, 58, 80);
  cairo_curve_to(cr, 64, 90, 86, 90, 92, 80);
  cairo_set_line_width(cr, 4);
  SetColor(cr, palette::kGold);
  cairo_stroke(cr);
  Circle(cr, cx, 95, 6.5);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  FillSuit(cr, suit, deck, cx, 95.3, 8.5);
  // Hair behind the face.
  if (rank == kQueen) {
    // Painted before the face so that only the hair around it remains visible.
    RoundedRect(cr, cx - 15, 50, 30, 32, 10);
    SetColor(cr, kHairFair);
    cairo_fill(cr);
  }
  // Face.
  cairo_save(cr);
  // A unit circle under an 11 x 13 scale makes the oval face. Cairo keeps the path when the state
  // is restored, so the fill below still gets the oval while later shapes return to card units.
  cairo_translate(cr, cx, 63);
  cairo_scale(cr, 11, 13);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, kSkin);
  cairo_fill(cr);
  Circle(cr, cx - 4, 62, 1.3);
  Circle(cr, cx + 4, 62, 1.3);
  SetColor(cr, palette::kSuitBlack);
  cairo_fill(cr);
  cairo_move_to(cr, cx - 3, 69);
  cairo_curve_to(cr, cx - 1, 70.5, cx + 1, 70.5, cx + 3, 69);
  cairo_set_line_width(cr, 1);
  SetColor(cr, kCourtRed);
  cairo_stroke(cr);
  if (rank == kKing) {
    // The upper edge of the beard dips to y = 70 in the middle, leaving the eyes at y = 62 clear.
    // It comes after the face and before the crown.
    cairo_move_to(cr, cx - 11, 64);
    cairo_curve_to(cr, cx - 10, 80, cx - 4, 83, cx, 83);
    cairo_curve_to(cr, cx + 4, 83, cx + 10, 80, cx + 11, 64);
    cairo_curve_to(cr, cx + 6, 72, cx - 6, 72, cx - 11, 64);
    SetColor(cr, kBeard);
    cairo_fill(cr);
    Crown(cr, kKing, cx, 44, 26, 15);
    // Sword held upright.
    cairo_rectangle(cr, 47, 62, 3, 40);
    SetColor(cr, Hex(0xC9D1DB));
    cairo_fill(cr);
    cairo_rectangle(cr, 42, 84, 13, 3);
    SetColor(cr, palette::kGoldDark);
    cairo_fill(cr);
  } else if (rank == kQueen) {
    Crown(cr, kQueen, cx, 45, 22, 12);
    // A flower in her hand.
    for (int i = 0; i < 5; ++i) {
      // Five petals spaced 72 degrees apart on a circle of radius 3.2; with radius 2.6 each they
      // overlap into one blossom, and the gold centre covers the middle.
      const double a = i * 2 * kPi / 5;
      Circle(cr, 100 + 3.2 * std::cos(a), 68 + 3.2 * std::sin(a), 2.6);
    }
    SetColor(cr, red ? kCourtBlue : kCourtRed);
    cairo_fill(cr);
    Circle(cr, 100, 68, 1.8);
    SetColor(cr, palette::kGold);
    cairo_fill(cr);
    cairo_move_to(cr, 100, 72);
    cairo_line_to(cr, 98, 90);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x2E7D32));
    cairo_stroke(cr);
  } else {
    // Jack: short hair and a cap with a feather.
    cairo_move_to(cr, cx - 12, 62);
    cairo_curve_to(cr, cx - 13, 48, cx + 13, 48, cx + 12, 62);
    cairo_curve_to(cr, cx + 8, 56, cx - 8, 56, cx - 12, 62);
    SetColor(cr, kHairDark);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 15, 52);
    cairo_curve_to(cr, cx - 12, 36, cx + 14, 36, cx + 16, 52);
    cairo_close_path(cr);
    SetColor(cr, trim);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 15, 50, 31, 3);
    SetColor(cr, palette::kGold);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 8, 44);
    cairo_curve_to(cr, cx + 20, 30, cx + 30, 34, cx + 32, 30);
    cairo_curve_to(cr, cx + 28, 40, cx + 20, 42, cx + 8, 46);
    SetColor(cr, palette::kGold);
    cairo_fill(cr);
    // A halberd at his side.
    cairo_rectangle(cr, 100, 58, 2.5, 44);
    SetColor(cr, palette::kGoldDark);
    cairo_fill(cr);
    Polygon(cr, {101.25, 52, 106, 60, 101.25, 64, 96.5, 60});
    SetColor(cr, Hex(0xC9D1DB));
    cairo_fill(cr);
  }
}

// Builds the double-ended picture by calling CourtHalf twice about the card's centre, then adds
// the dividing line, frame and corner suits in unscaled units.
void ClassicCourt(cairo_t* cr, Suit suit, Deck deck, int rank) {
  const double fx = kCourtFrameX;
  const double fy = kCourtFrameY;
  const double fw = kW - 2 * fx;
  const double fh = kH - 2 * fy;
  cairo_save(cr);
  RoundedRect(cr, fx, fy, fw, fh, 4);
  SetColor(cr, Lighter(palette::kGold, 0.82));
  cairo_fill_preserve(cr);
  // The clip reuses the path kept by the fill, so the figure cannot spill outside the frame.
  cairo_clip(cr);
  // Scaling about (75, 105) keeps the waistline in place while the figure shrinks. The top of the
  // jack's feather at y = 30 moves to 105 - 75 * 0.84 = 42, just inside the frame's top at 38.
  cairo_translate(cr, kW / 2, kPipCentre);
  cairo_scale(cr, kCourtScale, kCourtScale);
  cairo_translate(cr, -kW / 2, -kPipCentre);
  CourtHalf(cr, suit, deck, rank);
  // The half turn is added to the scale already in force and uses the same centre, so the second
  // half matches the first in size and meets it at the waist.
  cairo_translate(cr, kW / 2, kPipCentre);
  cairo_rotate(cr, kPi);
  cairo_translate(cr, -kW / 2, -kPipCentre);
  CourtHalf(cr, suit, deck, rank);
  // Dropping the clip and scale first lets the frame be stroked at its full width; under the clip
  // its outer half would be lost.
  cairo_restore(cr);
  cairo_move_to(cr, fx, kPipCentre);
  cairo_line_to(cr, fx + fw, kPipCentre);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kGoldDark);
  cairo_stroke(cr);
  RoundedRect(cr, fx, fy, fw, fh, 4);
  SetColor(cr, SuitColor(suit, deck));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  FillSuit(cr, suit, deck, fx + 8, fy + 9, 10);
  FillSuit(cr, suit, deck, fx + fw - 8, fy + fh - 9, 10, true);
}

void PaintClassic(cairo_t* cr, Suit suit, Deck deck, int rank) {
  CardBase(cr, palette::kClassicPaper, palette::kClassicShade, palette::kClassicEdge);
  ClassicIndex(cr, suit, deck, rank);
  cairo_save(cr);
  // Moving the origin to the far corner and turning by half a circle sends (x, y) to (150 - x, 210
  // - y), so the same index call fills the lower right corner, centred on x = 130.
  cairo_translate(cr, kW, kH);
  cairo_rotate(cr, kPi);
  ClassicIndex(cr, suit, deck, rank);
  cairo_restore(cr);
  if (rank >= kJack && rank <= kKing) {
    ClassicCourt(cr, suit, deck, rank);
  } else if (rank == kAce) {
    const double size = suit == Suit::Spades ? 96 : 76;
    FillSuit(cr, suit, deck, kW / 2, kPipCentre, size);
    if (suit == Suit::Spades) {
      SuitPath(cr, suit, kW / 2, kPipCentre - 4, size * 0.62);
      SetColor(cr, palette::kClassicPaper);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      Circle(cr, kW / 2, kPipCentre, size * 0.66);
      SetColor(cr, palette::kSuitBlack);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  } else {
    const int value = rank + 1;
    // Nines and tens have closer rows, so their pips are slightly smaller.
    const double size = value >= 9 ? kPipSmall : kPip;
    for (const Pip& p : PipLayout(value)) {
      // Pips below the centre line are turned over. The half unit of slack keeps those on the line
      // itself upright.
      FillSuit(cr, suit, deck, p.x, p.y, size, p.y > kPipCentre + 0.5);
    }
  }
}
}  // namespace

bool ParseCardName(const std::string& name, Suit* suit, int* rank) {
  // The length is tested first so that the character reads below stay in range.
  if (name.size() != 3 || !SuitFromLetter(name[0], suit))
    return false;
  if (name[1] < '0' || name[1] > '9' || name[2] < '0' || name[2] > '9')
    return false;
  const int r = (name[1] - '0') * 10 + (name[2] - '0');
  // Two digits can spell 00 to 99, so the range needs its own test: "H10" gives the jack, while
  // "H00" and "H14" are refused. The rank is written only on success, so callers must check the
  // result before using it.
  if (r < 1 || r > kAce)
    return false;
  *rank = r;
  return true;
}

std::string RankLabel(int rank) {
  switch (rank) {
    case kJack:
      return "J";
    case kQueen:
      return "Q";
    case kKing:
      return "K";
    case kAce:
      return "A";
    default:
      // Number ranks are one below their label: 1 gives "2" and 9 gives "10". The rank is not
      // checked here.
      return std::to_string(rank + 1);
  }
}

void PaintCardFace(cairo_t* cr, CardStyle style, Suit suit, int rank, Deck deck) {
  if (style == CardStyle::New) {
    PaintNew(cr, suit, deck, rank);
  } else {
    PaintClassic(cr, suit, deck, rank);
  }
}

void AddCardFaces(Catalogue& catalogue) {
  const std::pair<CardStyle, const char*> styles[] = {{CardStyle::New, "New"},
                                                      {CardStyle::Classic, "Classic"}};
  const std::pair<Deck, const char*> decks[] = {{Deck::TwoColour, ""},
                                                {Deck::FourColour, "FourColour/"}};
  for (const auto& [deck, folder] : decks) {
    for (const auto& [style, styleName] : styles) {
      for (char letter : kSuitLetters) {
        Suit suit;
        SuitFromLetter(letter, &suit);
        for (int rank = 1; rank <= kAce; ++rank) {
          std::string name(1, letter);
          // Single digits are padded to two places, giving names such as "H05" that ParseCardName
          // can read back.
          name += (rank < 10 ? "0" : "") + std::to_string(rank);
          catalogue.Add(std::string("Images/Cards/") + folder + styleName + "/" + name, kCardSize,
                        Fit::Stretch,
                        [style = style, deck = deck, suit, rank](cairo_t* cr, double w, double h) {
                          // The closure holds copies of the loop's values because it runs long
                          // after the loop. At the natural 180 x 252 both scale factors are 1.2.
                          cairo_scale(cr, w / kCardBox.width, h / kCardBox.height);
                          PaintCardFace(cr, style, suit, rank, deck);
                        });
        }
      }
    }
  }
}

}  // namespace art
