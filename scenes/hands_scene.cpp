#include "scenes/hands_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "presentation/art_paths.h"
#include "presentation/hands_screen.h"
#include "presentation/replay_coach.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::AddButton;
using scene_building::AddText;
using scene_building::kCardSize;
using scene_building::kScreenSize;
using scene_building::kThrowLocations;
using scene_building::Place;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;
using scene_building::PlaceText;

constexpr const char* kFeltSprite = "Images/Table/Felt";
constexpr Color kFeltGreen = Color::Rgb255(21, 115, 14);
constexpr Color kWinnerGold = Color::Rgb255(255, 200, 40);
constexpr Color kStatusColour = Color::Rgb255(230, 240, 230);
constexpr Color kRowTextColour = Color::Rgb255(255, 255, 255);

constexpr float kTitleFont = 60;
constexpr float kTextFont = 32;
constexpr float kSmallFont = 28;
// The replay's texts, at the sizes the table's own seat labels and lines use.
constexpr float kReplayFont = 40;
constexpr float kReplaySmallFont = 36;

// The list: a page of rows under the title, page controls and "Close" below.
constexpr Vec3 kTitlePosition{0, 860, 0};
constexpr Vec3 kStatusPosition{0, 780, 0};
constexpr float kFirstRowY = 640;
// Row r is centred at 640 - 168r, so row 2 sits at 304; rows 148 high leave 20 units between
// neighbours.
constexpr float kRowPitch = 168;
constexpr Vec2 kRowSize{980, 148};
constexpr Vec2 kControlSize{240, 100};
constexpr float kPageControlsY = -740;
constexpr Vec3 kListClosePosition{0, -860, 0};

// The replay: C's hand along the top, A's along the bottom, B's and D's down the sides;
// the trick in the middle where the table throws it.
constexpr Vec2 kHandCardSize{110, 154};
constexpr float kRowCardStep = 62;
// B's and D's hands stand in two columns of seven and six, each card showing its rank and
// its suit above the next.
constexpr float kColumnCardStep = 92;
constexpr int kColumnCards = 7;
constexpr float kColumnGap = 62;
constexpr float kTopHandY = 650;
constexpr float kBottomHandY = -520;
constexpr float kSideHandX = 440;
constexpr float kSideHandTop = 320;
constexpr Vec2 kWinnerMarkSize{224, 292};
constexpr Vec3 kSeatLabelPositions[4] = {{0, -640, 0}, {315, 430, 0}, {0, 770, 0}, {-315, 430, 0}};
constexpr float kSeatLabelWidths[4] = {900, 400, 900, 400};
constexpr Vec3 kRoundTitlePosition{60, 900, 0};
constexpr Vec3 kTrickTextPosition{0, 840, 0};
constexpr Vec3 kScorePosition{0, -320, 0};
constexpr Vec3 kResultPosition{0, -380, 0};
constexpr float kSliderY = -730;
constexpr float kSliderWidth = 840;
constexpr Vec2 kSliderTrackSize{kSliderWidth + 40, 16};
constexpr Vec2 kSliderKnobSize{44, 64};
constexpr float kReplayControlsY = -850;
constexpr Vec3 kReplayClosePosition{-440, 900, 0};
constexpr Vec2 kCloseSize{180, 80};

// The button goes on the image object itself and the label on a child of the same size. Returning
// the control lets a caller keep it, as the list does with its close button, or set a shortcut on
// its Button, as "Back" and "Forward" do.
GameObject* PlaceControl(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                         const char* sprite, const std::string& label, HandsScreen* screen,
                         void (HandsScreen::*action)()) {
  GameObject* control = PlaceImageObject(name, parent, position, size, sprite);
  AddButton(control, screen, action);
  AddText(Place("Label", control, {0, 0, 0}, size), label, kTextFont);
  return control;
}

