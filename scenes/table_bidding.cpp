#include "scenes/table_bidding.h"

#include <string>

#include "bidding/bidding_button.h"
#include "bidding/bidding_manager.h"
#include "bidding/dot_manager.h"
#include "bidding/nil_manager.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "match/scoreboard_manager.h"
#include "presentation/art_paths.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::AddButton;
using scene_building::AddImage;
using scene_building::AddText;
using scene_building::Calls;
using scene_building::FindOrPlace;
using scene_building::kSeatAnchors;
using scene_building::kSeatNames;
using scene_building::kSeatSize;
using scene_building::Place;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;

// Placement on the 1080 x 1920 table (origin at the centre, y up). Each seat's bidding
// parts sit around its panel: when the table already has the seat objects ("SeatA" ..
// "SeatD") they go under them, otherwise under anchors of their own at the same places.
// Offsets from the seat's anchor. The point indicator, the dot row and the Nil marker stack
// above the panel (below it for C, at the top edge); the bubble sits on the panel's inner
// side, clear of the bid popup, so the bots' bids stay in sight while the user bids.
constexpr Vec3 kBubbleOffsets[4] = {{165, 140, 0}, {-200, 75, 0}, {-215, 10, 0}, {200, 75, 0}};
constexpr Vec3 kIndicatorOffsets[4] = {{0, 135, 0}, {0, 138, 0}, {0, -138, 0}, {0, 138, 0}};
constexpr Vec3 kSuccessOffsets[4] = {{92, 135, 0}, {-92, 138, 0}, {92, -138, 0}, {92, 138, 0}};
constexpr Vec3 kDotRowOffsets[4] = {{0, 178, 0}, {0, 181, 0}, {0, -181, 0}, {0, 181, 0}};
constexpr Vec3 kNilOffsets[4] = {{0, 222, 0}, {0, 226, 0}, {0, -226, 0}, {0, 226, 0}};
// The sprites the bubbles carry before any bid: each tail points at its own seat.
constexpr const char* kBubbleSprites[4] = {"Images/Bidding/BidBlue", "Images/Bidding/BidRedRight",
                                           "Images/Bidding/BidBlue", "Images/Bidding/BidRedLeft"};
constexpr Vec2 kBubbleSize{150, 110};
constexpr Vec2 kIndicatorSize{128, 56};
constexpr Vec2 kSuccessSize{52, 52};
constexpr Vec2 kDotRowSize{290, 24};
constexpr Vec2 kDotSize{18, 18};
// The Nil marker: "NIL" painted on its left, the value ("+50") as text on its right.
constexpr Vec2 kNilSize{220, 64};
constexpr Vec3 kNilValueOffset{50, 0, 0};
constexpr Vec2 kNilValueSize{106, 56};

// The scoreboard, centred in the top bar's space between the controls.
constexpr Vec3 kScoreboardPosition{scene_building::kScoreboardCentreX, 864, 0};
constexpr Vec2 kTeamBoardSize{scene_building::kScoreboardWidth, 150};
constexpr Vec2 kTeamBoxSize{kTeamBoardSize.x / 2 - 16, 130};
constexpr Vec3 kTeamBoxPositions[2] = {{-kTeamBoardSize.x / 4 + 2, 0, 0},
                                       {kTeamBoardSize.x / 4 - 2, 0, 0}};
constexpr const char* kTeamBoxNames[2] = {"TeamA", "TeamB"};
constexpr const char* kTeamBoxSprites[2] = {"Images/Scoreboard/TeamBlue",
                                            "Images/Scoreboard/TeamRed"};
// The texts sit inside the box's dark field, clear of its coloured rim: the total on top,
// the bid and the tricks taken below it, each over its caption. The field runs from about
// -48 to +53; the figures grow in small windows, so the rows keep apart with room to spare.
constexpr Vec3 kTeamScorePosition{0, 34, 0};
constexpr Vec2 kTeamScoreSize{180, 36};
constexpr Vec3 kTeamBidPosition{-55, -1, 0};
constexpr Vec3 kTeamPointPosition{55, -1, 0};
constexpr Vec2 kTeamCountSize{84, 32};
constexpr float kCaptionFontSize = 28;
constexpr float kTeamCaptionY = -36;
// A caption's box is kept below its figure's, so the two never share pixels.
constexpr Vec2 kTeamCaptionSize{84, 24};
constexpr Color kCaptionColour = scene_building::kPopupSoftText;
constexpr Vec3 kTickPosition{105, 45, 0};
constexpr Vec2 kTickSize{300, 300};
// Four boxes side by side across the scoreboard's space, centred in it.
constexpr float kSoloBoxGap = 8;
constexpr Vec2 kSoloBoxSize{(kTeamBoardSize.x - 3 * kSoloBoxGap) / 4, 110};
constexpr float kSoloBoxStep = kSoloBoxSize.x + kSoloBoxGap;
constexpr float kSoloBoxX[4] = {-1.5f * kSoloBoxStep, -0.5f * kSoloBoxStep, 0.5f * kSoloBoxStep,
                                1.5f * kSoloBoxStep};
