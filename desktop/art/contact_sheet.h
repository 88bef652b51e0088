#pragma once

#include <string>
#include <vector>

#include "desktop/art/suit_shapes.h"

namespace art {

// Review sheets: pictures painted side by side into one PNG so a person can judge the look.
// The preview tool and the art tests call them; the game never does.

// Every card face of both styles (a row per suit, "New" then "Classic") of one deck, and
// the three backs.
bool SaveContactSheet(const std::string& pngPath, Deck deck = Deck::TwoColour);

// The given pictures in a grid of `columns`, each fitted at its natural aspect into a
// cellW x cellH pixel cell, with its path written under it when `labels` is set.
bool SavePictureSheet(const std::vector<std::string>& paths, int cellW, int cellH, int columns,
                      const std::string& pngPath, bool labels = true);

}  // namespace art
