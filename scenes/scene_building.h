#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/widgets.h"

// The small construction steps every scene builder repeats, so that each builder reads as
// its layout. Positions and sizes are in design units, origin at the parent's centre, y up.
namespace scene_building {

// The design space the table and the splash are laid out on.
inline constexpr Vec2 kScreenSize{1080, 1920};

// The figures a player reads at a glance (scores, bids, trick counts) keep capitals at
// least this many output pixels tall in the smallest windows (Text::minCapHeight).
inline constexpr float kFigureMinCapHeight = 8;

// The table's places that more than one builder lays out or looks up: the seat anchors
// (A at the bottom, B on the right, C at the top, D on the left) and the middle, where
// each seat's card comes to rest below, right of, above and left of the centre.
inline constexpr const char* kSeatNames[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
inline constexpr Vec3 kSeatAnchors[4] = {
    {-380, -375, 0}, {420, 330, 0}, {0, 565, 0}, {-420, 330, 0}};
inline constexpr Vec2 kSeatSize{240, 240};
inline constexpr const char* kMiddleName = "midCardLocation";
inline constexpr Vec2 kMiddleSize{600, 600};
inline constexpr const char* kThrowNames[4] = {"playerALocation", "playerBLocation",
                                               "playerCLocation", "playerDLocation"};
inline constexpr Vec3 kThrowLocations[4] = {{0, -150, 0}, {170, 0, 0}, {0, 150, 0}, {-170, 0, 0}};
inline constexpr Vec2 kCardSize{170, 238};

// The top bar: the table's controls sit in slots at its two ends and the scoreboard is
// centred in the space left between them. Left: new game, then settings, then the small
// in-match settings button; right: the daily goals, then the statistics.
inline constexpr Vec2 kTopBarButtonSize{110, 110};
inline constexpr Vec2 kTopBarSmallButtonSize{74, 74};
inline constexpr Vec3 kNewGameSlot{-470, 866, 0};
inline constexpr Vec3 kSettingsSlot{-358, 866, 0};
inline constexpr Vec3 kInMatchSettingsSlot{-266, 866, 0};
inline constexpr Vec3 kGoalsSlot{358, 866, 0};
inline constexpr Vec3 kStatisticsSlot{470, 866, 0};
// The space between the inner edges of the two ends, with a small margin each side.
inline constexpr float kTopBarControlMargin = 8;
inline constexpr float kScoreboardLeft =
    kInMatchSettingsSlot.x + kTopBarSmallButtonSize.x / 2 + kTopBarControlMargin;
inline constexpr float kScoreboardRight =
    kGoalsSlot.x - kTopBarButtonSize.x / 2 - kTopBarControlMargin;
inline constexpr float kScoreboardWidth = kScoreboardRight - kScoreboardLeft;
inline constexpr float kScoreboardCentreX = (kScoreboardLeft + kScoreboardRight) / 2;

// The popups' shared look: the title on the ribbon, body and softer label texts, the amber
// of a warning or notice.
inline constexpr Color kPopupTitleColour = Color::Rgb255(255, 236, 190);
inline constexpr Color kPopupBodyText = Color::Rgb255(236, 242, 255);
inline constexpr Color kPopupSoftText = Color::Rgb255(182, 198, 230);
inline constexpr Color kPopupWarningColour = Color::Rgb255(255, 193, 59);
inline constexpr float kPopupTitleFontSize = 54;
inline constexpr Vec2 kPopupCloseSize{110, 110};

// A new last child of parent at position, with a size.
GameObject* Place(const std::string& name, GameObject* parent, Vec3 position, Vec2 size);
// Parent's child of that name; when it has none, one placed as Place does.
GameObject* FindOrPlace(const std::string& name, GameObject* parent, Vec3 position, Vec2 size);

// Makes a background grow with the window's shape (ViewFill); returns the object.
GameObject* FillView(GameObject* object, ViewFill::Reach reach = ViewFill::Reach::kWhole);

Image* AddImage(GameObject* object, std::string sprite);
// A new object showing sprite over its whole rectangle; the first returns its picture, the
// second the object.
Image* PlaceImage(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                  std::string sprite);
GameObject* PlaceImageObject(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                             std::string sprite);

Text* AddText(GameObject* object, std::string text, float fontSize, Color colour = Color::White());
// A one-line text: width wide and a line of its font size high.
Text* PlaceText(const std::string& name, GameObject* parent, Vec3 position, std::string text,
                float fontSize, Color colour = Color::White(), float width = 400);

// A handler that runs action on component while the component is still on the table, and
// does nothing once it is gone.
template <class T>
std::function<void()> Calls(T* component, void (T::*action)()) {
  const Ref<T> handle = component;
  return [handle, action] {
    if (T* target = handle.get())
      (target->*action)();
  };
}
// A control on object whose taps run handler.
Button* AddButton(GameObject* object, std::function<void()> handler);
template <class T>
Button* AddButton(GameObject* object, T* component, void (T::*action)()) {
  return AddButton(object, Calls(component, action));
}

// A hidden layer over the whole screen that takes every tap behind the popup over it.
GameObject* MakeDimmingLayer(const std::string& name, GameObject* parent);
// A popup's panel, centred on parent; it swallows the taps that miss its controls.
GameObject* MakePopupPanel(const std::string& name, GameObject* parent, Vec2 size);

// A particle burst of sprite at position.
ParticleBurst* PlaceBurst(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                          std::string sprite);

// A bar or ring that fills up: its back "<name>Bg", then the fill "<name>" over it, empty.
Image* PlaceFillBar(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                    std::string backSprite, std::string fillSprite, Image::Fill method);

}  // namespace scene_building
