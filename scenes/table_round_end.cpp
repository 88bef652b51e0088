#include "scenes/table_round_end.h"

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "match/deal_cards_button.h"
#include "match/end_game_manager.h"
#include "match/round_titles.h"
#include "match/turn_end_manager.h"
#include "presentation/art_paths.h"
#include "presentation/seat_labels.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::AddButton;
using scene_building::MakeDimmingLayer;
using scene_building::Place;
using scene_building::PlaceBurst;
using scene_building::PlaceFillBar;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;
using scene_building::PlaceText;

// Placement on the 1080 x 1920 table (origin at the centre, y up). The popup opens centred
// over a dimming layer that covers the whole table and swallows every tap behind it.
constexpr Vec2 kPopupSize{960, 1460};

// Header.
constexpr Vec3 kHeaderPosition{0, 610, 0};
constexpr Vec3 kSubHeaderPosition{0, 520, 0};
constexpr float kHeaderFontSize = 72;
constexpr Vec2 kHeaderPlateSize{720, 104};
constexpr Color kHeaderPlateColour = Color::Rgb255(40, 30, 60, 150);
constexpr float kSubHeaderFontSize = 36;

// Round title below the popup's bottom edge, over the emptied hand's felt: above the top
// edge it covered the scoreboard.
constexpr Vec3 kDownTitlePosition{0, -860, 0};
constexpr Vec2 kDownTitleSize{760, 200};
constexpr Vec3 kTopTitlePosition{0, -850, 0};
constexpr Vec2 kTopTitleSize{560, 180};
// Its sparks and stars stay about it, off the popup's scores.
constexpr float kTitleParticleSpeed = 200;

// Both layouts share their rows; the team layout has two columns, the solo layout four.
constexpr float kLabelY = 400;
constexpr float kAvatarY = 270;
constexpr float kNilY = 150;
constexpr float kTurnScoreY = 40;
constexpr float kTotalScoreY = -80;
// The reasons under the totals, centred in the room down to the level bar: a side's lines
// grow both ways from here.
constexpr float kReasonsY = -236;
constexpr float kReasonsFontSize = 30;
constexpr float kSoloReasonsFontSize = 28;
constexpr float kSoloReasonsWidth = 240;
constexpr float kTeamColumnX = 230;
constexpr float kTeamColumnWidth = 440;
constexpr float kTeamAvatarOffset = 95;
constexpr Vec2 kTeamAvatarSize{170, 170};
constexpr float kSoloColumnStep = 225;
constexpr Vec2 kSoloAvatarSize{165, 165};
constexpr Vec2 kNilSize{120, 56};
// The leader's trophy beside its total (partnerships, on the outer side) or at the top
// corner of its avatar (solo), off the reasons.
constexpr float kTeamTrophyOffset = 130;
constexpr Vec2 kTeamTrophySize{96, 96};
constexpr Vec2 kSoloTrophyOffset{62, 62};
constexpr Vec2 kSoloTrophySize{70, 70};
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
constexpr Vec3 kFinalButtonPosition{0, -550, 0};
constexpr Vec2 kFinalButtonSize{440, 130};
constexpr float kButtonFontSize = 48;
// Under the final button once the match is decided, clear of the popup's bottom border.
constexpr Vec3 kReviewButtonPosition{0, -655, 0};
// The top edge, at -700 + 32 = -668, leaves 13 below the final button, whose bottom edge is at
// -655.
constexpr Vec2 kReviewButtonSize{380, 64};
constexpr float kReviewFontSize = 32;

// The win decorations around the header.
constexpr Vec3 kBurstPosition{0, 560, 0};
// Wider than the popup's 960 and reaching up to y 1060, while the background ends at 730. The rays
// therefore show 20 at each side and 330 above it.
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

// Indexed by seat number, so its order has to match the field tables in BuildSoloLayout.
constexpr const char* kSeatLetters = "ABCD";
constexpr const char* kFirstAvatar = "Images/Avatars/1";

// A burst from a point, with its own seed so the bursts beside it fly differently.
ParticleBurst* PlaceSeededBurst(const std::string& name, GameObject* parent, Vec3 position,
                                const char* sprite, std::uint32_t seed) {
  // The object gets no extent of its own: only its position matters, as the point the particles
  // leave from.
  ParticleBurst* burst = PlaceBurst(name, parent, position, {0, 0}, sprite);
  burst->seed = seed;
  return burst;
}