void BuildList(GameObject* root, HandsScreen* screen) {
  GameObject* list = Place("HandsList", root, {0, 0, 0}, kScreenSize);
  screen->listPanel = list;
  PlaceText("Title", list, kTitlePosition, "Hands", kTitleFont, Color::White(), 900);
  screen->listStatus =
      PlaceText("Status", list, kStatusPosition, "", kSmallFont, kStatusColour, 980);
  for (int row = 0; row < HandsScreen::kRowsPerPage; ++row) {
    GameObject* line =
        PlaceImageObject("Row" + std::to_string(row), list, {0, kFirstRowY - row * kRowPitch, 0},
                         kRowSize, art::paths::kButtonBlue);
    // The tap handler keeps a Ref, not the raw pointer, and asks it for the screen at each tap,
    // doing nothing when it yields none. It passes the row's place on the page, since which page
    // is showing is not known here.
    const Ref<HandsScreen> handle = screen;
    AddButton(line, [handle, row] {
      if (HandsScreen* target = handle.get())
        target->OpenRow(row);
    });
    // 40 units narrower than the row, which leaves a margin of 20 on either side.
    Text* text = AddText(Place("Text", line, {0, 0, 0}, {kRowSize.x - 40, kRowSize.y}), "",
                         kTextFont, kRowTextColour);
    text->bold = false;
    screen->rows[row] = line;
    screen->rowTexts[row] = text;
  }
  PlaceControl("Newer", list, {-330, kPageControlsY, 0}, kControlSize, art::paths::kButtonGreen,
               "Newer", screen, &HandsScreen::PreviousPage);
  screen->pageText =
      PlaceText("Page", list, {0, kPageControlsY, 0}, "", kSmallFont, kStatusColour, 360);
  PlaceControl("Older", list, {330, kPageControlsY, 0}, kControlSize, art::paths::kButtonGreen,
               "Older", screen, &HandsScreen::NextPage);
  // The replay's "List" button is bound to this same Close method, so a change to Close affects
  // both panels.
  screen->listClose = PlaceControl("Close", list, kListClosePosition, kControlSize,
                                   art::paths::kButtonOrange, "Close", screen, &HandsScreen::Close);
}

Vec3 HandCardPosition(int seat, int index) {
  const float rowLeft = -kRowCardStep * (HandsScreen::kHandSize - 1) / 2;
  switch (seat) {
    case 0:
      return {rowLeft + index * kRowCardStep, kBottomHandY, 0};
    case 1:
    case 3: {
      // The second column lies over the first's right side, as a fan does, so the first's
      // corners stay in view.
      const int column = index / kColumnCards;
      const float y = kSideHandTop - static_cast<float>(index % kColumnCards) * kColumnCardStep;
      const float left = seat == 1 ? kSideHandX - kColumnGap : -kSideHandX;
      return {left + static_cast<float>(column) * kColumnGap, y, 0};
    }
    case 2:
      return {rowLeft + index * kRowCardStep, kTopHandY, 0};
    default:
      return {};
  }
}

// The coach's review in the replay: a gold mark over each slider stop it flags (hidden
// until then) and its line between the top hand and the side seats' labels.
constexpr Vec3 kCoachLinePosition{0, 505, 0};
constexpr float kCoachLineWidth = 1000;
constexpr float kCoachFont = 30;
constexpr float kCoachMarkY = 44;
constexpr Vec2 kCoachMarkSize{22, 22};

void BuildReplayCoach(GameObject* replay, GameObject* slider, HandsScreen* screen, float left,
                      float step) {
  auto* coach = screen->gameObject()->AddComponent<ReplayCoach>();
  coach->screen = screen;
  coach->line = PlaceText("CoachLine", replay, kCoachLinePosition, "", kCoachFont, kWinnerGold,
                          kCoachLineWidth);
  for (std::size_t stop = 0; stop < coach->marks.size(); ++stop) {
    GameObject* mark = PlaceImageObject("CoachMark" + std::to_string(stop), slider,
                                        {left + static_cast<float>(stop) * step, kCoachMarkY, 0},
                                        kCoachMarkSize, art::paths::kButtonOrange);
    mark->GetComponent<Image>()->color = kWinnerGold;
    mark->SetActive(false);
    coach->marks[stop] = mark;
  }
  const Ref<ReplayCoach> handle = coach;
  screen->afterPaint = [handle] {
    if (ReplayCoach* c = handle.get())
      c->Repaint();
  };
}

