#pragma once

#include "desktop/art/canvas.h"

// The one palette of the table, popups and icons: deep felt greens and blues, warm gold
// accents, clean white cards. Every painter takes its colours from here.
namespace art::palette {

// Suits.
inline constexpr Rgb kSuitRed = Hex(0xD32F2F);
inline constexpr Rgb kSuitBlack = Hex(0x1E2228);
// The four-colour deck's diamonds and clubs: dark enough to read on the white face.
inline constexpr Rgb kSuitBlue = Hex(0x1565C0);
inline constexpr Rgb kSuitGreen = Hex(0x2E7D32);

// Cards.
inline constexpr Rgb kCardWhite = Hex(0xFFFFFF);
inline constexpr Rgb kCardShade = Hex(0xF1F3F7);
inline constexpr Rgb kCardEdge = Hex(0xC3CBD6);
inline constexpr Rgb kClassicPaper = Hex(0xFFFCF3);
inline constexpr Rgb kClassicShade = Hex(0xF5EEDD);
inline constexpr Rgb kClassicEdge = Hex(0xB9AF99);

// Gold accents.
inline constexpr Rgb kGoldLight = Hex(0xFFE28A);
inline constexpr Rgb kGold = Hex(0xF5B841);
inline constexpr Rgb kGoldDark = Hex(0xB07A1C);

// Deep panels (popups, bars, plates).
inline constexpr Rgb kNavyLight = Hex(0x2D4F86);
inline constexpr Rgb kNavy = Hex(0x1B2F55);
inline constexpr Rgb kNavyDeep = Hex(0x111E38);
inline constexpr Rgb kFeltGreen = Hex(0x17624A);
inline constexpr Rgb kFeltDeep = Hex(0x0E3B2E);

// Team and seat colours.
inline constexpr Rgb kBlueTop = Hex(0x4A9BFF);
inline constexpr Rgb kBlueBottom = Hex(0x1D55C4);
inline constexpr Rgb kRedTop = Hex(0xFF6A6F);
inline constexpr Rgb kRedBottom = Hex(0xC0252E);
inline constexpr Rgb kPurpleTop = Hex(0xB57BFF);
inline constexpr Rgb kPurpleBottom = Hex(0x6A2BC0);
inline constexpr Rgb kGoldTop = Hex(0xFFD25C);
inline constexpr Rgb kGoldBottom = Hex(0xD98A12);

// Buttons.
inline constexpr Rgb kGreenTop = Hex(0x5FE383);
inline constexpr Rgb kGreenBottom = Hex(0x1C9C42);
inline constexpr Rgb kGrayTop = Hex(0xB5BFCB);
inline constexpr Rgb kGrayBottom = Hex(0x6D7988);

// Feedback colours the game also uses for text.
inline constexpr Rgb kSuccess = Hex(0x2CDD68);
inline constexpr Rgb kFailure = Hex(0xF0454E);
inline constexpr Rgb kAmber = Hex(0xFFB933);
inline constexpr Rgb kInk = Hex(0x142435);

}  // namespace art::palette