constexpr Vec2 kSoloTextSize{kSoloBoxSize.x - 34, 46};
// The total sits low in the box, whose seat's name (SeatLabels writes it) stands above it.
constexpr Vec3 kSoloTextPosition{0, -12, 0};
constexpr Vec3 kSoloNamePosition{0, 30, 0};
constexpr Vec2 kSoloNameSize{kSoloBoxSize.x - 10, 20};
constexpr const char* kSoloBoxNames[4] = {"SoloA", "SoloB", "SoloC", "SoloD"};
// With the bags house rule, each side's bags just under the board on a dark plate, legible
// over the felt and over the partner's card backs in a wide window.
constexpr float kBagsFontSize = 28;
constexpr float kBagsGap = 30;
constexpr Vec2 kBagsPlateSize{120, 34};
constexpr Color kBagsColour = Color::Rgb255(236, 240, 250);
constexpr Color kBagsPlateColour = Color::Rgb255(10, 20, 40, 190);

// A side's bags text on its plate, below `box`; hidden until the match plays with bags.
Text* PlaceBags(GameObject* box, float boxHeight) {
  GameObject* plate = PlaceImageObject("BagsPlate", box, {0, -boxHeight / 2 - kBagsGap, 0},
                                       kBagsPlateSize, "Images/Common/White");
  plate->GetComponent<Image>()->color = kBagsPlateColour;
  Text* bags =
      AddText(Place("BagsTxt", plate, {0, 0, 0}, kBagsPlateSize), "", kBagsFontSize, kBagsColour);
  plate->SetActive(false);
  return bags;
}
constexpr const char* kSoloBoxSprites[4] = {
    "Images/Scoreboard/SoloBlue", "Images/Scoreboard/SoloRed", "Images/Scoreboard/SoloPurple",
    "Images/Scoreboard/SoloGold"};

// The bid popup, over a light shade of the whole table and a little below its centre, so
// the user's hand under it and the bots' bubbles above it stay in sight: three rows of four
// small buttons (1 to 12), then the two big ones (Nil and 13), the Nil notice and the
// confirm button.
constexpr Vec3 kPopupPosition{0, -75, 0};
constexpr Vec2 kPopupSize{780, 820};
constexpr Vec2 kShadeSize{1120, 1960};
constexpr float kShadeOpacity = 0.45f;
constexpr Vec3 kTopIconPosition{0, 400, 0};
constexpr Vec2 kTopIconSize{120, 120};
constexpr Vec3 kTitlePosition{-20, 302, 0};
constexpr Vec2 kTitleSize{540, 70};
constexpr Vec3 kHintPosition{288, 302, 0};
constexpr Vec2 kHintSize{92, 92};
constexpr Vec2 kSmallButtonSize{112, 112};
constexpr Vec2 kBigButtonSize{250, 108};
constexpr float kSmallButtonX[4] = {-246, -82, 82, 246};
constexpr float kSmallRowY[3] = {182, 62, -58};
constexpr float kBigRowY = -174;
constexpr float kBigButtonX[2] = {-140, 140};  // Nil, then 13
constexpr Vec3 kWarningPosition{0, -262, 0};
constexpr Vec2 kWarningSize{680, 52};
constexpr Vec3 kConfirmPosition{0, -333, 0};
constexpr Vec2 kConfirmSize{300, 90};

// The Blind Nil offer stands where the bid buttons do: two lines, then its two controls.
constexpr Vec3 kOfferLinePosition{0, 110, 0};
constexpr Vec3 kOfferSubLinePosition{0, 45, 0};
constexpr Vec2 kOfferLineSize{720, 56};
constexpr float kOfferLineFontSize = 34;
constexpr Vec2 kOfferControlSize{320, 130};
constexpr Vec3 kBlindNilPosition{-175, -150, 0};
constexpr Vec3 kSeeCardsPosition{175, -150, 0};
constexpr float kOfferControlFontSize = 42;

constexpr Color kPopupTitleColour = Color::Rgb255(255, 236, 190);
constexpr Color kWarningColour = Color::Rgb255(255, 193, 59);
constexpr Color kIndicatorPlateColour = Color::Rgb255(255, 255, 255, 200);

