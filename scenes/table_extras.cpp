#include "scenes/table_extras.h"

#include <string>

#include "bidding/bidding_manager.h"
#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/auto_play.h"
#include "presentation/last_trick.h"
#include "presentation/move_hint.h"
#include "presentation/score_sheet_popup.h"
#include "presentation/seat_labels.h"
#include "presentation/table_keys.h"
#include "presentation/trick_counts.h"
#include "scenes/scene_building.h"

namespace {

// Above the two-line hand, below the trick's bottom card and right of seat A's panel and trick
// box, clear of all of them.
// Right of seat A's panel and its trick count, so the line covers neither.
constexpr Vec3 kMoveHintPosition{205, -430, 0};
// While the bid popup is open: just below it, over the top of the hand.
constexpr Vec3 kMoveHintBidPosition{0, -528, 0};
constexpr float kMoveHintFontSize = 40;
constexpr Vec2 kMoveHintSize{640, 68};
constexpr Color kMoveHintColour = Color::Rgb255(255, 236, 170);
constexpr Color kMoveHintPlateColour = Color::Rgb255(8, 24, 40, 215);

// The count sits right of the box's two small card backs.
constexpr Vec3 kTrickCountPosition{28, 0, 0};
constexpr float kTrickCountFontSize = 44;
constexpr float kTrickCountWidth = 70;

// The last trick: its control just below the scoreboard's left end, its panel in the
// upper left of the felt, between the top bar and seat D, clear of the trick in play.
constexpr Vec3 kLastTrickButtonPosition{-380, 742, 0};
constexpr Vec2 kLastTrickButtonSize{250, 62};
constexpr float kLastTrickButtonFontSize = 32;
// The label keeps off the pill's rounded ends.
constexpr float kLastTrickLabelWidth = kLastTrickButtonSize.x - 0.6f * kLastTrickButtonSize.y;
// Opened on demand over the upper left of the felt, under its control: each seat's card
// where the seat sits (A below, B right, C above, D left), half the size of a card in the
// hand, with the seat's name beside it, and a solid gold frame behind the winner's.
constexpr Vec3 kLastTrickPanelPosition{-300, 525, 0};
constexpr Vec2 kLastTrickPanelSize{420, 360};
constexpr Color kLastTrickPanelColour = Color::Rgb255(8, 24, 40, 225);
constexpr Vec2 kLastTrickCardSize{85, 119};
constexpr Vec3 kLastTrickSpots[4] = {{0, -74, 0}, {112, 0, 0}, {0, 74, 0}, {-112, 0, 0}};
// A (below its card) and C (above) at the panel's bottom and top; B and D under theirs.
constexpr Vec3 kLastTrickNameSpots[4] = {{0, -156, 0}, {118, -78, 0}, {0, 156, 0}, {-118, -78, 0}};
constexpr float kLastTrickNameFontSize = 28;
constexpr float kLastTrickNameWidth = 150;
constexpr Vec2 kWinnerMarkSize{97, 131};
constexpr Color kWinnerMarkColour = LastTrick::kWinnerColour;

// The score sheet popup: its title in the panel's band, the columns' header under the
// band's gold edge, and the rows scrolling below it.
constexpr Vec2 kSheetSize{1060, 1240};
constexpr float kSheetTitleFontSize = 60;
constexpr float kSheetLineWidth = 920;
constexpr float kSheetTitleY = 540;
constexpr float kSheetHeaderY = 380;
constexpr Vec3 kSheetRowsPosition{0, -125, 0};
constexpr Vec2 kSheetRowsSize{1000, 930};
constexpr Vec3 kSheetClosePosition{470, 560, 0};
constexpr Vec2 kSheetCloseSize{100, 100};
constexpr Color kSheetHeaderColour = Color::Rgb255(255, 214, 90);
// "Details" beside the round-end popup's own control, well inside the popup's border.
constexpr Vec3 kDetailsPosition{335, -550, 0};
constexpr Vec2 kDetailsSize{180, 100};
// Its word keeps off the button's rim, also where a small window draws it larger.
constexpr float kDetailsFontSize = 34;

// A seat's name in the strip of its panel's frame below the avatar (from -92 to -53), on one
// line inside the frame's sides: a long name, or the partner's with " (Partner)", is drawn
// smaller rather than over the frame.
constexpr Vec3 kSeatLabelPosition{0, -73, 0};
constexpr float kSeatLabelFontSize = 28;
constexpr float kSeatLabelWidth = 172;

void BuildScoreSheet(GameObject& table, GameObject& managers) {
  using scene_building::PlaceText;
  auto* sheet = managers.AddComponent<ScoreSheetPopup>();
  GameObject* black = scene_building::MakeDimmingLayer("scoreSheetBlack", &table);
  scene_building::AddButton(black, scene_building::Calls(sheet, &ScoreSheetPopup::Close));
  GameObject* popup = scene_building::Place("scoreSheetPopup", &table, {0, 0, 0}, kSheetSize);
  scene_building::MakePopupPanel("Panel", popup, kSheetSize);
  PlaceText("Title", popup, {0, kSheetTitleY, 0}, "Score sheet", kSheetTitleFontSize,
            Color::White(), kSheetLineWidth);
  GameObject* header = scene_building::Place("Header", popup, {0, kSheetHeaderY, 0},
                                             {kSheetRowsSize.x, ScoreSheetPopup::kRowHeight});
  for (int c = 0; c < kSheetColumns; ++c) {
    const auto at = static_cast<std::size_t>(c);
    Text* title = PlaceText("C" + std::to_string(c), header, {ScoreSheetPopup::kColumnX[at], 0, 0},
                            "", ScoreSheetPopup::kFontSize, kSheetHeaderColour,
                            ScoreSheetPopup::kColumnWidth[at]);
    title->alignment = c <= 1 ? Text::Align::Left : Text::Align::Right;
    title->minCapHeight = ScoreSheetPopup::kMinCapHeight;
    sheet->header[at] = title;
  }
  GameObject* rows = scene_building::Place("Rows", popup, kSheetRowsPosition, kSheetRowsSize);
  auto* scroll = rows->AddComponent<ScrollView>();
  rows->AddComponent<Mask>();
  scroll->content = scene_building::Place("Content", rows, {0, 0, 0}, kSheetRowsSize);
  sheet->view = scroll;
  sheet->empty = PlaceText("Empty", popup, {0, kSheetHeaderY - 90, 0}, "No round has ended yet.",
                           ScoreSheetPopup::kFontSize, Color::White(), kSheetLineWidth);
  GameObject* close = scene_building::PlaceImageObject("Close", popup, kSheetClosePosition,
                                                       kSheetCloseSize, "Images/Popup/CloseButton");
  scene_building::AddButton(close, scene_building::Calls(sheet, &ScoreSheetPopup::Close));
  sheet->black = black;
  sheet->popup = popup;

  // A clear control over the whole scoreboard, so a tap anywhere on it opens the sheet.
  if (GameObject* board = table.Find("Scoreboard")) {
    GameObject* tap = scene_building::PlaceImageObject("SheetTap", board, {0, 0, 0}, board->size(),
                                                       "Images/Common/White");
    tap->GetComponent<Image>()->color = Color{1, 1, 1, 0};
    scene_building::AddButton(tap, scene_building::Calls(sheet, &ScoreSheetPopup::Open));
  }
  if (GameObject* roundEnd = table.Find("endTurnPopup")) {
    GameObject* details = scene_building::PlaceImageObject(
        "detailsButton", roundEnd, kDetailsPosition, kDetailsSize, "Images/Popup/ButtonBlue");
    PlaceText("Txt", details, {0, 0, 0}, "Details", kDetailsFontSize, Color::White(),
              kDetailsSize.x - 24);
    scene_building::AddButton(details, scene_building::Calls(sheet, &ScoreSheetPopup::Open));
  }
}

}  // namespace

