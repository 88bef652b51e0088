#pragma once

#include <string_view>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"

class Image;

// The table's felt colours by stored name ("Game Bg"). Green is also what any name the
// game does not know gives, so a damaged store still shows a table.
inline constexpr Color kTableGreen = Color::Rgb255(21, 115, 14);
inline constexpr Color kTableBlue = Color::Rgb255(29, 89, 157);
inline constexpr Color kTableRed = Color::Rgb255(151, 40, 58);
inline constexpr Color kTableBlack = Color::Rgb255(50, 54, 68);

// The felt colour for a stored background name, opaque. An unknown name is logged and
// reads as green.
Color GameBgColour(std::string_view storedName);

// Tints the table background with the colour the user chose in the settings. The table
// start calls PickGameBg and the match driver PickRoomTheme at every new match, so a
// change in the settings shows at the next match. One per table, reached through
// InstanceOf<ThemeManager>().
class ThemeManager : public Behaviour {
 public:
  Ref<Image> gameBg;  // the felt; set with the screen's design

  void Awake() override;
  void OnDestroy() override;

  // Sets gameBg's colour from the stored background name.
  void PickGameBg();
  // The same tint, at the start of a new match.
  void PickRoomTheme();
};