// A child text "Txt" filling its parent.
Text* AddTxt(GameObject* parent, const std::string& text, float fontSize) {
  GameObject* txt = Place("Txt", parent, {0, 0, 0}, parent->size());
  return AddText(txt, text, fontSize);
}

struct SeatParts {
  GameObject* bubble = nullptr;
  Text* indicator = nullptr;
  GameObject* success = nullptr;
  DotManager* dots = nullptr;
  GameObject* nil = nullptr;
  GameObject* fail = nullptr;
};

SeatParts BuildSeat(GameObject& table, int seat, GameObject* dotTemplate) {
  const auto i = static_cast<std::size_t>(seat);
  GameObject* anchor = FindOrPlace(kSeatNames[i], &table, kSeatAnchors[i], kSeatSize);
  SeatParts parts;

  GameObject* indicator = Place("PointIndicator", anchor, kIndicatorOffsets[i], kIndicatorSize);
  AddImage(indicator, "Images/Bidding/PointIndicator")->color = kIndicatorPlateColour;
  parts.indicator = AddText(indicator, "-", 32);
  parts.indicator->minCapHeight = scene_building::kFigureMinCapHeight;

  parts.success = PlaceImageObject("SuccessMark", anchor, kSuccessOffsets[i], kSuccessSize,
                                   "Images/Bidding/SuccessMark");
  parts.success->SetActive(false);

  GameObject* row = Place("Dots", anchor, kDotRowOffsets[i], kDotRowSize);
  parts.dots = row->AddComponent<DotManager>();
  parts.dots->dotTemplate = dotTemplate;

  // The failure mark sits inside the Nil marker, so it goes away with it.
  parts.nil =
      PlaceImageObject("NilMarker", anchor, kNilOffsets[i], kNilSize, "Images/Bidding/NilMarker");
  AddText(Place("Txt", parts.nil, kNilValueOffset, kNilValueSize), "", 34)->minCapHeight =
      scene_building::kFigureMinCapHeight;
  parts.fail =
      PlaceImageObject("NilFail", parts.nil, {0, 0, 0}, kNilSize, "Images/Bidding/NilFail");
  parts.fail->SetActive(false);
  parts.nil->SetActive(false);

  // The bubble last, so it draws over the seat's other marks.
  parts.bubble =
      PlaceImageObject("BidBubble", anchor, kBubbleOffsets[i], kBubbleSize, kBubbleSprites[i]);
  Text* said = AddTxt(parts.bubble, "", 48);
  said->minCapHeight = scene_building::kFigureMinCapHeight;
  said->fitWidth = true;  // "Blind Nil" on one line
  parts.bubble->SetActive(false);
  return parts;
}

ScoreboardManager* BuildScoreboard(GameObject& table, GameObject& managers) {
  auto* board = managers.AddComponent<ScoreboardManager>();
  GameObject* top = Place("Scoreboard", &table, kScoreboardPosition, kTeamBoardSize);

  GameObject* teams =
      PlaceImageObject("TeamBoard", top, {0, 0, 0}, kTeamBoardSize, "Images/Scoreboard/Board");
  board->scoreboardContainer = teams;
  for (int t = 0; t < 2; ++t) {
    const auto i = static_cast<std::size_t>(t);
    GameObject* box = PlaceImageObject(kTeamBoxNames[i], teams, kTeamBoxPositions[i], kTeamBoxSize,
                                       kTeamBoxSprites[i]);
    Text* score = AddText(Place("ScoreTxt", box, kTeamScorePosition, kTeamScoreSize), "0", 44);
    Text* bid = AddText(Place("BidTxt", box, kTeamBidPosition, kTeamCountSize), "0", 32);
    Text* point = AddText(Place("PointTxt", box, kTeamPointPosition, kTeamCountSize), "0", 32);
    for (Text* figure : {score, bid, point})
      figure->minCapHeight = scene_building::kFigureMinCapHeight;
    AddText(Place("BidLabel", box, {kTeamBidPosition.x, kTeamCaptionY, 0}, kTeamCaptionSize), "bid",
            kCaptionFontSize, kCaptionColour);
    AddText(Place("PointLabel", box, {kTeamPointPosition.x, kTeamCaptionY, 0}, kTeamCaptionSize),
            "won", kCaptionFontSize, kCaptionColour);
    GameObject* tick =
        PlaceImageObject("Tick", box, kTickPosition, kTickSize, "Images/Scoreboard/Tick");
    tick->SetLocalScale(ScoreboardManager::kTickRestingScale);
    tick->SetActive(false);
    board->teamBagsTxt[i] = PlaceBags(box, kTeamBoxSize.y);
    if (t == 0) {
      board->teamAContaiter = box;
      board->teamAScoreTxt = score;
      board->teamABidTxt = bid;
      board->teamAPointTxt = point;
      board->teamATick = tick;
    } else {
      board->teamBContaiter = box;
      board->teamBScoreTxt = score;
      board->teamBBidTxt = bid;
      board->teamBPointTxt = point;
      board->teamBTick = tick;
    }
  }

  GameObject* solo[4];
  Text* soloTxt[4];
  for (int s = 0; s < 4; ++s) {
    const auto i = static_cast<std::size_t>(s);
    solo[i] = PlaceImageObject(kSoloBoxNames[i], top, {kSoloBoxX[i], 0, 0}, kSoloBoxSize,
                               kSoloBoxSprites[i]);
    soloTxt[i] = AddText(Place("Txt", solo[i], kSoloTextPosition, kSoloTextSize), "0", 40);
    soloTxt[i]->minCapHeight = scene_building::kFigureMinCapHeight;
    AddText(Place("NameTxt", solo[i], kSoloNamePosition, kSoloNameSize), "", kCaptionFontSize,
            kCaptionColour);
    board->soloBagsTxt[i] = PlaceBags(solo[i], kSoloBoxSize.y);
    solo[i]->SetActive(false);
  }
  board->playerAContainer = solo[0];
  board->playerBContainer = solo[1];
  board->playerCContainer = solo[2];
  board->playerDContainer = solo[3];
  board->playerATxt = soloTxt[0];
  board->playerBTxt = soloTxt[1];
  board->playerCTxt = soloTxt[2];
  board->playerDTxt = soloTxt[3];
  return board;
}

