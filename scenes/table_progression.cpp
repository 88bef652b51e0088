#include "scenes/table_progression.h"

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "progression/game_stats_popup.h"
#include "progression/level_manager.h"

namespace {

// Placement on the 1080 x 1920 table (origin at the centre, y up). Both popups open
// centred over a dimming layer that covers the whole table and swallows every tap behind.
constexpr Vec2 kTableSize{1080, 1920};
constexpr Vec3 kStatisticsButtonPosition{462, 866, 0};
constexpr Vec2 kTopBarButtonSize{110, 110};

constexpr const char* kDimSprite = "Images/Common/Dim";
constexpr const char* kPanelSprite = "Images/Popup/Panel";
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
constexpr float kResultsLabelY = -420;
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
constexpr Vec3 kLevelSubTxtPosition{0, 380, 0};
constexpr Vec3 kRibbonPosition{0, -150, 0};
constexpr Vec2 kRibbonSize{820, 180};
constexpr Vec3 kTitleSubPosition{0, -280, 0};
constexpr Vec3 kContinuePosition{0, -420, 0};
constexpr Vec2 kContinueSize{380, 120};
constexpr Color kTileLabel = Color::Rgb255(182, 198, 230);
constexpr Color kBodyText = Color::Rgb255(236, 242, 255);
constexpr Color kGold = Color::Rgb255(255, 214, 90);

GameObject* Place(const char* name, GameObject* parent, Vec3 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLocalPosition(position);
  object->SetSize(size);
  return object;
}

Image* AddImage(GameObject* object, const char* sprite) {
  Image* image = object->AddComponent<Image>();
  image->sprite = sprite;
  return image;
}

Text* AddText(GameObject* object, const std::string& text, float fontSize,
              Color colour = Color::White()) {
  Text* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  return label;
}

Text* PlaceText(const char* name, GameObject* parent, Vec3 position, const std::string& text,
                float fontSize, Color colour = Color::White()) {
  return AddText(Place(name, parent, position, {400, fontSize * 1.4f}), text, fontSize, colour);
}

// A layer over the whole table that takes every tap behind the popup. Hidden until opened.
GameObject* MakeDimmingLayer(const char* name, GameObject& table) {
  GameObject* layer = Place(name, &table, {0, 0, 0}, kTableSize);
  AddImage(layer, kDimSprite)->tapTarget = true;
  layer->SetActive(false);
  return layer;
}

// A filled ring with its counting text in the middle and its label below.
Image* MakeRateRing(const char* name, const char* textName, const char* label, GameObject* content,
                    float x, Text** rateText) {
  GameObject* back = Place((std::string(name) + "Bg").c_str(), content, {x, kRingY, 0}, kRingSize);
  AddImage(back, kProgressBgSprite);
  GameObject* ring = Place(name, content, {x, kRingY, 0}, kRingSize);
  Image* fill = AddImage(ring, kProgressFillSprite);
  fill->fillMethod = Image::Fill::Radial;
  fill->fillAmount = 0;
  *rateText = PlaceText(textName, content, {x, kRingY, 0}, "%0", kTitleFontSize);
  PlaceText((std::string(name) + "Label").c_str(), content, {x, kRingY - kRingLabelDrop, 0}, label,
            kLabelFontSize);
  return fill;
}

// A tile of the totals: a label over a value; returns the value text.
Text* MakeTile(const char* name, const char* label, GameObject* content, int column, int row) {
  const Vec3 at{(static_cast<float>(column) - 1) * kTileColumnStep,
                kTileTopY - static_cast<float>(row) * kTileRowStep, 0};
  GameObject* tile = Place((std::string(name) + "Tile").c_str(), content, at, kTileSize);
  AddImage(tile, kTileSprite);
  PlaceText((std::string(name) + "Label").c_str(), tile, {0, 40, 0}, label, kLabelFontSize,
            kTileLabel);
  return PlaceText(name, tile, {0, -25, 0}, "0", kValueFontSize, kBodyText);
}

void BuildStatisticsPopup(GameObject& table, GameObject& managers) {
  auto* popup = managers.AddComponent<GameStatsPopup>();

  GameObject* button =
      Place("StatisticsButton", &table, kStatisticsButtonPosition, kTopBarButtonSize);
  AddImage(button, kStatisticsButtonSprite);
  const Ref<GameStatsPopup> handle = popup;
  button->AddComponent<Button>()->AddListener([handle] {
    if (handle)
      handle->StatisticToggle();
  });

  popup->statsBlack = MakeDimmingLayer("statsBlack", table);
  GameObject* panel = Place("statsPopup", &table, {0, 0, 0}, kStatsPopupSize);
  AddImage(panel, kPanelSprite)->tapTarget = true;
  popup->statsPopup = panel;

  GameObject* ribbon = Place("Ribbon", panel, kStatsRibbonPosition, kStatsRibbonSize);
  AddImage(ribbon, kRibbonSprite);
  PlaceText("Title", ribbon, {0, 0, 0}, "Statistics", kTitleFontSize);
  GameObject* icon = Place("popupIcon", panel, kStatsIconPosition, kStatsIconSize);
  AddImage(icon, kStatisticsIconSprite);
  popup->popupIcon = icon;
  GameObject* close = Place("CloseButton", panel, kStatsClosePosition, kCloseSize);
  AddImage(close, kCloseSprite);
  close->AddComponent<Button>()->AddListener([handle] {
    if (handle)
      handle->StatisticToggle();
  });

  GameObject* viewport = Place("Viewport", panel, kViewportPosition, kViewportSize);
  auto* scroll = viewport->AddComponent<ScrollView>();
  GameObject* content = Place("midContent", viewport, {0, 0, 0}, kContentSize);
  scroll->content = content;
  popup->midContent = content;

  GameObject* avatar = Place("playerAvatar", content, kAvatarPosition, kAvatarSize);
  popup->playerAvatar = AddImage(avatar, kFirstAvatarSprite);
  GameObject* barBack = Place("levelBarBg", content, kLevelBarPosition, kLevelBarSize);
  AddImage(barBack, kProgressBgSprite);
  GameObject* bar = Place("levelBar", content, kLevelBarPosition, kLevelBarSize);
  Image* barFill = AddImage(bar, kProgressFillSprite);
  barFill->fillMethod = Image::Fill::Horizontal;
  barFill->fillAmount = 0;
  popup->levelBar = barFill;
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

  popup->scoreResult = MakeTile("scoreResult", "Total Score", content, 0, 0);
  popup->gamePlayed = MakeTile("gamePlayed", "Games", content, 1, 0);
  popup->bidGiven = MakeTile("bidGiven", "Bids", content, 2, 0);
  popup->nilCountTxt = MakeTile("nilCountTxt", "Nil Bids", content, 0, 1);
  popup->maxBid = MakeTile("maxBid", "Max Bid", content, 1, 1);
  popup->maxWinStreak = MakeTile("maxWinStreak", "Win Streak", content, 2, 1);

  PlaceText("LastMatchesLabel", content, {0, kResultsLabelY, 0}, "Last Matches", kLabelFontSize);
  for (int k = 0; k < kResultIcons; ++k) {
    const std::string name = "MatchResult" + std::to_string(k + 1);
    const float x = (static_cast<float>(k) - (kResultIcons - 1) / 2.0f) * kResultStep;
    GameObject* result = Place(name.c_str(), content, {x, kResultsY, 0}, kResultSize);
    popup->lastMatchesArray.push_back(AddImage(result, kMatchEmptySprite));
  }

  panel->SetActive(false);
}

ParticleBurst* MakeParticles(const char* name, GameObject* parent, Vec3 position,
                             const char* sprite) {
  GameObject* object = Place(name, parent, position, {0, 0});
  auto* burst = object->AddComponent<ParticleBurst>();
  burst->sprite = sprite;
  return burst;
}

void BuildLevelPopup(GameObject& table, GameObject& managers) {
  auto* level = managers.AddComponent<LevelManager>();
  level->levelBlack = MakeDimmingLayer("levelBlack", table);
  GameObject* popup = Place("levelPopup", &table, {0, 0, 0}, kLevelPopupSize);
  level->levelPopup = popup;

  GameObject* bg = Place("levelUpBg", popup, {0, 0, 0}, kLevelUpBgSize);
  AddImage(bg, kLevelUpBgSprite)->tapTarget = true;
  level->levelUpBg = bg;
  GameObject* burst = Place("levelBurst", popup, kBurstPosition, kBurstSize);
  AddImage(burst, kLevelBurstSprite);
  level->levelBurst = burst;

  ParticleBurst* confetti = MakeParticles("confetti", popup, kBurstPosition, kConfettiSprite);
  confetti->count = 60;
  confetti->colors = {Color::Rgb255(255, 84, 91), Color::Rgb255(44, 255, 104),
                      Color::Rgb255(90, 160, 255), kGold};
  level->confetti = confetti->gameObject();
  ParticleBurst* sparks = MakeParticles("particleA", popup, kBurstPosition, kSparkSprite);
  sparks->loop = true;
  sparks->gravity = 0;
  sparks->speed = 300;
  level->particleA = sparks->gameObject();

  GameObject* crown = Place("levelCrown", popup, kCrownPosition, kCrownSize);
  AddImage(crown, kLevelCrownSprite);
  level->levelCrown = crown;
  level->levelTxt = PlaceText("levelTxt", popup, kLevelTxtPosition, "1", kLevelFontSize, kGold);
  level->levelSubTxt =
      PlaceText("levelSubTxt", popup, kLevelSubTxtPosition, "1", kLabelFontSize, kBodyText);

  GameObject* ribbon = Place("purpleRibbon", popup, kRibbonPosition, kRibbonSize);
  AddImage(ribbon, kLevelRibbonSprite);
  level->purpleRibbon = ribbon;
  level->titleTxt = PlaceText("titleTxt", popup, kRibbonPosition, "Level Up!", kTitleFontSize);
  level->titleSubTxt =
      PlaceText("titleSubTxt", popup, kTitleSubPosition, "You reached a new level", kLabelFontSize);
  level->titleSubTxt->gameObject()->SetSize({kRibbonSize.x, kLabelFontSize * 1.4f});

  GameObject* close = Place("closeButton", popup, kContinuePosition, kContinueSize);
  AddImage(close, kContinueSprite);
  auto* closeButton = close->AddComponent<Button>();
  const Ref<LevelManager> handle = level;
  closeButton->AddListener([handle] {
    if (handle)
      handle->LevelPopupShut();
  });
  closeButton->interactable = false;
  PlaceText("Txt", close, {0, 0, 0}, "Continue", kValueFontSize);
  level->closeButton = closeButton;

  popup->SetActive(false);
}

}  // namespace

void BuildTableProgression(GameObject& table, GameObject& managers) {
  BuildStatisticsPopup(table, managers);
  BuildLevelPopup(table, managers);
}
