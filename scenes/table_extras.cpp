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
constexpr Vec2 kLastTrickButtonSize{210, 62};
constexpr float kLastTrickButtonFontSize = 32;
// Between the control and seat D's bid indicator, so it hides neither.
constexpr Vec3 kLastTrickPanelPosition{-360, 622, 0};
constexpr Vec2 kLastTrickPanelSize{240, 176};
constexpr Color kLastTrickPanelColour = Color::Rgb255(8, 24, 40, 200);
constexpr Vec2 kLastTrickCardSize{56, 79};
// Each seat's card where the seat sits: A below, B right, C above, D left.
constexpr Vec3 kLastTrickSpots[4] = {{0, -44, 0}, {80, 0, 0}, {0, 44, 0}, {-80, 0, 0}};
constexpr Vec2 kWinnerMarkSize{92, 114};
constexpr Color kWinnerMarkColour = Color::Rgb255(255, 214, 90);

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

// A seat's name in the strip of its panel below the avatar.
constexpr Vec3 kSeatLabelPosition{0, -86, 0};
constexpr float kSeatLabelFontSize = 28;
constexpr float kSeatLabelWidth = 196;
// The partner's label carries " (Partner)" and has the top of the table to itself: one line.
constexpr float kPartnerLabelWidth = 260;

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
                            Color::White(), kLastTrickButtonSize.x);
  Button* lastControl =
      scene_building::AddButton(control, scene_building::Calls(last, &LastTrick::Toggle));
  managers.AddComponent<TableKeys>()->lastTrickControl = lastControl;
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

  BuildScoreSheet(table, managers);

  auto* seatLabels = managers.AddComponent<SeatLabels>();
  for (int seat = 0; seat < 4; ++seat) {
    if (GameObject* anchor = table.Find(scene_building::kSeatNames[seat]))
      seatLabels->labels[static_cast<std::size_t>(seat)] = scene_building::PlaceText(
          "SeatName", anchor, kSeatLabelPosition, "", kSeatLabelFontSize, Color::White(),
          seat == 2 ? kPartnerLabelWidth : kSeatLabelWidth);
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