Vec3 ButtonPosition(int buttonNo) {
  if (buttonNo == 0)
    return {kBigButtonX[0], kBigRowY, 0};
  if (buttonNo == BiddingManager::kHighestBid)
    return {kBigButtonX[1], kBigRowY, 0};
  const int index = buttonNo - 1;
  return {kSmallButtonX[index % 4], kSmallRowY[index / 4], 0};
}

void BuildPopup(GameObject& parent, BiddingManager& manager) {
  GameObject* popup = Place("BiddingPopup", &parent, kPopupPosition, kPopupSize);
  manager.biddingPopup = popup;
  // The shade and the background take the taps around the buttons, so nothing behind the
  // popup is hit (the statistics popup would otherwise open under it).
  Image* shade = PlaceImage("Shade", popup, {-kPopupPosition.x, -kPopupPosition.y, 0}, kShadeSize,
                            "Images/Common/Dim");
  shade->color.a = kShadeOpacity;
  shade->tapTarget = true;
  scene_building::FillView(shade->gameObject());
  PlaceImage("Bg", popup, {0, 0, 0}, kPopupSize, "Images/Bidding/PopupBg")->tapTarget = true;

  manager.biddingTopIcon =
      PlaceImageObject("TopIcon", popup, kTopIconPosition, kTopIconSize, "Images/Bidding/TopIcon");
  AddText(Place("TitleTxt", popup, kTitlePosition, kTitleSize), "Select Your Bid", 50,
          kPopupTitleColour);

  GameObject* hint =
      PlaceImageObject("Hint", popup, kHintPosition, kHintSize, "Images/Bidding/HintOn");
  Button* hintButton = AddButton(hint, &manager, &BiddingManager::HintButtonAction);
  GameObject* hintOn =
      PlaceImageObject("HintOn", hint, {0, 0, 0}, kHintSize, "Images/Bidding/HintOn");
  GameObject* hintOff =
      PlaceImageObject("HintOff", hint, {0, 0, 0}, kHintSize, "Images/Bidding/HintOff");
  hintOff->SetActive(false);
  manager.hintButton = hintButton;
  manager.hintIconOn = hintOn;
  manager.hintIconOff = hintOff;

  for (int buttonNo = 0; buttonNo < BiddingManager::kBidButtons; ++buttonNo) {
    const bool big = buttonNo == 0 || buttonNo == BiddingManager::kHighestBid;
    GameObject* object = Place("Bid" + std::to_string(buttonNo), popup, ButtonPosition(buttonNo),
                               big ? kBigButtonSize : kSmallButtonSize);
    AddImage(object, big ? "Images/Bidding/GrayBigButton" : "Images/Bidding/GraySmallButton");
    auto* button = object->AddComponent<Button>();
    auto* bid = object->AddComponent<BiddingButton>();
    bid->buttonNo = buttonNo;
    button->AddListener(Calls(bid, &BiddingButton::PickBiddingButton));
    button->onRefusedTap = Calls(bid, &BiddingButton::RefusedBiddingButton);
    AddTxt(object, buttonNo == 0 ? "Nil" : std::to_string(buttonNo), big ? 52 : 48);
    manager.biddingButtons.push_back(button);
  }

  GameObject* warning = PlaceImageObject("Warning", popup, kWarningPosition, kWarningSize,
                                         "Images/Bidding/WarningPlate");
  Text* warningText = AddText(warning, "", 30, kWarningColour);
  warning->SetActive(false);
  manager.biddingWarning = warningText;

  GameObject* confirm = PlaceImageObject("Confirm", popup, kConfirmPosition, kConfirmSize,
                                         "Images/Bidding/ConfirmButton");
  Button* confirmButton = AddButton(confirm, &manager, &BiddingManager::BiddingFinalButton);
  confirmButton->interactable = false;
  AddTxt(confirm, "Bid 1", 42);
  manager.biddingAction = confirmButton;
  manager.biddingButton = confirmButton;

  // The Blind Nil offer, shown instead of the bid choices while the hand lies face down.
  GameObject* offer = Place("BlindNilOffer", popup, {0, 0, 0}, kPopupSize);
  AddText(Place("Txt", offer, kOfferLinePosition, kOfferLineSize), "", kOfferLineFontSize);
  AddText(Place("SubTxt", offer, kOfferSubLinePosition, kOfferLineSize), "", kOfferLineFontSize);
  // The bold choice in the warning colour, the safe one as the usual confirm.
  GameObject* blind = PlaceImageObject("BlindNil", offer, kBlindNilPosition, kOfferControlSize,
                                       art::paths::kButtonOrange);
  manager.blindNilControl = AddButton(blind, &manager, &BiddingManager::BlindNilButton);
  AddTxt(blind, "Blind Nil", kOfferControlFontSize);
  GameObject* see = PlaceImageObject("SeeCards", offer, kSeeCardsPosition, kOfferControlSize,
                                     "Images/Bidding/ConfirmButton");
  manager.seeCardsControl = AddButton(see, &manager, &BiddingManager::SeeCardsButton);
  AddTxt(see, "See cards", kOfferControlFontSize);
  offer->SetActive(false);
  manager.blindNilOffer = offer;
  manager.bidChoices = {hint, confirm};
  for (const Ref<Button>& button : manager.biddingButtons)
    manager.bidChoices.push_back(button->gameObject());

  popup->SetActive(false);
}

}  // namespace

