#include "scenes/table_round_end.h"

#include <string>

#include "desktop/art/extra_paths.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "match/deal_cards_button.h"
#include "match/end_game_manager.h"
#include "match/round_titles.h"
#include "match/turn_end_manager.h"

namespace {

// Placement on the 1080 x 1920 table (origin at the centre, y up). The popup opens centred
// over a dimming layer that covers the whole table and swallows every tap behind it.
constexpr Vec2 kTableSize{1080, 1920};
constexpr Vec2 kPopupSize{960, 1460};

// Header.
constexpr Vec3 kHeaderPosition{0, 610, 0};
constexpr Vec3 kSubHeaderPosition{0, 520, 0};
constexpr float kHeaderFontSize = 72;
constexpr Vec2 kHeaderPlateSize{720, 104};
constexpr Color kHeaderPlateColour = Color::Rgb255(40, 30, 60, 150);
constexpr float kSubHeaderFontSize = 36;

// Round title above the popup's top edge.
constexpr Vec3 kDownTitlePosition{0, 790, 0};
constexpr Vec2 kDownTitleSize{760, 200};
constexpr Vec3 kTopTitlePosition{0, 830, 0};
constexpr Vec2 kTopTitleSize{560, 180};

// Both layouts share their rows; the team layout has two columns, the solo layout four.
constexpr float kLabelY = 400;
constexpr float kAvatarY = 270;
constexpr float kNilY = 150;
constexpr float kTurnScoreY = 40;
constexpr float kTotalScoreY = -80;
constexpr float kTrophyY = -210;
constexpr float kTeamColumnX = 230;
constexpr float kTeamAvatarOffset = 95;
constexpr Vec2 kTeamAvatarSize{170, 170};
constexpr float kSoloColumnStep = 225;
constexpr Vec2 kSoloAvatarSize{165, 165};
constexpr Vec2 kNilSize{120, 56};
constexpr Vec2 kTrophySize{130, 130};
constexpr float kLabelFontSize = 34;
constexpr float kTurnScoreFontSize = 56;
constexpr float kTotalScoreFontSize = 72;
constexpr float kCaptionFontSize = 28;

// Level bar and control.
constexpr Vec3 kLevelBarPosition{-40, -380, 0};
constexpr Vec2 kLevelBarSize{620, 48};
constexpr Vec3 kLevelBadgePosition{330, -380, 0};
constexpr Vec2 kLevelBadgeSize{110, 110};
constexpr Vec3 kCurrentResultPosition{-40, -445, 0};
constexpr float kLevelFontSize = 40;
constexpr float kResultFontSize = 32;
constexpr Vec3 kFinalButtonPosition{0, -590, 0};
constexpr Vec2 kFinalButtonSize{440, 130};
constexpr float kButtonFontSize = 48;

// The win decorations around the header.
constexpr Vec3 kBurstPosition{0, 560, 0};
constexpr Vec2 kBurstSize{1000, 1000};
constexpr float kSecondBurstOpacity = 0.6f;
constexpr Vec3 kOliveCrownPosition{0, 830, 0};
constexpr Vec2 kOliveCrownSize{420, 220};
constexpr Vec3 kGoldSpadesPosition{0, 850, 0};
constexpr Vec2 kGoldSpadesSize{170, 190};
constexpr Vec3 kTrumpetLeftPosition{-360, 790, 0};
constexpr Vec3 kTrumpetRightPosition{360, 790, 0};
constexpr Vec2 kTrumpetSize{240, 160};
constexpr Vec3 kConfettiPositions[3] = {{-300, 420, 0}, {300, 420, 0}, {0, 620, 0}};

constexpr Color kLabelColour = Color::Rgb255(255, 236, 200);
constexpr Color kCaptionColour = Color::Rgb255(230, 220, 200);
constexpr Color kHeaderGold = Color::Rgb255(255, 214, 90);

constexpr const char* kSeatLetters = "ABCD";
constexpr const char* kFirstAvatar = "Images/Avatars/1";

GameObject* Place(const std::string& name, GameObject* parent, Vec3 position, Vec2 size) {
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

Text* PlaceText(const std::string& name, GameObject* parent, Vec3 position, const std::string& text,
                float fontSize, Color colour = Color::White(), float width = 400) {
  GameObject* object = Place(name, parent, position, {width, fontSize * 1.4f});
  Text* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  return label;
}

ParticleBurst* PlaceBurst(const std::string& name, GameObject* parent, Vec3 position,
                          const char* sprite, std::uint32_t seed) {
  GameObject* object = Place(name, parent, position, {0, 0});
  auto* burst = object->AddComponent<ParticleBurst>();
  burst->sprite = sprite;
  burst->seed = seed;
  return burst;
}

// A seat's picture with its Nil mark and, over it, the Nil-failed mark; both hidden.
struct SeatMarks {
  Image* avatar;
  GameObject* nil;
  GameObject* nilFail;
};
SeatMarks MakeSeat(GameObject* container, const std::string& prefix, float x, Vec2 avatarSize) {
  SeatMarks seat{};
  seat.avatar =
      AddImage(Place(prefix + "Avatar", container, {x, kAvatarY, 0}, avatarSize), kFirstAvatar);
  seat.avatar->preserveAspect = true;
  AddImage(Place(prefix + "Ring", container, {x, kAvatarY, 0}, avatarSize),
           art::paths::kAvatarRing);
  seat.nil = Place(prefix + "Nil", container, {x, kNilY, 0}, kNilSize);
  AddImage(seat.nil, art::paths::kEndNil);
  seat.nilFail = Place(prefix + "NilFail", container, {x, kNilY, 0}, kNilSize);
  AddImage(seat.nilFail, art::paths::kEndNilFail);
  seat.nil->SetActive(false);
  seat.nilFail->SetActive(false);
  return seat;
}

// A column's round score, total and trophy.
struct ScoreColumn {
  Text* turnScore;
  Text* totalScore;
  GameObject* trophy;
};
ScoreColumn MakeScores(GameObject* container, const std::string& prefix, const std::string& trophy,
                       float x, float width) {
  ScoreColumn column{};
  column.turnScore = PlaceText(prefix + "TurnScore", container, {x, kTurnScoreY, 0}, "+0",
                               kTurnScoreFontSize, round_titles::kScoreRed, width);
  column.totalScore = PlaceText(prefix + "TotalScore", container, {x, kTotalScoreY, 0}, "0",
                                kTotalScoreFontSize, Color::White(), width);
  column.trophy = Place(trophy, container, {x, kTrophyY, 0}, kTrophySize);
  AddImage(column.trophy, art::paths::kTrophy);
  column.trophy->SetActive(false);
  return column;
}

void BuildTeamLayout(GameObject* popup, TurnEndManager& turnEnd) {
  GameObject* container = Place("teamContainer", popup, {0, 0, 0}, {900, 800});
  turnEnd.teamContainer = container;
  PlaceText("teamALabel", container, {-kTeamColumnX, kLabelY, 0}, "Your Team", kLabelFontSize,
            kLabelColour);
  PlaceText("teamBLabel", container, {kTeamColumnX, kLabelY, 0}, "Rivals", kLabelFontSize,
            kLabelColour);
  PlaceText("roundCaption", container, {0, kTurnScoreY, 0}, "Round", kCaptionFontSize,
            kCaptionColour, 160);
  PlaceText("totalCaption", container, {0, kTotalScoreY, 0}, "Total", kCaptionFontSize,
            kCaptionColour, 160);

  const SeatMarks a1 =
      MakeSeat(container, "teamA1", -kTeamColumnX - kTeamAvatarOffset, kTeamAvatarSize);
  const SeatMarks a2 =
      MakeSeat(container, "teamA2", -kTeamColumnX + kTeamAvatarOffset, kTeamAvatarSize);
  const SeatMarks b1 =
      MakeSeat(container, "teamB1", kTeamColumnX - kTeamAvatarOffset, kTeamAvatarSize);
  const SeatMarks b2 =
      MakeSeat(container, "teamB2", kTeamColumnX + kTeamAvatarOffset, kTeamAvatarSize);
  turnEnd.teamA1Avatar = a1.avatar;
  turnEnd.teamA2Avatar = a2.avatar;
  turnEnd.teamB1Avatar = b1.avatar;
  turnEnd.teamB2Avatar = b2.avatar;
  turnEnd.teamA1Nil = a1.nil;
  turnEnd.teamA1NilFail = a1.nilFail;
  turnEnd.teamA2Nil = a2.nil;
  turnEnd.teamA2NilFail = a2.nilFail;
  turnEnd.teamB1Nil = b1.nil;
  turnEnd.teamB1NilFail = b1.nilFail;
  turnEnd.teamB2Nil = b2.nil;
  turnEnd.teamB2NilFail = b2.nilFail;

  const ScoreColumn a = MakeScores(container, "teamA", "trophyA", -kTeamColumnX, 300);
  const ScoreColumn b = MakeScores(container, "teamB", "trophyB", kTeamColumnX, 300);
  turnEnd.teamATurnScore = a.turnScore;
  turnEnd.teamATotalScore = a.totalScore;
  turnEnd.trophyA = a.trophy;
  turnEnd.teamBTurnScore = b.turnScore;
  turnEnd.teamBTotalScore = b.totalScore;
  turnEnd.trophyB = b.trophy;
}

void BuildSoloLayout(GameObject* popup, TurnEndManager& turnEnd) {
  GameObject* container = Place("soloContainer", popup, {0, 0, 0}, {900, 800});
  turnEnd.soloContainer = container;
  Ref<Image>* avatars[] = {&turnEnd.soloAAvatar, &turnEnd.soloBAvatar, &turnEnd.soloCAvatar,
                           &turnEnd.soloDAvatar};
  Ref<GameObject>* nils[] = {&turnEnd.soloANil, &turnEnd.soloBNil, &turnEnd.soloCNil,
                             &turnEnd.soloDNil};
  Ref<GameObject>* fails[] = {&turnEnd.soloANilFail, &turnEnd.soloBNilFail, &turnEnd.soloCNilFail,
                              &turnEnd.soloDNilFail};
  Ref<Text>* turnScores[] = {&turnEnd.soloATurnScore, &turnEnd.soloBTurnScore,
                             &turnEnd.soloCTurnScore, &turnEnd.soloDTurnScore};
  Ref<Text>* totals[] = {&turnEnd.soloATotalScore, &turnEnd.soloBTotalScore,
                         &turnEnd.soloCTotalScore, &turnEnd.soloDTotalScore};
  Ref<GameObject>* trophies[] = {&turnEnd.soloATrophy, &turnEnd.soloBTrophy, &turnEnd.soloCTrophy,
                                 &turnEnd.soloDTrophy};
  const char* labels[] = {"You", "East", "North", "West"};
  for (int seat = 0; seat < 4; ++seat) {
    const std::string prefix = std::string("solo") + kSeatLetters[seat];
    const float x = (static_cast<float>(seat) - 1.5f) * kSoloColumnStep;
    PlaceText(prefix + "Label", container, {x, kLabelY, 0}, labels[seat], kLabelFontSize,
              kLabelColour, kSoloColumnStep);
    const SeatMarks marks = MakeSeat(container, prefix, x, kSoloAvatarSize);
    const ScoreColumn column = MakeScores(container, prefix, prefix + "Trophy", x, kSoloColumnStep);
    *avatars[seat] = marks.avatar;
    *nils[seat] = marks.nil;
    *fails[seat] = marks.nilFail;
    *turnScores[seat] = column.turnScore;
    *totals[seat] = column.totalScore;
    *trophies[seat] = column.trophy;
  }
  container->SetActive(false);
}

// The win decorations, shown only for a won match: the two light bursts and the win
// title's pieces, drawn behind the popup's background so only their outer parts show
// around its top edge.
void BuildWinMaterials(GameObject* popup, EndGameManager& celebration) {
  GameObject* materials = Place("materialsWon", popup, {0, 0, 0}, {0, 0});
  GameObject* burstA = Place("burstA", materials, kBurstPosition, kBurstSize);
  AddImage(burstA, art::paths::kLightBurst);
  GameObject* burstB = Place("burstB", materials, kBurstPosition, kBurstSize);
  AddImage(burstB, art::paths::kLightBurst)->color.a = kSecondBurstOpacity;
  celebration.burstA = burstA;
  celebration.burstB = burstB;

  GameObject* left = Place("trumpetLeft", materials, kTrumpetLeftPosition, kTrumpetSize);
  AddImage(left, art::paths::kTrumpetLeft);
  GameObject* right = Place("trumpetRight", materials, kTrumpetRightPosition, kTrumpetSize);
  AddImage(right, art::paths::kTrumpetRight);
  GameObject* crown = Place("oliveCrown", materials, kOliveCrownPosition, kOliveCrownSize);
  AddImage(crown, art::paths::kOliveCrown);
  GameObject* spades = Place("goldSpades", materials, kGoldSpadesPosition, kGoldSpadesSize);
  AddImage(spades, art::paths::kGoldSpades);
  celebration.trumpetLeft = left;
  celebration.trumpetRight = right;
  celebration.oliveCrown = crown;
  celebration.goldSpades = spades;
  materials->SetActive(false);
}

// The three places the confetti bursts from, over everything else on the popup.
void BuildConfettiPlaces(GameObject* popup, EndGameManager& celebration) {
  Ref<GameObject>* slots[] = {&celebration.pos1, &celebration.pos2, &celebration.pos3};
  for (int i = 0; i < 3; ++i)
    *slots[i] = Place("pos" + std::to_string(i + 1), popup, kConfettiPositions[i], {0, 0});
}

// The confetti template: one burst per confetti colour, kept under a hidden holder so that
// only its copies fly.
void BuildFireworkTemplate(GameObject& table, EndGameManager& celebration) {
  GameObject* holder = Place("roundEndTemplates", &table, {0, 0, 0}, {0, 0});
  GameObject* firework = Place("firework", holder, {0, 0, 0}, {0, 0});
  constexpr int kConfettiKinds = 6;
  for (int i = 0; i < kConfettiKinds; ++i) {
    ParticleBurst* burst = PlaceBurst("confetti" + std::to_string(i), firework, {0, 0, 0},
                                      art::paths::kConfetti[i], static_cast<std::uint32_t>(i + 1));
    burst->count = 10;
    burst->speed = 700;
    burst->gravity = -1100;
    burst->lifetime = 1.0f;
    burst->particleSize = 26;
  }
  holder->SetActive(false);
  celebration.firework = firework;
}

void BuildTitle(GameObject* popup, TurnEndManager& turnEnd) {
  GameObject* down = Place("downTitleIcon", popup, kDownTitlePosition, kDownTitleSize);
  turnEnd.downTitleIcon = AddImage(down, art::paths::kTitleRibbon);
  down->SetActive(false);
  GameObject* top = Place("topTitleIcon", popup, kTopTitlePosition, kTopTitleSize);
  turnEnd.topTitleIcon = AddImage(top, round_titles::kExcellentIcon);
  top->SetActive(false);
  ParticleBurst* downBurst =
      PlaceBurst("downParticle", popup, kDownTitlePosition, art::paths::kSpark, 7);
  downBurst->gravity = -300;
  downBurst->gameObject()->SetActive(false);
  ParticleBurst* topBurst =
      PlaceBurst("topParticle", popup, kTopTitlePosition, art::paths::kStar, 8);
  topBurst->gravity = -300;
  topBurst->gameObject()->SetActive(false);
  turnEnd.downParticle = downBurst->gameObject();
  turnEnd.topParticle = topBurst->gameObject();
}

void BuildLevelBar(GameObject* popup, TurnEndManager& turnEnd) {
  AddImage(Place("levelBarBg", popup, kLevelBarPosition, kLevelBarSize), art::paths::kProgressBg);
  GameObject* bar = Place("levelBar", popup, kLevelBarPosition, kLevelBarSize);
  Image* fill = AddImage(bar, art::paths::kProgressFill);
  fill->fillMethod = Image::Fill::Horizontal;
  fill->fillAmount = 0;
  turnEnd.levelBar = fill;
  GameObject* badge = Place("levelBadge", popup, kLevelBadgePosition, kLevelBadgeSize);
  AddImage(badge, art::paths::kLevelBadge);
  turnEnd.nextLevel =
      PlaceText("nextLevel", badge, {0, 0, 0}, "1", kLevelFontSize, kHeaderGold, 110);
  turnEnd.currentResult = PlaceText("currentResult", popup, kCurrentResultPosition, "0/100",
                                    kResultFontSize, Color::White(), 400);
}

void BuildFinalButton(GameObject* popup, TurnEndManager& turnEnd) {
  GameObject* control = Place("finalButton", popup, kFinalButtonPosition, kFinalButtonSize);
  AddImage(control, art::paths::kButtonGreen);
  auto* button = control->AddComponent<Button>();
  const Ref<TurnEndManager> handle = &turnEnd;
  button->AddListener([handle] {
    if (handle)
      handle->FinalButtonAction();
  });
  turnEnd.finalButton = button;
  turnEnd.finalButtonTxt = PlaceText("finalButtonTxt", control, {0, 0, 0}, "Next Round",
                                     kButtonFontSize, Color::White(), kFinalButtonSize.x);
}

}  // namespace

void BuildTableRoundEnd(GameObject& table, GameObject& managers) {
  auto* turnEnd = managers.AddComponent<TurnEndManager>();
  auto* celebration = managers.AddComponent<EndGameManager>();
  managers.AddComponent<DealCardsButton>();

  GameObject* black = Place("endTurnBlack", &table, {0, 0, 0}, kTableSize);
  AddImage(black, art::paths::kDim)->tapTarget = true;
  black->SetActive(false);
  turnEnd->endTurnBlack = black;

  // The popup is a holder so the win decorations can draw behind its background.
  GameObject* popup = Place("endTurnPopup", &table, {0, 0, 0}, kPopupSize);
  turnEnd->endTurnPopup = popup;
  BuildWinMaterials(popup, *celebration);
  turnEnd->materialsWon = popup->Find("materialsWon");
  GameObject* background = Place("endTurnBg", popup, {0, 0, 0}, kPopupSize);
  Image* bg = AddImage(background, round_titles::kRoundBackground);
  bg->tapTarget = true;
  turnEnd->endTurnBg = bg;

  // A soft plate under the header keeps it readable on all three backgrounds.
  GameObject* plate = Place("headerPlate", popup, kHeaderPosition, kHeaderPlateSize);
  AddImage(plate, art::paths::kPopupRow)->color = kHeaderPlateColour;
  turnEnd->headerTxt = PlaceText("headerTxt", popup, kHeaderPosition, "1. Round End",
                                 kHeaderFontSize, kHeaderGold, 800);
  turnEnd->headerSubTxt =
      PlaceText("headerSubTxt", popup, kSubHeaderPosition, "Partner Game - 250 Points",
                kSubHeaderFontSize, kLabelColour, 800);
  BuildTeamLayout(popup, *turnEnd);
  BuildSoloLayout(popup, *turnEnd);
  BuildLevelBar(popup, *turnEnd);
  BuildFinalButton(popup, *turnEnd);
  BuildTitle(popup, *turnEnd);
  BuildConfettiPlaces(popup, *celebration);
  popup->SetActive(false);

  BuildFireworkTemplate(table, *celebration);

  // The level-up popup opens over the round-end popup when it is already on the table.
  if (GameObject* levelBlack = table.Find("levelBlack")) {
    const int below = levelBlack->SiblingIndex();
    popup->SetSiblingIndex(below);
    black->SetSiblingIndex(below);
  }
}
