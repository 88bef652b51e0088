#include "scenes/table_extras.h"

#include <string>

#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/auto_play.h"
#include "presentation/last_trick.h"
#include "presentation/move_hint.h"
#include "presentation/trick_counts.h"
#include "scenes/scene_building.h"

namespace {

// Above the two-line hand, below the trick's bottom card and right of seat A's panel and trick
// box, clear of all of them.
constexpr Vec3 kMoveHintPosition{130, -430, 0};
constexpr float kMoveHintFontSize = 46;
constexpr float kMoveHintWidth = 700;
constexpr Color kMoveHintColour = Color::Rgb255(255, 236, 170);

// The count sits right of the box's two small card backs.
constexpr Vec3 kTrickCountPosition{28, 0, 0};
constexpr float kTrickCountFontSize = 44;
constexpr float kTrickCountWidth = 70;

// The last trick: its control just below the scoreboard's left end, its panel in the
// upper left of the felt, between the top bar and seat D, clear of the trick in play.
constexpr Vec3 kLastTrickButtonPosition{-380, 742, 0};
constexpr Vec2 kLastTrickButtonSize{210, 62};
constexpr float kLastTrickButtonFontSize = 32;
constexpr Vec3 kLastTrickPanelPosition{-360, 580, 0};
constexpr Vec2 kLastTrickPanelSize{300, 262};
constexpr Color kLastTrickPanelColour = Color::Rgb255(8, 24, 40, 200);
constexpr Vec2 kLastTrickCardSize{64, 90};
// Each seat's card where the seat sits: A below, B right, C above, D left.
constexpr Vec3 kLastTrickSpots[4] = {{0, -74, 0}, {92, 0, 0}, {0, 74, 0}, {-92, 0, 0}};
constexpr Vec2 kWinnerMarkSize{104, 130};
constexpr Color kWinnerMarkColour = Color::Rgb255(255, 214, 90);

}  // namespace

void BuildTableExtras(GameObject& table, GameObject& managers) {
  Text* line = scene_building::PlaceText("MoveHint", &table, kMoveHintPosition, "",
                                         kMoveHintFontSize, kMoveHintColour, kMoveHintWidth);
  auto* hint = managers.AddComponent<MoveHint>();
  hint->line = line->gameObject();
  managers.AddComponent<AutoPlay>();

  auto* last = managers.AddComponent<LastTrick>();
  GameObject* control =
      scene_building::PlaceImageObject("LastTrickButton", &table, kLastTrickButtonPosition,
                                       kLastTrickButtonSize, "Images/Popup/ButtonBlue");
  scene_building::PlaceText("Txt", control, {0, 0, 0}, "Last trick", kLastTrickButtonFontSize,
                            Color::White(), kLastTrickButtonSize.x);
  scene_building::AddButton(control, scene_building::Calls(last, &LastTrick::Toggle));
  GameObject* panel =
      scene_building::PlaceImageObject("LastTrickPanel", &table, kLastTrickPanelPosition,
                                       kLastTrickPanelSize, "Images/Common/White");
  panel->GetComponent<Image>()->color = kLastTrickPanelColour;
  GameObject* mark = scene_building::PlaceImageObject("WinnerMark", panel, {0, 0, 0},
                                                      kWinnerMarkSize, "Images/Effects/Glow");
  mark->GetComponent<Image>()->color = kWinnerMarkColour;
  for (int seat = 0; seat < 4; ++seat) {
    last->spots[static_cast<std::size_t>(seat)] = scene_building::PlaceImageObject(
        std::string("Card") + "ABCD"[seat], panel, kLastTrickSpots[seat], kLastTrickCardSize, "");
  }
  last->panel = panel;
  last->winnerMark = mark;

  auto* counts = managers.AddComponent<TrickCounts>();
  for (const char* seat : scene_building::kSeatNames) {
    GameObject* box = table.Find(std::string(seat) + "/TrickBox");
    if (box == nullptr) {
      counts->counts.emplace_back();
      continue;
    }
    counts->counts.push_back(scene_building::PlaceText("Count", box, kTrickCountPosition, "0",
                                                       kTrickCountFontSize, Color::White(),
                                                       kTrickCountWidth));
  }
}
