#pragma once

#include <cairo.h>

#include <string>

#include "desktop/art/catalogue.h"
#include "desktop/art/suit_shapes.h"

namespace art {

// The two card-face styles the settings offer.
enum class CardStyle { New, Classic };

// Painters draw a card in this box; the catalogue scales it to the card's table size.
inline constexpr Size kCardBox{150, 210};
// A card's size on the table in design units: wide enough that the user's fan, where only a
// strip of each card shows, still reads at 24 px in the default 540 x 960 window.
inline constexpr Size kCardSize{180, 252};

// Reads a card name such as "H10": suit letter, then the rank "01" (the two) to "13" (the ace).
bool ParseCardName(const std::string& name, Suit* suit, int* rank);
// The index label of a rank 1..13: "2" .. "10", "J", "Q", "K", "A".
std::string RankLabel(int rank);

// Paints one face into the kCardBox box at the origin.
void PaintCardFace(cairo_t* cr, CardStyle style, Suit suit, int rank, Deck deck = Deck::TwoColour);

// Adds "Images/Cards/New/<card>" and "Images/Cards/Classic/<card>" for all 52 cards, and
// the four-colour deck's "Images/Cards/FourColour/New/<card>" and ".../Classic/<card>".
void AddCardFaces(Catalogue& catalogue);

}  // namespace art