// A seat's picture with its Nil mark and, over it, the Nil-failed mark; both hidden.
struct SeatMarks {
  // The picture is kept as its Image, through which its drawing can be set, while the two marks
  // are kept as objects because they are only switched on and off.
  Image* avatar;
  GameObject* nil;
  GameObject* nilFail;
};
// The prefix keeps the names unique inside a container that holds several seats: "teamA1" gives
// "teamA1Avatar", "teamA1Ring", "teamA1Nil" and "teamA1NilFail". The ring is made after the avatar
// so that it frames it from above, and it is not returned, since no manager field holds it.
SeatMarks MakeSeat(GameObject* container, const std::string& prefix, float x, Vec2 avatarSize) {
  SeatMarks seat{};
  seat.avatar =
      PlaceImage(prefix + "Avatar", container, {x, kAvatarY, 0}, avatarSize, kFirstAvatar);
  // The box is square, so a picture of another shape is fitted into it instead of being stretched.
  seat.avatar->preserveAspect = true;
  PlaceImage(prefix + "Ring", container, {x, kAvatarY, 0}, avatarSize, art::paths::kAvatarRing);
  seat.nil =
      PlaceImageObject(prefix + "Nil", container, {x, kNilY, 0}, kNilSize, art::paths::kEndNil);
  seat.nilFail = PlaceImageObject(prefix + "NilFail", container, {x, kNilY, 0}, kNilSize,
                                  art::paths::kEndNilFail);
  // The marks share one position and size, so showing both would leave only the failed one
  // readable.
  seat.nil->SetActive(false);
  seat.nilFail->SetActive(false);
  return seat;
}

// A column's round score, total, trophy and the reasons of its score.
struct ScoreColumn {
  Text* turnScore;
  Text* totalScore;
  GameObject* trophy;
  Text* reasons;
};
ScoreColumn MakeScores(GameObject* container, const std::string& prefix, const std::string& trophy,
                       float x, float width, Vec3 trophyAt, Vec2 trophySize) {
  ScoreColumn column{};
  column.turnScore = PlaceText(prefix + "TurnScore", container, {x, kTurnScoreY, 0}, "+0",
                               kTurnScoreFontSize, round_titles::kScoreRed, width);
  column.totalScore = PlaceText(prefix + "TotalScore", container, {x, kTotalScoreY, 0}, "0",
                                kTotalScoreFontSize, Color::White(), width);
  column.trophy = PlaceImageObject(trophy, container, trophyAt, trophySize, art::paths::kTrophy);
  column.trophy->SetActive(false);
  column.reasons = PlaceText(prefix + "Reasons", container, {x, kReasonsY, 0}, "", kReasonsFontSize,
                             kLabelColour, width);
  column.reasons->bold = false;
  return column;
}

void BuildTeamLayout(GameObject* popup, TurnEndManager& turnEnd) {
  GameObject* container = Place("teamContainer", popup, {0, 0, 0}, {900, 800});
  turnEnd.teamContainer = container;
  PlaceText("teamALabel", container, {-kTeamColumnX, kLabelY, 0}, SeatLabels::kTeamNames[0],
            kLabelFontSize, kLabelColour);
  PlaceText("teamBLabel", container, {kTeamColumnX, kLabelY, 0}, SeatLabels::kTeamNames[1],
            kLabelFontSize, kLabelColour);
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

  const float trophyX = kTeamColumnX + kTeamTrophyOffset;
  const ScoreColumn a = MakeScores(container, "teamA", "trophyA", -kTeamColumnX, kTeamColumnWidth,
                                   {-trophyX, kTotalScoreY, 0}, kTeamTrophySize);
  const ScoreColumn b = MakeScores(container, "teamB", "trophyB", kTeamColumnX, kTeamColumnWidth,
                                   {trophyX, kTotalScoreY, 0}, kTeamTrophySize);
  turnEnd.teamAReasons = a.reasons;
  turnEnd.teamBReasons = b.reasons;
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
    turnEnd.soloLabels[static_cast<std::size_t>(seat)] =
        PlaceText(prefix + "Label", container, {x, kLabelY, 0}, labels[seat], kLabelFontSize,
                  kLabelColour, kSoloColumnStep);
    const SeatMarks marks = MakeSeat(container, prefix, x, kSoloAvatarSize);
    const Vec3 trophyAt{x + kSoloTrophyOffset.x, kAvatarY + kSoloTrophyOffset.y, 0};
    const ScoreColumn column = MakeScores(container, prefix, prefix + "Trophy", x, kSoloColumnStep,
                                          trophyAt, kSoloTrophySize);
    // Four columns are narrow: a little smaller and a little wider than the column (the
    // lines are centred, so neighbours' lines keep apart), so a line wraps at most once.
    column.reasons->fontSize = kSoloReasonsFontSize;
    column.reasons->gameObject()->SetSize(
        {kSoloReasonsWidth, column.reasons->gameObject()->size().y});
    turnEnd.soloReasons[static_cast<std::size_t>(seat)] = column.reasons;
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
  // The holder sits at the popup's centre, so the positions of its pieces can be read as popup
  // coordinates.
  GameObject* materials = Place("materialsWon", popup, {0, 0, 0}, {0, 0});
  celebration.burstA =
      PlaceImageObject("burstA", materials, kBurstPosition, kBurstSize, art::paths::kLightBurst);
  // Lies exactly on the first burst and differs only in opacity. It is made through PlaceImage
  // because the opacity belongs to the Image, and its object is then taken for the field.
  Image* burstB =
      PlaceImage("burstB", materials, kBurstPosition, kBurstSize, art::paths::kLightBurst);
  burstB->color.a = kSecondBurstOpacity;
  celebration.burstB = burstB->gameObject();

  celebration.trumpetLeft = PlaceImageObject("trumpetLeft", materials, kTrumpetLeftPosition,
                                             kTrumpetSize, art::paths::kTrumpetLeft);
  celebration.trumpetRight = PlaceImageObject("trumpetRight", materials, kTrumpetRightPosition,
                                              kTrumpetSize, art::paths::kTrumpetRight);
  celebration.oliveCrown = PlaceImageObject("oliveCrown", materials, kOliveCrownPosition,
                                            kOliveCrownSize, art::paths::kOliveCrown);
  celebration.goldSpades = PlaceImageObject("goldSpades", materials, kGoldSpadesPosition,
                                            kGoldSpadesSize, art::paths::kGoldSpades);
  // Only the holder is switched off. The pieces keep their own active flags, so turning the holder
  // on brings them back together.
  materials->SetActive(false);
}

