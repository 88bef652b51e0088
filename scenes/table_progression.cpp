#include "scenes/table_progression.h"

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "presentation/art_paths.h"
#include "progression/coach_stats.h"
#include "progression/game_stats_popup.h"
#include "progression/level_manager.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::AddButton;
using scene_building::MakeDimmingLayer;
using scene_building::MakePopupPanel;
using scene_building::Place;
using scene_building::PlaceBurst;
using scene_building::PlaceFillBar;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;
using scene_building::PlaceText;

// Placement on the 1080 x 1920 table (origin at the centre, y up). Both popups open
// centred over a dimming layer that covers the whole table and swallows every tap behind.
constexpr Vec3 kStatisticsButtonPosition = scene_building::kStatisticsSlot;
using scene_building::kTopBarButtonSize;

constexpr const char* kRibbonSprite = "Images/Popup/Ribbon";
constexpr const char* kCloseSprite = "Images/Popup/CloseButton";
constexpr const char* kStatisticsButtonSprite = "Images/TopBar/Statistics";
constexpr const char* kStatisticsIconSprite = "Images/Popup/Icons/Statistics";
constexpr const char* kProgressBgSprite = "Images/Common/ProgressBg";
constexpr const char* kProgressFillSprite = "Images/Common/ProgressFill";
constexpr const char* kTileSprite = "Images/StatisticPopup/Tile";
constexpr const char* kMatchEmptySprite = "Images/StatisticPopup/MatchEmpty";
constexpr const char* kFirstAvatarSprite = "Images/Avatars/1";
constexpr const char* kLevelUpBgSprite = "Images/LevelUp/Bg";
constexpr const char* kLevelRibbonSprite = "Images/LevelUp/Ribbon";
constexpr const char* kLevelCrownSprite = "Images/LevelUp/Crown";
constexpr const char* kLevelBurstSprite = "Images/LevelUp/Burst";
constexpr const char* kContinueSprite = "Images/Popup/ButtonGreen";
constexpr const char* kSparkSprite = "Images/Effects/Spark";
constexpr const char* kConfettiSprite = "Images/Effects/Confetti0";

// The statistics popup.
constexpr Vec2 kStatsPopupSize{960, 1400};
constexpr Vec3 kStatsRibbonPosition{0, 640, 0};
constexpr Vec2 kStatsRibbonSize{720, 150};
constexpr Vec3 kStatsIconPosition{0, 770, 0};
constexpr Vec2 kStatsIconSize{180, 180};
constexpr Vec3 kStatsClosePosition{420, 640, 0};
constexpr Vec2 kCloseSize{110, 110};
constexpr Vec3 kViewportPosition{0, -70, 0};
constexpr Vec2 kViewportSize{900, 1160};
// Everything fits the viewport, so nothing waits behind a scroll.
constexpr Vec2 kContentSize{900, 1160};
constexpr Vec3 kAvatarPosition{-320, 465, 0};
constexpr Vec2 kAvatarSize{180, 180};
constexpr Vec3 kLevelBarPosition{110, 462, 0};
constexpr Vec2 kLevelBarSize{520, 48};
constexpr Vec3 kCurrentLevelPosition{-130, 525, 0};
constexpr Vec3 kNextLevelPosition{350, 525, 0};
constexpr Vec3 kCurrentResultPosition{110, 400, 0};
constexpr float kRingY = 185;
constexpr float kRingX = 220;
constexpr Vec2 kRingSize{260, 260};
constexpr float kRingLabelDrop = 165;
constexpr float kTileTopY = -115;
constexpr float kTileRowStep = 180;
constexpr float kTileColumnStep = 290;
constexpr Vec2 kTileSize{270, 165};
// Rows of tiles past the first two ("Undos").
constexpr float kExtraRows = 1;
// The bags rule's row below the last matches, when it is on.
constexpr float kHouseRuleRowHeight = 200;
constexpr float kResultsLabelY = -420;
// The icons reach down to -565, only 15 above the content's bottom edge, so another row would not
// fit without a taller content.
constexpr float kResultsY = -515;
constexpr float kResultStep = 150;
constexpr Vec2 kResultSize{100, 100};
constexpr int kResultIcons = 5;
constexpr float kLabelFontSize = 32;
constexpr float kValueFontSize = 48;
constexpr float kTitleFontSize = 56;

