#include "scenes/table_coach.h"

#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "presentation/coach_hint.h"
#include "presentation/round_review_popup.h"
#include "presentation/table_keys.h"
#include "presentation/table_strip.h"
#include "progression/coach_stats.h"
#include "scenes/scene_building.h"

namespace {

constexpr float kHintLineFontSize = 32;
constexpr float kHintLabelFontSize = 32;
constexpr Color kHintLineColour = Color::Rgb255(255, 236, 170);
constexpr Color kHintPlateColour = Color::Rgb255(8, 24, 40, 225);

// "Review" on the round-end popup, mirroring "Details" left of its main control.
constexpr Vec3 kReviewButtonPosition{-335, -550, 0};
constexpr Vec2 kReviewButtonSize{180, 100};
constexpr float kReviewButtonFontSize = 34;
// The review popup: its title in the panel's band, the text below it.
constexpr Vec2 kReviewSize{1000, 1100};
constexpr Vec3 kReviewTitlePosition{0, 470, 0};
constexpr float kReviewTitleFontSize = 56;
constexpr Vec3 kReviewBodyPosition{0, -40, 0};
constexpr Vec2 kReviewBodySize{880, 860};
constexpr float kReviewFontSize = 32;
constexpr Vec3 kReviewClosePosition{440, 490, 0};
constexpr Vec2 kReviewCloseSize{100, 100};

void BuildRoundReview(GameObject& table, GameObject& managers) {
  auto* review = managers.AddComponent<RoundReviewPopup>();
  GameObject* black = scene_building::MakeDimmingLayer("roundReviewBlack", &table);
  scene_building::AddButton(black, scene_building::Calls(review, &RoundReviewPopup::Close));
  GameObject* popup = scene_building::Place("roundReviewPopup", &table, {0, 0, 0}, kReviewSize);
  scene_building::MakePopupPanel("Panel", popup, kReviewSize);
  scene_building::PlaceText("Title", popup, kReviewTitlePosition, "Your round",
                            kReviewTitleFontSize, Color::White(), kReviewBodySize.x);
  Text* body = scene_building::PlaceText("Body", popup, kReviewBodyPosition, "", kReviewFontSize,
                                         Color::White(), kReviewBodySize.x);
  body->gameObject()->SetSize(kReviewBodySize);
  body->alignment = Text::Align::Left;
  GameObject* close = scene_building::PlaceImageObject(
      "Close", popup, kReviewClosePosition, kReviewCloseSize, "Images/Popup/CloseButton");
  scene_building::AddButton(close, scene_building::Calls(review, &RoundReviewPopup::Close));
  black->SetActive(false);
  popup->SetActive(false);
  review->black = black;
  review->popup = popup;
  review->body = body;
  if (GameObject* roundEnd = table.Find("endTurnPopup")) {
    GameObject* button =
        scene_building::PlaceImageObject("coachReviewButton", roundEnd, kReviewButtonPosition,
                                         kReviewButtonSize, "Images/Popup/ButtonBlue");
    scene_building::PlaceText("Txt", button, {0, 0, 0}, "Review", kReviewButtonFontSize,
                              Color::White(), kReviewButtonSize.x - 24);
    scene_building::AddButton(button, scene_building::Calls(review, &RoundReviewPopup::Open));
  }
}

}  // namespace

void BuildTableCoach(GameObject& table, GameObject& managers) {
  auto* hint = managers.AddComponent<CardHintControl>();
  const table_strip::ControlPlace place = table_strip::HintControl();
  GameObject* control = scene_building::PlaceImageObject("CardHint", &table, place.position,
                                                         place.size, "Images/Popup/ButtonBlue");
  scene_building::PlaceText("Txt", control, {0, 0, 0}, "Hint", kHintLabelFontSize, Color::White(),
                            place.size.x);
  Button* button =
      scene_building::AddButton(control, scene_building::Calls(hint, &CardHintControl::Press));
  const table_strip::ControlPlace linePlace = table_strip::HintLine();
  GameObject* line = scene_building::PlaceImageObject("CardHintLine", &table, linePlace.position,
                                                      linePlace.size, "Images/Common/White");
  line->GetComponent<Image>()->color = kHintPlateColour;
  scene_building::PlaceText("Txt", line, {0, 0, 0}, "", kHintLineFontSize, kHintLineColour,
                            linePlace.size.x - 24);
  line->SetActive(false);
  hint->control = control;
  hint->line = line;
  if (TableKeys* keys = managers.GetComponent<TableKeys>())
    keys->cardHintControl = button;
  BuildRoundReview(table, managers);

  // Every round the table scores is reviewed and counted for the statistics.
  auto* stats = managers.AddComponent<CoachStats>();
  if (DeckManager* driver = managers.GetComponent<DeckManager>()) {
    const Ref<CoachStats> handle = stats;
    driver->onRoundScored = [handle](const match::MatchModel& model) {
      if (CoachStats* counter = handle.get())
        counter->RoundScored(model);
    };
  }
}