void BuildTableExtras(GameObject& table, GameObject& managers) {
  GameObject* line = scene_building::PlaceImageObject("MoveHint", &table, kMoveHintPosition,
                                                      kMoveHintSize, "Images/Common/White");
  line->GetComponent<Image>()->color = kMoveHintPlateColour;
  scene_building::PlaceText("Txt", line, {0, 0, 0}, "", kMoveHintFontSize, kMoveHintColour,
                            kMoveHintSize.x);
  auto* hint = managers.AddComponent<MoveHint>();
  hint->line = line;
  hint->playPosition = kMoveHintPosition;
  hint->bidPosition = kMoveHintBidPosition;
  if (const BiddingManager* bidding = managers.GetComponent<BiddingManager>())
    hint->bidPopup = bidding->biddingPopup;
  managers.AddComponent<AutoPlay>();

  auto* last = managers.AddComponent<LastTrick>();
  GameObject* control =
      scene_building::PlaceImageObject("LastTrickButton", &table, kLastTrickButtonPosition,
                                       kLastTrickButtonSize, "Images/Popup/ButtonBlue");
  scene_building::PlaceText("Txt", control, {0, 0, 0}, "Last trick", kLastTrickButtonFontSize,
                            Color::White(), kLastTrickLabelWidth)
      ->fitWidth = true;
  Button* lastControl =
      scene_building::AddButton(control, scene_building::Calls(last, &LastTrick::Toggle));
  managers.AddComponent<TableKeys>()->lastTrickControl = lastControl;
  GameObject* panel =
      scene_building::PlaceImageObject("LastTrickPanel", &table, kLastTrickPanelPosition,
                                       kLastTrickPanelSize, "Images/Common/White");
  panel->GetComponent<Image>()->color = kLastTrickPanelColour;
  GameObject* mark = scene_building::PlaceImageObject("WinnerMark", panel, {0, 0, 0},
                                                      kWinnerMarkSize, "Images/Common/White");
  mark->GetComponent<Image>()->color = kWinnerMarkColour;
  for (int seat = 0; seat < 4; ++seat) {
    const auto at = static_cast<std::size_t>(seat);
    last->spots[at] = scene_building::PlaceImageObject(
        std::string("Card") + "ABCD"[seat], panel, kLastTrickSpots[seat], kLastTrickCardSize, "");
    Text* name = scene_building::PlaceText(std::string("Name") + "ABCD"[seat], panel,
                                           kLastTrickNameSpots[seat], "", kLastTrickNameFontSize,
                                           LastTrick::kNameColour, kLastTrickNameWidth);
    name->fitWidth = true;
    last->names[at] = name;
  }
  last->panel = panel;
  last->winnerMark = mark;

  BuildScoreSheet(table, managers);

  auto* seatLabels = managers.AddComponent<SeatLabels>();
  for (int seat = 0; seat < 4; ++seat) {
    if (GameObject* anchor = table.Find(scene_building::kSeatNames[seat])) {
      Text* label = scene_building::PlaceText("SeatName", anchor, kSeatLabelPosition, "",
                                              kSeatLabelFontSize, Color::White(), kSeatLabelWidth);
      label->fitWidth = true;
      seatLabels->labels[static_cast<std::size_t>(seat)] = label;
    }
    const std::string box = std::string("Scoreboard/Solo") + "ABCD"[seat] + "/NameTxt";
    if (GameObject* name = table.Find(box))
      seatLabels->boxLabels[static_cast<std::size_t>(seat)] = name->GetComponent<Text>();
  }

  auto* counts = managers.AddComponent<TrickCounts>();
  for (const char* seat : scene_building::kSeatNames) {
    GameObject* box = table.Find(std::string(seat) + "/TrickBox");
    if (box == nullptr) {
      counts->counts.emplace_back();
      continue;
    }
    Text* count = scene_building::PlaceText("Count", box, kTrickCountPosition, "0",
                                            kTrickCountFontSize, Color::White(), kTrickCountWidth);
    count->minCapHeight = scene_building::kFigureMinCapHeight;
    counts->counts.push_back(count);
  }
}