// The level-up popup.
constexpr Vec2 kLevelPopupSize{900, 1100};
constexpr Vec2 kLevelUpBgSize{880, 1000};
constexpr Vec3 kBurstPosition{0, 150, 0};
constexpr Vec2 kBurstSize{820, 820};
constexpr Vec3 kLevelTxtPosition{0, 150, 0};
constexpr float kLevelFontSize = 180;
constexpr Vec3 kCrownPosition{0, 400, 0};
constexpr Vec2 kCrownSize{300, 200};
// Lies within the crown's area, y 300 to 500, so the text must be placed after the crown to show
// on it.
constexpr Vec3 kLevelSubTxtPosition{0, 380, 0};
constexpr Vec3 kRibbonPosition{0, -150, 0};
constexpr Vec2 kRibbonSize{820, 180};
constexpr Vec3 kTitleSubPosition{0, -280, 0};
constexpr Vec3 kContinuePosition{0, -420, 0};
constexpr Vec2 kContinueSize{380, 120};
constexpr Color kTileLabel = Color::Rgb255(182, 198, 230);
constexpr Color kBodyText = Color::Rgb255(236, 242, 255);
constexpr Color kGold = Color::Rgb255(255, 214, 90);

// A filled ring with its counting text in the middle and its label below.
Image* MakeRateRing(const char* name, const char* textName, const char* label, GameObject* content,
                    float x, Text** rateText) {
  // The fill image is returned and the text goes out through rateText, which is written without a
  // check and so must not be null.
  Image* fill = PlaceFillBar(name, content, {x, kRingY, 0}, kRingSize, art::paths::kDialTrack,
                             art::paths::kDialRing, Image::Fill::Radial);
  *rateText = PlaceText(textName, content, {x, kRingY, 0}, "%0", kTitleFontSize);
  // The label takes the ring's name with "Label" added, which gives "winRateLabel" for "winRate".
  PlaceText(std::string(name) + "Label", content, {x, kRingY - kRingLabelDrop, 0}, label,
            kLabelFontSize);
  return fill;
}

// A tile of the totals: a label over a value; returns the value text.
Text* MakeTile(const char* name, const char* label, GameObject* content, int column, int row) {
  // Column 1 is the middle one: column 2, row 1 gives x = (2 - 1) * 290 = 290 and y = -115 - 180 =
  // -295.
  const Vec3 at{(static_cast<float>(column) - 1) * kTileColumnStep,
                kTileTopY - static_cast<float>(row) * kTileRowStep, 0};
  // The plain name goes to the value text, and the tile and label take suffixes: "gamePlayed" sits
  // in "gamePlayedTile" beside "gamePlayedLabel".
  GameObject* tile =
      PlaceImageObject(std::string(name) + "Tile", content, at, kTileSize, kTileSprite);
  PlaceText(std::string(name) + "Label", tile, {0, 40, 0}, label, kLabelFontSize, kTileLabel);
  return PlaceText(name, tile, {0, -25, 0}, "0", kValueFontSize, kBodyText);
}

// The coach's page of the statistics popup: its control in the panel's top left corner, and
// over the totals a plate of six tiles in the totals' own look.
constexpr Vec3 kCoachControlPosition{-390, 640, 0};
constexpr Vec2 kCoachControlSize{170, 80};
constexpr Vec3 kCoachPagePosition{0, -270, 0};
constexpr Vec2 kCoachPageSize{900, 700};
constexpr Color kCoachPageColour = Color::Rgb255(16, 34, 66);
constexpr float kCoachTopY = 175;

void BuildCoachPage(GameObject* panel, GameObject& managers) {
  auto* coach = managers.AddComponent<CoachStatsPanel>();
  GameObject* control = PlaceImageObject("CoachStatsButton", panel, kCoachControlPosition,
                                         kCoachControlSize, kContinueSprite);
  PlaceText("Txt", control, {0, 0, 0}, "Coach", kLabelFontSize, Color::White());
  AddButton(control, coach, &CoachStatsPanel::Toggle);
  GameObject* page = PlaceImageObject("CoachStats", panel, kCoachPagePosition, kCoachPageSize,
                                      "Images/Common/White");
  page->GetComponent<Image>()->color = kCoachPageColour;
  page->GetComponent<Image>()->tapTarget = true;
  PlaceText("Title", page, {0, kCoachPageSize.y / 2 - 50, 0}, "Coach", kTitleFontSize, kGold);
  const auto tile = [page](const char* name, const char* label, int column, int row) {
    const Vec3 at{(static_cast<float>(column) - 1) * kTileColumnStep,
                  kCoachTopY - static_cast<float>(row) * kTileRowStep * 1.3f, 0};
    GameObject* plate =
        PlaceImageObject(std::string(name) + "Tile", page, at, kTileSize, kTileSprite);
    PlaceText(std::string(name) + "Label", plate, {0, 40, 0}, label, kLabelFontSize, kTileLabel);
    return PlaceText(name, plate, {0, -25, 0}, "–", kValueFontSize, kBodyText);
  };
  coach->matchShare = tile("coachMatch", "This Match", 0, 0);
  coach->overallShare = tile("coachOverall", "As The Coach", 1, 0);
  coach->costPerRound = tile("coachCost", "Points Lost", 2, 0);
  coach->bidAccuracy = tile("coachBids", "Exact Bids", 0, 1);
  coach->nils = tile("coachNils", "Nils Made/Lost", 1, 1);
  coach->sets = tile("coachSets", "Sets", 2, 1);
  page->SetActive(false);
  coach->panel = page;
}