void BuildTableBidding(GameObject& table, GameObject& managers) {
  // The dot every dot row copies; kept hidden.
  GameObject* templates = Place("BiddingTemplates", &table, {0, 0, 0}, {0, 0});
  GameObject* dot = PlaceImageObject("dot", templates, {0, 0, 0}, kDotSize, "Images/Bidding/Dot");
  templates->SetActive(false);

  SeatParts seats[4];
  for (int seat = 0; seat < 4; ++seat)
    seats[seat] = BuildSeat(table, seat, dot);

  auto* nils = managers.AddComponent<NilManager>();
  nils->playerANil = seats[0].nil;
  nils->playerBNil = seats[1].nil;
  nils->playerCNil = seats[2].nil;
  nils->playerDNil = seats[3].nil;
  nils->playerAFail = seats[0].fail;
  nils->playerBFail = seats[1].fail;
  nils->playerCFail = seats[2].fail;
  nils->playerDFail = seats[3].fail;

  BuildScoreboard(table, managers);

  auto* bidding = managers.AddComponent<BiddingManager>();
  bidding->biddingContainerA = seats[0].bubble;
  bidding->biddingContainerB = seats[1].bubble;
  bidding->biddingContainerC = seats[2].bubble;
  bidding->biddingContainerD = seats[3].bubble;
  bidding->pointIndicatorA = seats[0].indicator;
  bidding->pointIndicatorB = seats[1].indicator;
  bidding->pointIndicatorC = seats[2].indicator;
  bidding->pointIndicatorD = seats[3].indicator;
  bidding->greenBidA = seats[0].success;
  bidding->greenBidB = seats[1].success;
  bidding->greenBidC = seats[2].success;
  bidding->greenBidD = seats[3].success;
  for (const SeatParts& parts : seats)
    bidding->biddingDotList.push_back(parts.dots);

  // The popup goes over everything on the table, the cards included: it is drawn after
  // the table itself.
  GameObject* popupParent = table.parent() != nullptr ? table.parent() : &table;
  BuildPopup(*popupParent, *bidding);
}
