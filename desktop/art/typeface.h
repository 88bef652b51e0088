#pragma once

// The one typeface of the game: the renderer's texts (SDL_ttf, the file fontconfig finds
// for this family) and every text the art paints (cairo) name it from here, so a score's
// digits and a card's rank are drawn in the same face.
namespace art {

inline constexpr const char* kTypeface = "DejaVu Sans";

}  // namespace art