// The bags rule's row of the statistics: two tiles, built hidden just below the content.
void BuildHouseRuleTiles(GameStatsPopup& popup, GameObject& content) {
  GameObject* row =
      Place("houseRuleTiles", &content, {0, -(content.size().y + kHouseRuleRowHeight) / 2, 0},
            {content.size().x, kHouseRuleRowHeight});
  const auto tile = [row](const char* name, const char* label, float x) {
    GameObject* plate =
        PlaceImageObject(std::string(name) + "Tile", row, {x, 0, 0}, kTileSize, kTileSprite);
    PlaceText(std::string(name) + "Label", plate, {0, 40, 0}, label, kLabelFontSize, kTileLabel);
    return PlaceText(name, plate, {0, -25, 0}, "0", kValueFontSize, kBodyText);
  };
  popup.bagsTaken = tile("bagsTaken", "Bags Taken", -kTileColumnStep / 2);
  popup.bagPenalties = tile("bagPenalties", "Bag Penalties", kTileColumnStep / 2);
  popup.houseRuleTiles = row;
  popup.houseRuleRowHeight = kHouseRuleRowHeight;
  row->SetActive(false);
}

}  // namespace

void BuildStatisticsPopup(GameObject& table, GameObject& managers) {
  auto* popup = managers.AddComponent<GameStatsPopup>();

  GameObject* button = PlaceImageObject("StatisticsButton", &table, kStatisticsButtonPosition,
                                        kTopBarButtonSize, kStatisticsButtonSprite);
  AddButton(button, popup, &GameStatsPopup::StatisticToggle);

  popup->statsBlack = MakeDimmingLayer("statsBlack", &table);
  GameObject* panel = MakePopupPanel("statsPopup", &table, kStatsPopupSize);
  popup->statsPopup = panel;

  GameObject* ribbon =
      PlaceImageObject("Ribbon", panel, kStatsRibbonPosition, kStatsRibbonSize, kRibbonSprite);
  PlaceText("Title", ribbon, {0, 0, 0}, "Statistics", kTitleFontSize);
  popup->popupIcon = PlaceImageObject("popupIcon", panel, kStatsIconPosition, kStatsIconSize,
                                      kStatisticsIconSprite);
  GameObject* close =
      PlaceImageObject("CloseButton", panel, kStatsClosePosition, kCloseSize, kCloseSprite);
  AddButton(close, popup, &GameStatsPopup::StatisticToggle);

  GameObject* viewport = Place("Viewport", panel, kViewportPosition, kViewportSize);
  auto* scroll = viewport->AddComponent<ScrollView>();
  GameObject* content = Place("midContent", viewport, {0, 0, 0}, kContentSize);
  scroll->content = content;
  popup->midContent = content;

  popup->playerAvatar =
      PlaceImage("playerAvatar", content, kAvatarPosition, kAvatarSize, kFirstAvatarSprite);
  popup->levelBar = PlaceFillBar("levelBar", content, kLevelBarPosition, kLevelBarSize,
                                 kProgressBgSprite, kProgressFillSprite, Image::Fill::Horizontal);
  popup->currentLevelTxt =
      PlaceText("currentLevelTxt", content, kCurrentLevelPosition, "0", kValueFontSize, kGold);
  popup->nextLevelTxt =
      PlaceText("nextLevelTxt", content, kNextLevelPosition, "1", kValueFontSize, kGold);
  popup->currentResult =
      PlaceText("currentResult", content, kCurrentResultPosition, "0/100", kLabelFontSize);

  Text* winText = nullptr;
  Text* bidText = nullptr;
  popup->winRate = MakeRateRing("winRate", "winRateTxt", "Win Rate", content, -kRingX, &winText);
  popup->bidRate = MakeRateRing("bidRate", "bidRateTxt", "Bid Rate", content, kRingX, &bidText);
  popup->winRateTxt = winText;
  popup->bidRateTxt = bidText;

  popup->scoreResult = MakeTile("scoreResult", "Experience", content, 0, 0);
  popup->gamePlayed = MakeTile("gamePlayed", "Matches Played", content, 1, 0);
  popup->bidGiven = MakeTile("bidGiven", "Bids", content, 2, 0);
  popup->nilCountTxt = MakeTile("nilCountTxt", "Nil Bids", content, 0, 1);
  popup->maxBid = MakeTile("maxBid", "Max Bid", content, 1, 1);
  popup->maxWinStreak = MakeTile("maxWinStreak", "Win Streak", content, 2, 1);
  // A third row of tiles: the cards taken back.
  popup->undoCount = MakeTile("undoCount", "Undos", content, 0, 2);

  PlaceText("LastMatchesLabel", content, {0, kResultsLabelY - kExtraRows * kTileRowStep, 0},
            "Last Matches", kLabelFontSize);
  for (int k = 0; k < kResultIcons; ++k) {
    const std::string name = "MatchResult" + std::to_string(k + 1);
    const float x = (static_cast<float>(k) - (kResultIcons - 1) / 2.0f) * kResultStep;
    popup->lastMatchesArray.push_back(PlaceImage(name, content,
                                                 {x, kResultsY - kExtraRows * kTileRowStep, 0},
                                                 kResultSize, kMatchEmptySprite));
  }
  // The rows of tiles past the first two made the content taller at its bottom: everything
  // keeps its place from the top, and the last matches wait behind a short scroll.
  const float grown = kExtraRows * kTileRowStep;
  content->SetSize({kContentSize.x, kContentSize.y + grown});
  for (GameObject* child : content->Children()) {
    const Vec3 at = child->localPosition();
    child->SetLocalPosition({at.x, at.y + grown / 2, at.z});
  }

  BuildHouseRuleTiles(*popup, *content);
  BuildCoachPage(panel, managers);

  panel->SetActive(false);
}

