#pragma once

#include <cairo.h>

#include "desktop/art/catalogue.h"

namespace art {

// The three card-back colours the settings cycle through.
enum class BackColor { Blue, Red, Black };

// Paints one back into the kCardBox box at the origin.
void PaintCardBack(cairo_t* cr, BackColor color);

// Adds "Images/Cards/BackofCards/BlueBack", "RedBack", "BlackBack" and the soft card shadow
// "Images/Cards/Shadow" that the table may draw under any card.
void AddCardBacks(Catalogue& catalogue);

}  // namespace art