void BuildReplay(GameObject* root, HandsScreen* screen) {
  GameObject* replay = Place("Replay", root, {0, 0, 0}, kScreenSize);
  screen->replayPanel = replay;
  const char* seatNames[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
  for (int seat = 0; seat < HandsScreen::kSeats; ++seat) {
    GameObject* hand = Place(std::string(seatNames[seat]) + "Hand", replay, {0, 0, 0}, kScreenSize);
    for (int i = 0; i < HandsScreen::kHandSize; ++i)
      screen->handCards[seat][i] = PlaceImage("Card" + std::to_string(i), hand,
                                              HandCardPosition(seat, i), kHandCardSize, "");
    Text* label = PlaceText(
        std::string(seatNames[seat]) + "Label", replay, kSeatLabelPositions[seat], "",
        seat % 2 == 0 ? kReplayFont : kReplaySmallFont, Color::White(), kSeatLabelWidths[seat]);
    screen->seatTexts[seat] = label;
  }
  GameObject* trick = Place("Trick", replay, {0, 0, 0}, kScreenSize);
  for (int seat = 0; seat < HandsScreen::kSeats; ++seat) {
    GameObject* mark =
        PlaceImageObject(std::string("Winner") + seatNames[seat], trick, kThrowLocations[seat],
                         kWinnerMarkSize, art::paths::kButtonOrange);
    mark->GetComponent<Image>()->color = kWinnerGold;
    screen->winnerMarks[seat] = mark;
    screen->trickCards[seat] = PlaceImage(std::string("Played") + seatNames[seat], trick,
                                          kThrowLocations[seat], kCardSize, "");
  }
  screen->roundTitle =
      PlaceText("RoundTitle", replay, kRoundTitlePosition, "", kReplayFont, Color::White(), 820);
  screen->trickText =
      PlaceText("TrickText", replay, kTrickTextPosition, "", kReplaySmallFont, kStatusColour, 900);
  screen->scoreText =
      PlaceText("Scores", replay, kScorePosition, "", kReplaySmallFont, Color::White(), 1000);
  screen->resultText =
      PlaceText("Result", replay, kResultPosition, "", kReplaySmallFont, kWinnerGold, 1000);

  // The slider: a stop for every trick count from 0 (the deal) to 13; a tap on a stop
  // shows the round after that many tricks.
  GameObject* slider = Place("Slider", replay, {0, kSliderY, 0}, {kSliderWidth + 80, 90});
  PlaceImage("Track", slider, {0, 0, 0}, kSliderTrackSize, art::paths::kButtonBlue);
  const float step = kSliderWidth / HandsScreen::kHandSize;
  const float left = -kSliderWidth / 2;
  for (int stop = 0; stop <= HandsScreen::kHandSize; ++stop) {
    GameObject* target =
        Place("Stop" + std::to_string(stop), slider, {left + stop * step, 0, 0}, {step, 90});
    const Ref<HandsScreen> handle = screen;
    AddButton(target, [handle, stop] {
      if (HandsScreen* s = handle.get())
        s->ShowTricks(stop);
    });
  }
  screen->sliderKnob =
      PlaceImageObject("Knob", slider, {left, 0, 0}, kSliderKnobSize, art::paths::kButtonOrange);
  screen->sliderLeft = left;
  screen->sliderStep = step;
  BuildReplayCoach(replay, slider, screen, left, step);

  PlaceControl("PreviousRound", replay, {-405, kReplayControlsY, 0}, kControlSize,
               art::paths::kButtonGreen, "< Round", screen, &HandsScreen::PreviousRound);
  PlaceControl("Back", replay, {-135, kReplayControlsY, 0}, kControlSize, art::paths::kButtonBlue,
               "Back", screen, &HandsScreen::Back)
      ->GetComponent<Button>()
      ->shortcut = "Left";
  PlaceControl("Forward", replay, {135, kReplayControlsY, 0}, kControlSize, art::paths::kButtonBlue,
               "Forward", screen, &HandsScreen::Forward)
      ->GetComponent<Button>()
      ->shortcut = "Right";
  PlaceControl("NextRound", replay, {405, kReplayControlsY, 0}, kControlSize,
               art::paths::kButtonGreen, "Round >", screen, &HandsScreen::NextRound);
  PlaceControl("Close", replay, kReplayClosePosition, kCloseSize, art::paths::kButtonOrange, "List",
               screen, &HandsScreen::Close);
  replay->SetActive(false);
}

}  // namespace

void BuildHandsScene(Scene& scene) {
  GameObject* root = Place("Hands", scene.Root(), {0, 0, 0}, kScreenSize);
  Image* felt = PlaceImage("Felt", root, {0, 0, 0}, kScreenSize, kFeltSprite);
  felt->color = kFeltGreen;
  scene_building::FillView(felt->gameObject());
  GameObject* managers = Place("Managers", scene.Root(), {0, 0, 0}, {0, 0});
  // The panels are built after this call, so while the component is being added its panel, text
  // and card fields are not yet set.
  auto* screen = managers->AddComponent<HandsScreen>();
  BuildList(root, screen);
  BuildReplay(root, screen);
}