// The three places the confetti bursts from, over everything else on the popup.
void BuildConfettiPlaces(GameObject* popup, EndGameManager& celebration) {
  // Slot i takes kConfettiPositions[i]: pos1 is on the left, pos2 on the right and pos3 above the
  // middle. They are bare places without a picture.
  Ref<GameObject>* slots[] = {&celebration.pos1, &celebration.pos2, &celebration.pos3};
  for (int i = 0; i < 3; ++i)
    *slots[i] = Place("pos" + std::to_string(i + 1), popup, kConfettiPositions[i], {0, 0});
}

// The confetti template: one burst per confetti colour, kept under a hidden holder so that
// only its copies fly.
void BuildFireworkTemplate(GameObject& table, EndGameManager& celebration) {
  GameObject* holder = Place("roundEndTemplates", &table, {0, 0, 0}, {0, 0});
  GameObject* firework = Place("firework", holder, {0, 0, 0}, {0, 0});
  // Must not exceed the number of pictures in art::paths::kConfetti, which the loop indexes
  // without a check.
  constexpr int kConfettiKinds = 6;
  for (int i = 0; i < kConfettiKinds; ++i) {
    // The seeds run from 1 to 6, and the title's bursts continue with 7 and 8, so no two bursts
    // built here share one.
    ParticleBurst* burst =
        PlaceSeededBurst("confetti" + std::to_string(i), firework, {0, 0, 0},
                         art::paths::kConfetti[i], static_cast<std::uint32_t>(i + 1));
    // The count is per colour, so one firework throws 60 pieces. Gravity is negative because y
    // points up.
    burst->count = 10;
    burst->speed = 700;
    burst->gravity = -1100;
    burst->lifetime = 1.0f;
    burst->particleSize = 26;
  }
  // The holder is hidden rather than the firework itself, so a copy taken out from under it does
  // not inherit a switched-off flag.
  holder->SetActive(false);
  celebration.firework = firework;
}

void BuildTitle(GameObject* popup, TurnEndManager& turnEnd) {
  Image* down = PlaceImage("downTitleIcon", popup, kDownTitlePosition, kDownTitleSize,
                           art::paths::kTitleRibbon);
  turnEnd.downTitleIcon = down;
  down->gameObject()->SetActive(false);
  Image* top = PlaceImage("topTitleIcon", popup, kTopTitlePosition, kTopTitleSize,
                          round_titles::kExcellentIcon);
  turnEnd.topTitleIcon = top;
  top->gameObject()->SetActive(false);
  ParticleBurst* downBurst =
      PlaceSeededBurst("downParticle", popup, kDownTitlePosition, art::paths::kSpark, 7);
  downBurst->gravity = -300;
  downBurst->speed = kTitleParticleSpeed;
  downBurst->gameObject()->SetActive(false);
  ParticleBurst* topBurst =
      PlaceSeededBurst("topParticle", popup, kTopTitlePosition, art::paths::kStar, 8);
  topBurst->gravity = -300;
  topBurst->speed = kTitleParticleSpeed;
  topBurst->gameObject()->SetActive(false);
  turnEnd.downParticle = downBurst->gameObject();
  turnEnd.topParticle = topBurst->gameObject();
}