namespace {

void BuildLevelPopup(GameObject& table, GameObject& managers) {
  auto* level = managers.AddComponent<LevelManager>();
  level->levelBlack = MakeDimmingLayer("levelBlack", &table);
  GameObject* popup = Place("levelPopup", &table, {0, 0, 0}, kLevelPopupSize);
  level->levelPopup = popup;

  Image* bg = PlaceImage("levelUpBg", popup, {0, 0, 0}, kLevelUpBgSize, kLevelUpBgSprite);
  bg->tapTarget = true;
  level->levelUpBg = bg->gameObject();
  level->levelBurst =
      PlaceImageObject("levelBurst", popup, kBurstPosition, kBurstSize, kLevelBurstSprite);

  // The confetti falls inside the popup's own background: the round end around it (its
  // "You Lost :(" header, its scores) stays clear.
  GameObject* confettiArea = Place("confettiArea", popup, {0, 0, 0}, kLevelUpBgSize);
  confettiArea->AddComponent<Mask>();
  ParticleBurst* confetti =
      PlaceBurst("confetti", confettiArea, kBurstPosition, {0, 0}, kConfettiSprite);
  confetti->count = 60;
  confetti->colors = {Color::Rgb255(255, 84, 91), Color::Rgb255(44, 255, 104),
                      Color::Rgb255(90, 160, 255), kGold};
  level->confetti = confetti->gameObject();
  ParticleBurst* sparks = PlaceBurst("particleA", popup, kBurstPosition, {0, 0}, kSparkSprite);
  sparks->loop = true;
  sparks->gravity = 0;
  sparks->speed = 300;
  level->particleA = sparks->gameObject();

  level->levelCrown =
      PlaceImageObject("levelCrown", popup, kCrownPosition, kCrownSize, kLevelCrownSprite);
  level->levelTxt = PlaceText("levelTxt", popup, kLevelTxtPosition, "1", kLevelFontSize, kGold);
  level->levelSubTxt =
      PlaceText("levelSubTxt", popup, kLevelSubTxtPosition, "1", kLabelFontSize, kBodyText);

  level->purpleRibbon =
      PlaceImageObject("purpleRibbon", popup, kRibbonPosition, kRibbonSize, kLevelRibbonSprite);
  level->titleTxt = PlaceText("titleTxt", popup, kRibbonPosition, "Level Up!", kTitleFontSize);
  level->titleSubTxt = PlaceText("titleSubTxt", popup, kTitleSubPosition, "You reached a new level",
                                 kLabelFontSize, Color::White(), kRibbonSize.x);

  GameObject* close =
      PlaceImageObject("closeButton", popup, kContinuePosition, kContinueSize, kContinueSprite);
  Button* closeButton = AddButton(close, level, &LevelManager::LevelPopupShut);
  closeButton->interactable = false;
  PlaceText("Txt", close, {0, 0, 0}, "Continue", kValueFontSize);
  level->closeButton = closeButton;

  popup->SetActive(false);
}

}  // namespace

// The level popup is built second, so it comes after the statistics popup among the table's
// children and draws over it.
void BuildTableProgression(GameObject& table, GameObject& managers) {
  BuildStatisticsPopup(table, managers);
  BuildLevelPopup(table, managers);
}
