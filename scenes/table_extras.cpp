#include "scenes/table_extras.h"

#include <string>

#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/auto_play.h"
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

}  // namespace

void BuildTableExtras(GameObject& table, GameObject& managers) {
  Text* line = scene_building::PlaceText("MoveHint", &table, kMoveHintPosition, "",
                                         kMoveHintFontSize, kMoveHintColour, kMoveHintWidth);
  auto* hint = managers.AddComponent<MoveHint>();
  hint->line = line->gameObject();
  managers.AddComponent<AutoPlay>();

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
