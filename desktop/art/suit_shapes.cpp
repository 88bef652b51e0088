/*
 * Turns a suit into a cairo outline, a colour and a width. SuitPath maps a unit-high drawing to
 * the wanted place and size, and FillSuit adds the colour from SuitColor and an optional half
 * turn. The widths in AspectOf are tied to the outlines' coordinates, so the two have to change
 * together.
 */
#include "desktop/art/suit_shapes.h"

#include "desktop/art/palette.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Each shape is drawn in a unit box (height 1, centred on the origin, y down).
void Heart(cairo_t* cr) {
  // Runs from the bottom tip up the left side and down the right, clockwise on screen. The sides
  // reach x = -0.54 and 0.54, the 1.08 that AspectOf reports.
  cairo_move_to(cr, 0, 0.5);
  cairo_curve_to(cr, -0.12, 0.34, -0.54, 0.1, -0.54, -0.17);
  cairo_curve_to(cr, -0.54, -0.38, -0.39, -0.5, -0.26, -0.5);
  cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0, -0.3);
  cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.26, -0.5);
  cairo_curve_to(cr, 0.39, -0.5, 0.54, -0.38, 0.54, -0.17);
  cairo_curve_to(cr, 0.54, 0.1, 0.12, 0.34, 0, 0.5);
  cairo_close_path(cr);
}

void Diamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.1, -0.32, 0.24, -0.15, 0.4, 0);
  cairo_curve_to(cr, 0.24, 0.15, 0.1, 0.32, 0, 0.5);
  cairo_curve_to(cr, -0.1, 0.32, -0.24, 0.15, -0.4, 0);
  cairo_curve_to(cr, -0.24, -0.15, -0.1, -0.32, 0, -0.5);
  cairo_close_path(cr);
}

// The flared stem under a spade or a club, wound clockwise like cairo's arcs.
void Stem(cairo_t* cr, double top) {
  cairo_move_to(cr, 0.035, top);
  cairo_curve_to(cr, 0.05, 0.33, 0.12, 0.44, 0.24, 0.5);
  cairo_line_to(cr, -0.24, 0.5);
  cairo_curve_to(cr, -0.12, 0.44, -0.05, 0.33, -0.035, top);
  cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.12, -0.33, 0.54, -0.12, 0.54, 0.12);
  cairo_curve_to(cr, 0.54, 0.3, 0.4, 0.39, 0.27, 0.39);
  cairo_curve_to(cr, 0.16, 0.39, 0.07, 0.33, 0.035, 0.26);
  cairo_line_to(cr, -0.035, 0.26);
  cairo_curve_to(cr, -0.07, 0.33, -0.16, 0.39, -0.27, 0.39);
  cairo_curve_to(cr, -0.4, 0.39, -0.54, 0.3, -0.54, 0.12);
  cairo_curve_to(cr, -0.54, -0.12, -0.12, -0.33, 0, -0.5);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The stem starts at 0.2, above the body's lower edge at 0.26. Because both wind the same way,
  // the overlap fills solid under cairo's default winding rule.
  Stem(cr, 0.2);
}

void Club(cairo_t* cr) {
  constexpr double kLobe = 0.225;
  // The side lobes reach 0.265 + 0.225 = 0.49 either way, which gives the club's width of 0.98.
  const double lobes[3][2] = {{0, -0.27}, {-0.265, 0.07}, {0.265, 0.07}};
  for (const auto& l : lobes) {
    // Without a new sub-path cairo_arc would draw a line from the previous point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, l[0], l[1], kLobe, 0, 2 * kPi);
    cairo_close_path(cr);
  }
  cairo_new_sub_path(cr);
  // The three lobes stop short of the origin; this disc covers the gap between them.
  cairo_arc(cr, 0, 0.0, 0.13, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  Stem(cr, 0.05);
}

double AspectOf(Suit suit) {
  switch (suit) {
    case Suit::Diamonds:
      return 0.8;
    case Suit::Clubs:
      return 0.98;
    default:
      return 1.08;
  }
}
}  // namespace

// Accepts capitals only and leaves *suit unwritten when it returns false.
bool SuitFromLetter(char letter, Suit* suit) {
  switch (letter) {
    case 'C':
      *suit = Suit::Clubs;
      return true;
    case 'D':
      *suit = Suit::Diamonds;
      return true;
    case 'H':
      *suit = Suit::Hearts;
      return true;
    case 'S':
      *suit = Suit::Spades;
      return true;
    default:
      return false;
  }
}

bool IsRed(Suit suit) {
  return suit == Suit::Hearts || suit == Suit::Diamonds;
}

Rgb SuitColor(Suit suit, Deck deck) {
  if (deck == Deck::FourColour) {
    switch (suit) {
      case Suit::Diamonds:
        return palette::kSuitBlue;
      case Suit::Clubs:
        return palette::kSuitGreen;
      case Suit::Hearts:
      // Hearts and spades look the same in both decks, so they fall through to the two-colour rule
      // below.
      case Suit::Spades:
        break;
    }
  }
  return IsRed(suit) ? palette::kSuitRed : palette::kSuitBlack;
}

double SuitWidth(Suit suit, double height) {
  return AspectOf(suit) * height;
}

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height) {
  // Cairo transforms points as they are added, and restoring brings back the matrix but not the
  // path. The outline therefore survives for the caller, whose line widths stay unscaled.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, height, height);
  cairo_new_sub_path(cr);
  switch (suit) {
    case Suit::Hearts:
      Heart(cr);
      break;
    case Suit::Diamonds:
      Diamond(cr);
      break;
    case Suit::Spades:
      Spade(cr);
      break;
    case Suit::Clubs:
      Club(cr);
      break;
  }
  cairo_restore(cr);
}

void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, bool flipped) {
  FillSuit(cr, suit, Deck::TwoColour, cx, cy, height, flipped);
}

void FillSuit(cairo_t* cr, Suit suit, Deck deck, double cx, double cy, double height,
              bool flipped) {
  // Moving to (cx, cy) before turning makes the symbol flip in place. The fill takes the whole
  // current path, so an outline the caller left pending would be painted too.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (flipped)
    cairo_rotate(cr, kPi);
  SuitPath(cr, suit, 0, 0, height);
  SetColor(cr, SuitColor(suit, deck));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
