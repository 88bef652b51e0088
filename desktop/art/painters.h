#pragma once

#include "desktop/art/catalogue.h"

// The painter modules beyond the cards: each adds its family of pictures to the catalogue.
namespace art {

// Felt, turn ring and ripple, throw spots, bars, seat panels, scoreboard and small shared
// parts (table_art.cpp).
void AddTableArt(Catalogue& catalogue);
// The bid popup, its buttons, the bid bubbles, indicators, dots and Nil marks
// (bidding_art.cpp).
void AddBiddingArt(Catalogue& catalogue);
// The 36 avatars "Images/Avatars/1" .. "36" (avatar_art.cpp).
void AddAvatarArt(Catalogue& catalogue);
// Emote faces, overlays, bubble and picker (emote_art.cpp).
void AddEmoteArt(Catalogue& catalogue);
// Popups, their buttons and header icons, round-end and match-end pictures
// (popup_art.cpp).
void AddPopupArt(Catalogue& catalogue);
// Settings icons, top-bar controls, new-game and layout popup pictures (settings_art.cpp).
void AddSettingsArt(Catalogue& catalogue);
// Statistics, level-up, daily goals and badges (progress_art.cpp).
void AddProgressArt(Catalogue& catalogue);
// Spades broken, confetti, sparks and the splash screen (effects_art.cpp).
void AddEffectsArt(Catalogue& catalogue);

}  // namespace art
