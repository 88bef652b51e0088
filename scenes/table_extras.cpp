#include "scenes/table_extras.h"

#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/auto_play.h"
#include "presentation/move_hint.h"
#include "scenes/scene_building.h"

namespace {

// Above the two-line hand, below the trick's bottom card and right of seat A's panel and trick
// box, clear of all of them.
constexpr Vec3 kMoveHintPosition{130, -430, 0};
constexpr float kMoveHintFontSize = 46;
constexpr float kMoveHintWidth = 700;
constexpr Color kMoveHintColour = Color::Rgb255(255, 236, 170);

}  // namespace

void BuildTableExtras(GameObject& table, GameObject& managers) {
  Text* line = scene_building::PlaceText("MoveHint", &table, kMoveHintPosition, "",
                                         kMoveHintFontSize, kMoveHintColour, kMoveHintWidth);
  auto* hint = managers.AddComponent<MoveHint>();
  hint->line = line->gameObject();
  managers.AddComponent<AutoPlay>();
}
