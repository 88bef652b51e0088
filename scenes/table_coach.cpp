#include "scenes/table_coach.h"

#include "engine/game_object.h"
#include "engine/widgets.h"
#include "presentation/coach_hint.h"
#include "presentation/hand_strip.h"
#include "presentation/table_keys.h"
#include "scenes/scene_building.h"

namespace {

constexpr float kHintLineFontSize = 32;
constexpr float kHintLabelFontSize = 28;
constexpr Vec3 kHintLabelPosition{0, -58, 0};
constexpr Color kHintLineColour = Color::Rgb255(255, 236, 170);
constexpr Color kHintPlateColour = Color::Rgb255(8, 24, 40, 225);

}  // namespace

void BuildTableCoach(GameObject& table, GameObject& managers) {
  auto* hint = managers.AddComponent<CardHintControl>();
  GameObject* control =
      scene_building::PlaceImageObject("CardHint", &table, hand_strip::HintControlPosition(),
                                       hand_strip::kHintControlSize, "Images/Bidding/HintOn");
  scene_building::PlaceText("Label", control, kHintLabelPosition, "Hint", kHintLabelFontSize,
                            Color::White(), hand_strip::kHintControlSize.x + 40);
  Button* button =
      scene_building::AddButton(control, scene_building::Calls(hint, &CardHintControl::Press));
  GameObject* line =
      scene_building::PlaceImageObject("CardHintLine", &table, hand_strip::HintLinePosition(),
                                       hand_strip::kHintLineSize, "Images/Common/White");
  line->GetComponent<Image>()->color = kHintPlateColour;
  scene_building::PlaceText("Txt", line, {0, 0, 0}, "", kHintLineFontSize, kHintLineColour,
                            hand_strip::kHintLineSize.x - 24);
  line->SetActive(false);
  hint->control = control;
  hint->line = line;
  if (TableKeys* keys = managers.GetComponent<TableKeys>())
    keys->cardHintControl = button;
}
