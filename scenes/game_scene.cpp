#include "scenes/game_scene.h"

#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deal_manager.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/score_manager.h"
#include "match/settings_popup.h"
#include "match/turn_manager.h"
#include "presentation/game_speed.h"
#include "presentation/resting_pose.h"
#include "progression/game_stats_manager.h"
#include "scenes/scene_building.h"
#include "scenes/store_problem_line.h"
#include "scenes/table_badges.h"
#include "scenes/table_bidding.h"
#include "scenes/table_coach.h"
#include "scenes/table_extras.h"
#include "scenes/table_goals.h"
#include "scenes/table_layout.h"
#include "scenes/table_play.h"
#include "scenes/table_popups.h"
#include "scenes/table_presentation.h"
#include "scenes/table_progression.h"
#include "scenes/table_round_end.h"
#include "scenes/table_services.h"
#include "scenes/table_settings.h"
#include "scenes/table_start_up.h"
#include "scenes/table_theme.h"
#include "scenes/table_undo_claim.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"

namespace {

using scene_building::AddImage;
using scene_building::FillView;
using scene_building::kCardSize;
using scene_building::kMiddleName;
using scene_building::kMiddleSize;
using scene_building::kScreenSize;
using scene_building::kSeatAnchors;
using scene_building::kSeatNames;
using scene_building::kSeatSize;
using scene_building::kThrowLocations;
using scene_building::kThrowNames;
using scene_building::Place;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;

// Placement on the 1080 x 1920 table, origin at the centre, y up. Each seat's anchor is
// the spot its panel is dressed around; the turn indicator sits on it and the trick box
// beside it, on the side towards the middle of the table.
constexpr Vec3 kTrickBoxOffsets[4] = {{170, -55, 0}, {-175, -60, 0}, {170, -20, 0}, {175, -60, 0}};
constexpr Vec2 kIndicatorSize{230, 230};
constexpr Vec2 kTrickBoxSize{136, 64};
constexpr const char* kIndicatorSprite = "Images/Table/TurnIndicator";
constexpr const char* kRippleSprite = "Images/Table/TurnRipple";
constexpr const char* kTrickBoxSprite = "Images/PlayerBoard/TrickBox";
constexpr const char* kFeltSprite = "Images/Table/Felt";
constexpr const char* kTopBarSprite = "Images/Table/TopBar";
constexpr const char* kThrowSpotSprite = "Images/Table/ThrowSpot";
// The stored background's default ("Green"); ThemeManager sets the stored one.
constexpr Color kFeltGreen = Color::Rgb255(21, 115, 14);
constexpr Vec3 kTopBarPosition{0, 865, 0};
constexpr Vec2 kTopBarSize{1080, 190};
// A landed card's size (the trick shows cards at 0.7 of the hand's), with a small margin.
constexpr Vec2 kThrowSpotSize{132, 182};
constexpr float kThrowSpotOpacity = 0.8f;

// The turn indicator of a seat: an image that fades in and bounces, with the ripple
// "AnimPoint" under it. Hidden until the turn reaches the seat.
GameObject* MakeTurnIndicator(GameObject* seat) {
  GameObject* indicator = Place("TurnIndicator", seat, {0, 0, 0}, kIndicatorSize);
  AddImage(indicator, kIndicatorSprite);
  PlaceImage("AnimPoint", indicator, {0, 0, 0}, kIndicatorSize, kRippleSprite)->color.a = 0;
  indicator->SetActive(false);
  return indicator;
}

// The table's drawing order, back to front, for what the builders leave in another order:
// the seat panels go over the bot fans (an avatar sits on its card backs), the top bar's
// controls and the emotes over the cards, and the table's own popups last, each over its
// dimming layer (the level-up over the round end, which opens it).
// clang-format off
constexpr const char* kDrawnLast[] = {
    "SeatA", "SeatB", "SeatC", "SeatD",
    "bannerCover", "Scoreboard", "NewGameButton", "SettingsButton", "InMatchSettingsButton",
    "StatisticsButton", "GoalsButton",
    "SmileBubbles", "PlayerSmileButton", "playerSmileContainer", "spadesAnimHolder", "MoveHint", "LastTrickButton", "LastTrickPanel", "UndoButton", "ClaimButton",
    "statsBlack", "statsPopup", "endTurnBlack", "endTurnPopup", "goalsBlack", "goalsPopup", "levelBlack", "levelPopup", "scoreSheetBlack", "scoreSheetPopup", "roundReviewBlack", "roundReviewPopup"};
// clang-format on

void ArrangeDrawingOrder(GameObject& table) {
  for (const char* name : kDrawnLast) {
    if (GameObject* object = table.Find(name))
      object->SetAsLastSibling();
  }
}

}  // namespace

