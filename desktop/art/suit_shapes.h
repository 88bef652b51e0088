#pragma once

#include <cairo.h>

#include "desktop/art/canvas.h"

namespace art {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

// Reads a card-name suit letter ("C", "D", "H", "S"); false for anything else.
bool SuitFromLetter(char letter, Suit* suit);
bool IsRed(Suit suit);

// The two decks the settings offer: the usual two colours, or four, one a suit, so that
// a diamond never passes for a heart, nor a club for a spade, at a glance.
enum class Deck { TwoColour, FourColour };

// The card colour of a suit: red for hearts and diamonds, near-black otherwise; in the
// four-colour deck spades black, hearts red, diamonds blue and clubs green.
Rgb SuitColor(Suit suit, Deck deck = Deck::TwoColour);

// Adds the suit symbol to the current path, centred on (cx, cy) and `height` tall; all its
// sub-paths wind the same way, so one fill paints it solid.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height);
// The symbol's width for a given height, for layout.
double SuitWidth(Suit suit, double height);
// Fills the symbol in its suit colour, turned by 180 degrees when `flipped`.
void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, bool flipped = false);
void FillSuit(cairo_t* cr, Suit suit, Deck deck, double cx, double cy, double height,
              bool flipped = false);

}  // namespace art