// The bar, the badge and the result line are placed one by one on the popup, but the level number
// is a child of the badge. It sits at the badge's centre and follows it if the badge is moved.
void BuildLevelBar(GameObject* popup, TurnEndManager& turnEnd) {
  turnEnd.levelBar =
      PlaceFillBar("levelBar", popup, kLevelBarPosition, kLevelBarSize, art::paths::kProgressBg,
                   art::paths::kProgressFill, Image::Fill::Horizontal);
  GameObject* badge = PlaceImageObject("levelBadge", popup, kLevelBadgePosition, kLevelBadgeSize,
                                       art::paths::kLevelBadge);
  turnEnd.nextLevel =
      PlaceText("nextLevel", badge, {0, 0, 0}, "1", kLevelFontSize, kHeaderGold, 110);
  turnEnd.currentResult = PlaceText("currentResult", popup, kCurrentResultPosition, "0/100",
                                    kResultFontSize, Color::White(), 400);
}

// Both controls call back into TurnEndManager. For the final one the button and its text are
// stored apart, so the caption can change without rebuilding it; for the review one only the
// object is stored, since it just has to be shown or hidden.
void BuildFinalButton(GameObject* popup, TurnEndManager& turnEnd) {
  GameObject* control = PlaceImageObject("finalButton", popup, kFinalButtonPosition,
                                         kFinalButtonSize, art::paths::kButtonGreen);
  turnEnd.finalButton = AddButton(control, &turnEnd, &TurnEndManager::FinalButtonAction);
  turnEnd.finalButtonTxt = PlaceText("finalButtonTxt", control, {0, 0, 0}, "Next Round",
                                     kButtonFontSize, Color::White(), kFinalButtonSize.x);
  GameObject* review = PlaceImageObject("reviewButton", popup, kReviewButtonPosition,
                                        kReviewButtonSize, art::paths::kButtonBlue);
  AddButton(review, &turnEnd, &TurnEndManager::ReviewThisMatch);
  PlaceText("reviewButtonTxt", review, {0, 0, 0}, "Review this match", kReviewFontSize,
            Color::White(), kReviewButtonSize.x);
  review->SetActive(false);
  turnEnd.reviewButton = review;
}

}  // namespace

void BuildTableRoundEnd(GameObject& table, GameObject& managers) {
  auto* turnEnd = managers.AddComponent<TurnEndManager>();
  auto* celebration = managers.AddComponent<EndGameManager>();
  // The result is not kept, because nothing built here is assigned to it.
  managers.AddComponent<DealCardsButton>();

  // Made before the popup, so it lies directly under it among the table's children. The reordering
  // at the end has to preserve that.
  GameObject* black = MakeDimmingLayer("endTurnBlack", &table);
  turnEnd->endTurnBlack = black;

  // The popup is a holder so the win decorations can draw behind its background.
  GameObject* popup = Place("endTurnPopup", &table, {0, 0, 0}, kPopupSize);
  turnEnd->endTurnPopup = popup;
  // Has to stay the popup's first child. Built after "endTurnBg", the bursts would cover the
  // background and the rows instead of peeping out from behind it.
  BuildWinMaterials(popup, *celebration);
  // The helper fills the celebration's fields but returns nothing, so the holder is fetched by
  // name. The string has to stay equal to the one used in BuildWinMaterials.
  turnEnd->materialsWon = popup->Find("materialsWon");
  Image* bg = PlaceImage("endTurnBg", popup, {0, 0, 0}, kPopupSize, round_titles::kRoundBackground);
  // The popup object is a bare holder without a picture, so the background is what catches taps
  // between the controls.
  bg->tapTarget = true;
  turnEnd->endTurnBg = bg;

  // A soft plate under the header keeps it readable on all three backgrounds.
  PlaceImage("headerPlate", popup, kHeaderPosition, kHeaderPlateSize, art::paths::kPopupRow)
      ->color = kHeaderPlateColour;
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
    // Read once, before anything moves, and used for both calls. With levelBlack at 5, the popup
    // goes to 5 and pushes it to 6; the dimming layer then goes to 5 and pushes the popup to 6 and
    // levelBlack to 7. Swapping the two calls would put the dimming layer over its own popup.
    // Without a levelBlack, both stay where they were made.
    const int below = levelBlack->SiblingIndex();
    popup->SetSiblingIndex(below);
    black->SetSiblingIndex(below);
  }
}