void BuildGameScene(Scene& scene) {
  // The stored pace of play holds for everything this table starts.
  ApplyStoredGameSpeed();
  GameObject* root = scene.Root();
  GameObject* table = Place("Table", root, {0, 0, 0}, kScreenSize);
  // The felt is neutral grey; its colour is the table's theme, multiplied in.
  Image* felt = PlaceImage("gameBg", table, {0, 0, 0}, kScreenSize, kFeltSprite);
  felt->color = kFeltGreen;
  // In a window of another shape the felt and the bars reach its edges around the table.
  FillView(felt->gameObject());
  FillView(PlaceImageObject("TopBar", table, kTopBarPosition, kTopBarSize, kTopBarSprite),
           ViewFill::Reach::kTopBand);

  GameObject* seats[4];
  GameObject* indicators[4];
  GameObject* boxes[4];
  for (int i = 0; i < 4; ++i) {
    seats[i] = Place(kSeatNames[i], table, kSeatAnchors[i], kSeatSize);
    boxes[i] =
        PlaceImageObject("TrickBox", seats[i], kTrickBoxOffsets[i], kTrickBoxSize, kTrickBoxSprite);
    indicators[i] = MakeTurnIndicator(seats[i]);
  }

  // Faint outlines where the trick's cards come to rest.
  GameObject* spots = Place("ThrowSpots", table, {0, 0, 0}, kMiddleSize);
  for (const Vec3 at : kThrowLocations)
    PlaceImage("Spot", spots, at, kThrowSpotSize, kThrowSpotSprite)->color.a = kThrowSpotOpacity;
  GameObject* middle = Place(kMiddleName, table, {0, 0, 0}, kMiddleSize);
  for (int i = 0; i < 4; ++i)
    Place(kThrowNames[i], middle, kThrowLocations[i], kCardSize);

  // Cards are made under the holder, drawn over the middle; the hands the builders below
  // add are drawn over it, and ArrangeDrawingOrder puts the seats and popups over those.
  GameObject* holder = Place("cardHolder", table, {0, 0, 0}, kScreenSize);

  // The card template stays hidden; every card on the table is a copy of it.
  GameObject* templates = Place("Templates", root, {0, 0, 0}, {0, 0});
  GameObject* cardTemplate = Place("cards", templates, {0, 0, 0}, kCardSize);
  cardTemplate->AddComponent<Image>();
  cardTemplate->AddComponent<Card>();
  templates->SetActive(false);

  // The managers, in the order their "when created" and "when its scene starts" hooks
  // must run: the stored preferences first, the match driver last.
  GameObject* managers = Place("Managers", root, {0, 0, 0}, {0, 0});
  managers->AddComponent<PlayerPrefsManager>();
  managers->AddComponent<PlayerProfileManager>();
  managers->AddComponent<GameStatsManager>();
  managers->AddComponent<TableStartUp>();
  BuildTableServices(*table, *managers);
  BuildTableTheme(*table, *managers);
  BuildTablePresentation(*table, *managers);

  auto* logic = managers->AddComponent<GameLogic>();
  logic->playerABox = boxes[0];
  logic->playerBBox = boxes[1];
  logic->playerCBox = boxes[2];
  logic->playerDBox = boxes[3];
  managers->AddComponent<ScoreManager>();
  auto* turns = managers->AddComponent<TurnManager>();
  turns->playerAIndicator = indicators[0];
  turns->playerBIndicator = indicators[1];
  turns->playerCIndicator = indicators[2];
  turns->playerDIndicator = indicators[3];
  managers->AddComponent<DealManager>();
  BuildTableBidding(*table, *managers);
  BuildTablePlay(*table, *managers);
  BuildTableProgression(*table, *managers);
  BuildTableGoals(*table, *managers);
  BuildTableBadges(*table, *managers);
  BuildTableRoundEnd(*table, *managers);

  auto* driver = managers->AddComponent<DeckManager>();
  driver->cards = cardTemplate;
  driver->cardHolder = holder;
  BuildTablePopups(*table, *managers);
  BuildTableExtras(*table, *managers);
  BuildUndoClaimControls(*table, *managers);
  BuildTableCoach(*table, *managers);
  // The settings go over every other popup, the new-game popup included.
  SettingsPopup* settings = BuildSettingsPopup(*root, *managers);
  BuildTableSettings(*table, *root, *managers, *settings);
  ArrangeDrawingOrder(*table);

  // What a match animates on the seats and the scoreboard returns to this look when a new
  // match cuts its animations short.
  for (const char* name : kSeatNames)
    MarkRestingPoses(*table->Find(name));
  if (GameObject* board = table->Find("Scoreboard"))
    MarkRestingPoses(*board);
  PlaceStoreProblemLine(*table);
  // Last, so it takes the design of every group as built (and their resting poses with it).
  BuildTableArrangement(*table, *managers);
}
