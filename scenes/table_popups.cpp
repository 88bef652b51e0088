#include "scenes/table_popups.h"

#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/layout_popup.h"
#include "match/new_game_popup.h"
#include "presentation/art_paths.h"
#include "presentation/emote_rules.h"
#include "presentation/in_game_player_info.h"
#include "presentation/smile_manager.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::AddButton;
using scene_building::kPopupBodyText;
using scene_building::kPopupCloseSize;
using scene_building::kPopupSoftText;
using scene_building::kPopupTitleColour;
using scene_building::kPopupTitleFontSize;
using scene_building::kPopupWarningColour;
using scene_building::kScreenSize;
using scene_building::kSeatNames;
using scene_building::MakeDimmingLayer;
using scene_building::MakePopupPanel;
using scene_building::Place;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;
using scene_building::PlaceText;

namespace paths = art::paths;

// Placement on the 1080 x 1920 table (origin at the centre, y up). Both popups open
// centred over a dimming layer that covers the whole table and swallows every tap behind.
constexpr Vec3 kNewGameButtonPosition = scene_building::kNewGameSlot;
using scene_building::kTopBarButtonSize;

constexpr const char* kRelaxIconSprite = "Images/NewGame/RelaxIcon";
constexpr const char* kCompetitiveIconSprite = "Images/NewGame/CompetitiveIcon";
constexpr const char* kExpertIconSprite = "Images/NewGame/ExpertIcon";
constexpr const char* kSingleLineSprite = "Images/Layout/SingleLine";
constexpr const char* kTwoLinesSprite = "Images/Layout/TwoLines";
constexpr const char* kLowFirstSprite = "Images/Layout/LowFirst";
constexpr const char* kHighFirstSprite = "Images/Layout/HighFirst";
constexpr const char* kStepMarkSprite = "Images/Layout/StepMark";
constexpr const char* kStepMarkOnSprite = "Images/Layout/StepMarkOn";
constexpr const char* kFirstAvatarSprite = "Images/Avatars/1";
constexpr const char* kBlueContainerSprite = "Images/PlayerBoard/BlueContainer";
constexpr const char* kBubbleSprite = "Images/Emotes/Bubble";
constexpr const char* kPickerSprite = "Images/Emotes/PickerBg";
constexpr const char* kEmoteButtonSprite = "Images/Emotes/Button";
// The faces and overlays are parallel arrays: entry i of an overlay array belongs on entry i of
// its face array. BuildEmotes copies exactly three of each, so a fourth picture also needs its
// loop bound changed.
constexpr const char* kGoodFaces[] = {"Images/Emotes/Good0", "Images/Emotes/Good1",
                                      "Images/Emotes/Good2"};
constexpr const char* kGoodOverlays[] = {"Images/Emotes/Good0Overlay", "Images/Emotes/Good1Overlay",
                                         "Images/Emotes/Good2Overlay"};
constexpr const char* kBadFaces[] = {"Images/Emotes/Bad0", "Images/Emotes/Bad1",
                                     "Images/Emotes/Bad2"};
constexpr const char* kBadOverlays[] = {"Images/Emotes/Bad0Overlay", "Images/Emotes/Bad1Overlay",
                                        "Images/Emotes/Bad2Overlay"};

constexpr float kLabelFontSize = 40;
constexpr float kSmallFontSize = 32;
// The popups' texts run the panel's width, less its margins.
constexpr float kTextWidth = 760;

// The popups' frames.
constexpr Vec2 kPopupSize{900, 1000};
// With the panel 1000 high its top edge is at 500. The ribbon covers y 345 to 495, so it ends just
// inside that edge.
constexpr Vec3 kRibbonPosition{0, 420, 0};
constexpr Vec2 kRibbonSize{720, 150};
// Covers y 460 to 640, so the icon straddles the panel's top edge at 500 and overlaps the upper 35
// units of the ribbon.
constexpr Vec3 kIconPosition{0, 550, 0};
constexpr Vec2 kIconSize{180, 180};
constexpr Vec3 kClosePosition{400, 420, 0};

// The new-game popup.
constexpr Vec3 kGameTypePosition{0, 230, 0};
// The house rules under the title: room for two lines when all six are on, clear of the
// warning's text below.
constexpr Vec3 kHouseRulesPosition{0, 165, 0};
constexpr Vec2 kHouseRulesSize{760, 70};
constexpr float kHouseRulesFontSize = 28;
constexpr Vec3 kWarningPosition{0, 80, 0};
constexpr Vec2 kWarningSize{780, 130};
// Three start controls side by side: relaxed, competitive and expert. The start labels
// stay well inside the buttons' faces ("Competitive" is the long one).
// Relaxed and competitive side by side, expert below them.
constexpr Vec2 kStartButtonSize{360, 230};
constexpr Vec3 kRelaxPosition{-196, -110, 0};
constexpr Vec3 kCompetitivePosition{196, -110, 0};
constexpr Vec3 kExpertPosition{0, -355, 0};
// The start labels stay well inside the buttons' faces ("Competitive" is the long one).
constexpr float kStartLabelFontSize = 32;
constexpr Vec3 kStartIconPosition{0, 52, 0};
constexpr Vec2 kStartIconSize{120, 120};
// The label on the face above the button's bottom rim, also where a small window draws it larger.
constexpr Vec3 kStartLabelPosition{0, -50, 0};

// The layout popup.
constexpr Vec3 kLayoutTitlePosition{0, 272, 0};
// Below the step marks, whose lower edge is at -320.
constexpr Vec3 kLayoutWarningPosition{0, -395, 0};
// The plate covers y -245 to 225, between the title at 272 and the step marks at -300. Both steps
// are placed with this same position and size.
constexpr Vec3 kLayoutBgPosition{0, -10, 0};
constexpr Vec2 kLayoutBgSize{800, 470};
constexpr Vec2 kChoiceSize{350, 410};
// Half the distance between the two choices. With plates 350 wide, each runs from 15 to 365 on its
// side, inside the 400 that half the background gives.
constexpr float kChoiceX = 190;
constexpr Vec3 kChoiceLabelPosition{0, -150, 0};
constexpr Vec2 kChoicePictureSize{300, 250};
constexpr Vec3 kChoicePicturePosition{0, 40, 0};
// Offsets of the two marks from the panel's centre line: at 40 wide they leave a gap of 32.
constexpr float kStepMarkX = 36;
constexpr float kStepMarkY = -300;
constexpr Vec2 kStepMarkSize{40, 40};

// The seat panels: the panel at the back of each seat, the avatar on it in the upper part
// of its frame (the panel's painter puts its well there), the seat's name below it.
constexpr Vec2 kPanelSize{200, 210};
constexpr Vec3 kAvatarPosition{0, 12, 0};
constexpr Vec2 kAvatarSize{130, 130};

// The emotes: the user's button beside seat A's panel, the picker above it, a bubble on
// the inner side of each panel.
constexpr Vec3 kSmileButtonOffset{170, 50, 0};
// The button's left edge is 128 from the seat's centre, 28 clear of the panel's edge at 100.
constexpr Vec2 kSmileButtonSize{84, 84};
// Also measured from seat A, not from the button. The picker starts 150 above the seat's centre,
// clear of the button's top at 92; moving the button does not move the picker.
constexpr Vec3 kPickerOffset{250, 290, 0};
constexpr Vec2 kPickerSize{420, 280};
constexpr Vec2 kPickerButtonSize{120, 120};
// Button centres within the picker. Steps of 130 with buttons 120 wide leave gaps of 10, and the
// outer edges at 190 and 125 stay inside the picker's half size of 210 by 140.
constexpr float kPickerColumnX[3] = {-130, 0, 130};
constexpr float kPickerRowY[2] = {65, -65};
// The first four names are also the bubbles' names. Only the parent tells them apart,
// playerSmileContainer here and SmileBubbles there, so a lookup has to go through the parent.
constexpr const char* kPickerButtonNames[6] = {"SmileA", "SmileB", "SmileC",
                                               "SmileD", "SmileE", "SmileF"};
constexpr const char* kBubbleNames[4] = {"SmileA", "SmileB", "SmileC", "SmileD"};
// In seat order A to D, from each seat's centre. For seat B the bubble's right edge is at -205 +
// 75 = -130, which clears the panel's left edge at -100 by 30; seat D mirrors this.
constexpr Vec3 kBubbleOffsets[4] = {{0, 305, 0}, {-205, -175, 0}, {-210, -150, 0}, {205, -175, 0}};
constexpr Vec2 kBubbleSize{150, 150};
constexpr Vec2 kFaceSize{100, 100};

// The popup's panel with its ribbon across the top.
GameObject* MakeRibbonedPanel(const char* name, GameObject& parent) {
  GameObject* popup = MakePopupPanel(name, &parent, kPopupSize);
  // Goes in straight after the panel is made, so a header the caller places later at
  // kRibbonPosition draws over the ribbon.
  PlaceImage("Ribbon", popup, kRibbonPosition, kRibbonSize, paths::kPopupRibbon);
  return popup;
}

// A start control: a coloured button with its icon and label.
GameObject* MakeStartControl(const char* name, GameObject* popup, Vec3 position, const char* sprite,
                             const char* icon, const char* label, Vec2 size = kStartButtonSize) {
  // Icon and label are children of the button, so their positions count from its centre and they
  // move and hide with it. The label's width follows the size argument.
  GameObject* control = PlaceImageObject(name, popup, position, size, sprite);
  PlaceImage("Icon", control, kStartIconPosition, kStartIconSize, icon);
  PlaceText("Label", control, kStartLabelPosition, label, kStartLabelFontSize, Color::White(),
            size.x);
  return control;
}

// Runs on a tap, not during the build. The DeckManager is looked up at that moment, so no pointer
// to it is kept from build time, and without one the tap only leaves a log line. The member
// pointer chooses the kind of match.
void StartMatch(void (DeckManager::*start)()) {
  if (DeckManager* driver = InstanceOf<DeckManager>())
    (driver->*start)();
  else
    Log::Write("NewGamePopup: no match driver on the table; no match is started");
}

void BuildNewGamePopup(GameObject& table, GameObject& popups, GameObject& managers) {
  auto* popup = managers.AddComponent<NewGamePopup>();

  GameObject* control = PlaceImageObject("NewGameButton", &table, kNewGameButtonPosition,
                                         kTopBarButtonSize, paths::kNewGameButton);
  AddButton(control, popup, &NewGamePopup::NewGamePopupToggle);

  popup->newGameBlack = MakeDimmingLayer("newGameBlack", &popups);
  GameObject* panel = MakeRibbonedPanel("newGamePopup", popups);
  popup->newGamePopup = panel;
  popup->newGameIcon =
      PlaceImageObject("newGameIcon", panel, kIconPosition, kIconSize, paths::kIconNewGame);
  PlaceText("Header", panel, kRibbonPosition, "New Game", kPopupTitleFontSize, kPopupTitleColour,
            kTextWidth);
  popup->gameTypeTitle = PlaceText("gameTypeTitle", panel, kGameTypePosition, "Partner Game - 250",
                                   kPopupTitleFontSize, kPopupBodyText, kTextWidth);

  popup->houseRulesLine = PlaceText("houseRulesLine", panel, kHouseRulesPosition, "",
                                    kHouseRulesFontSize, kPopupSoftText, kTextWidth);
  popup->houseRulesLine->gameObject()->SetSize(kHouseRulesSize);
  popup->houseRulesLine->gameObject()->SetActive(false);

  GameObject* warning = Place("warningSection", panel, kWarningPosition, kWarningSize);
  PlaceImage("Icon", warning, {-330, 0, 0}, {90, 90}, paths::kWarningIcon);
  PlaceText("Txt", warning, {50, 0, 0}, "The match in play will count as a loss.", kSmallFontSize,
            kPopupWarningColour, 660);
  warning->SetActive(false);
  popup->warningSection = warning;

  GameObject* relax = MakeStartControl("RelaxButton", panel, kRelaxPosition, paths::kButtonGreen,
                                       kRelaxIconSprite, "Relaxed");
  popup->startLock.Add(
      AddButton(relax, popup->startLock.Guard([] { StartMatch(&DeckManager::StartRelaxGame); })));
  GameObject* competitive =
      MakeStartControl("CompetitiveButton", panel, kCompetitivePosition, paths::kButtonOrange,
                       kCompetitiveIconSprite, "Competitive");
  popup->startLock.Add(AddButton(
      competitive, popup->startLock.Guard([] { StartMatch(&DeckManager::StartCompetativeGame); })));
  GameObject* expert = MakeStartControl("ExpertButton", panel, kExpertPosition, paths::kButtonBlue,
                                        kExpertIconSprite, "Expert");
  popup->startLock.Add(
      AddButton(expert, popup->startLock.Guard([] { StartMatch(&DeckManager::StartExpertGame); })));

  GameObject* close = PlaceImageObject("newCloseButton", panel, kClosePosition, kPopupCloseSize,
                                       paths::kPopupClose);
  AddButton(close, popup, &NewGamePopup::NewGamePopupToggle);
  popup->newCloseButton = close;

  panel->SetActive(false);
}

// One choice of the layout popup: its picture and label over a plate.
Button* MakeChoice(const char* name, GameObject* step, float x, const char* picture,
                   const char* label, LayoutPopup* popup, void (LayoutPopup::*action)()) {
  // The choice is placed relative to its step, so y 0 is the middle of the background plate, and
  // hiding the step hides both of its choices.
  GameObject* choice = PlaceImageObject(name, step, {x, 0, 0}, kChoiceSize, paths::kPopupRow);
  PlaceImage("Picture", choice, kChoicePicturePosition, kChoicePictureSize, picture);
  PlaceText("Label", choice, kChoiceLabelPosition, label, kLabelFontSize, kPopupBodyText,
            kChoiceSize.x);
  // Returns the Button, not the object, because LayoutPopup's four choice fields take what this
  // function gives.
  return AddButton(choice, popup, action);
}

// Builds both steps of the popup in one panel, one lying on the other, with only the first one
// active. It adds no close button: the four choices are the controls placed here, so leaving the
// popup is up to LayoutPopup.
void BuildLayoutPopup(GameObject& popups, GameObject& managers) {
  auto* popup = managers.AddComponent<LayoutPopup>();
  popup->alignmentBlack = MakeDimmingLayer("alignmentBlack", &popups);
  GameObject* panel = MakeRibbonedPanel("alignmentPopup", popups);
  popup->alignmentPopup = panel;

  popup->alignmentIcon =
      PlaceImageObject("alignmentIcon", panel, kIconPosition, kIconSize, paths::kIconLayout);
  PlaceText("Header", panel, kRibbonPosition, "Your Hand", kPopupTitleFontSize, kPopupTitleColour,
            kTextWidth);
  // PlaceText gives the Text component, while this field takes the object that carries it, hence
  // the gameObject() call. The warning below is stored the same way.
  popup->alignmentTitle =
      PlaceText("alignmentTitle", panel, kLayoutTitlePosition, "How would you like your cards?",
                kLabelFontSize, kPopupBodyText, kTextWidth)
          ->gameObject();
  popup->alignmentWarning = PlaceText("alignmentWarning", panel, kLayoutWarningPosition,
                                      "You can change both later in the settings.", kSmallFontSize,
                                      kPopupSoftText, kLayoutBgSize.x)
                                ->gameObject();
  // Placed before the two steps so that it lies behind them. An alpha of 40 out of 255 leaves the
  // white at about 16 percent, a faint plate and not a solid one.
  Image* bg = PlaceImage("alignmentBg", panel, kLayoutBgPosition, kLayoutBgSize, paths::kWhite);
  bg->color = Color::Rgb255(255, 255, 255, 40);
  popup->alignmentBg = bg->gameObject();

  // First step, left active. The two steps share position and size, so only one of them may be
  // active at a time or their choices would overlap.
  GameObject* lines = Place("lineContent", panel, kLayoutBgPosition, kLayoutBgSize);
  popup->alignmentOne = MakeChoice("alignmentOne", lines, -kChoiceX, kSingleLineSprite, "One line",
                                   popup, &LayoutPopup::AlignmentSingleButton);
  popup->alignmentTwo = MakeChoice("alignmentTwo", lines, kChoiceX, kTwoLinesSprite, "Two lines",
                                   popup, &LayoutPopup::AlignmentTwoButton);
  popup->lineContent = lines;

  // Second step, built complete but switched off below; LayoutPopup gets the object to switch it
  // on once the line choice is made.
  GameObject* order = Place("sortingContent", panel, kLayoutBgPosition, kLayoutBgSize);
  popup->sortingLow = MakeChoice("sortingLow", order, -kChoiceX, kLowFirstSprite, "Low first",
                                 popup, &LayoutPopup::SortingLowButton);
  popup->sortingHigh = MakeChoice("sortingHigh", order, kChoiceX, kHighFirstSprite, "High first",
                                  popup, &LayoutPopup::SortingHighButton);
  popup->sortingContent = order;
  order->SetActive(false);

  // The step marks: two plain rings, the lit one of the current step over them.
  PlaceImage("stepMarkA", panel, {-kStepMarkX, kStepMarkY, 0}, kStepMarkSize, kStepMarkSprite);
  PlaceImage("stepMarkB", panel, {kStepMarkX, kStepMarkY, 0}, kStepMarkSize, kStepMarkSprite);
  popup->circleA = PlaceImageObject("circleA", panel, {-kStepMarkX, kStepMarkY, 0}, kStepMarkSize,
                                    kStepMarkOnSprite);
  // The lit ring for the second step has to start hidden along with sortingContent, so the marks
  // agree with lineContent being the step on show.
  GameObject* circleB = PlaceImageObject("circleB", panel, {kStepMarkX, kStepMarkY, 0},
                                         kStepMarkSize, kStepMarkOnSprite);
  circleB->SetActive(false);
  popup->circleB = circleB;

  panel->SetActive(false);
}

// The seat's panel and avatar, at the back of the seat so the rest of it draws over them.
void DressSeat(GameObject* seat, Image** avatar, Image** team) {
  *team = PlaceImage("PlayerTeam", seat, {0, 0, 0}, kPanelSize, kBlueContainerSprite);
  (*team)->gameObject()->SetAsFirstSibling();
  *avatar = PlaceImage("PlayerAvatar", seat, kAvatarPosition, kAvatarSize, kFirstAvatarSprite);
  GameObject* picture = (*avatar)->gameObject();
  // The panel has just been moved to index 0, so index 1 puts the avatar directly over it and
  // still behind the rest of the seat. Without this the avatar would stay on top, where it was
  // added.
  picture->SetSiblingIndex(1);
  // A child of the avatar and not of the seat, so it takes no sibling place of its own there and
  // follows the avatar when that moves or hides.
  PlaceImage("AvatarRing", picture, {0, 0, 0}, kAvatarSize, paths::kAvatarRing);
}

// Dresses the seats that exist and hands the pictures to InGamePlayerInfo in the order A to D. The
// component is added even if seats are missing.
void BuildSeatPanels(GameObject& managers, GameObject* seats[4]) {
  auto* info = managers.AddComponent<InGamePlayerInfo>();
  // Both arrays start as null, so a seat skipped in the loop leaves null in its avatar and team
  // fields. Code that uses those fields has to allow for that.
  Image* avatars[4] = {};
  Image* teams[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (seats[i] == nullptr) {
      Log::Write(std::string("BuildTablePopups: the table has no ") + kSeatNames[i] +
                 "; its panel is not dressed");
      continue;
    }
    DressSeat(seats[i], &avatars[i], &teams[i]);
  }
  info->playerAAvatar = avatars[0];
  info->playerBAvatar = avatars[1];
  info->playerCAvatar = avatars[2];
  info->playerDAvatar = avatars[3];
  info->playerATeam = teams[0];
  info->playerBTeam = teams[1];
  info->playerCTeam = teams[2];
  info->playerDTeam = teams[3];
}

// Sets up SmileManager's picture lists, one bubble per seat, and the user's button and picker. The
// pictures go in by index and the bubbles by seat, so the order of the loops is part of the
// contract with SmileManager.
void BuildEmotes(GameObject& table, GameObject& managers, GameObject* seats[4]) {
  auto* smiles = managers.AddComponent<SmileManager>();
  for (int i = 0; i < 3; ++i) {
    // The A lists take the faces and the B lists the overlays, one of each per pass, so index i
    // means the same emote in both.
    smiles->goodSmilesA.emplace_back(kGoodFaces[i]);
    smiles->goodSmilesB.emplace_back(kGoodOverlays[i]);
    smiles->badSmilesA.emplace_back(kBadFaces[i]);
    smiles->badSmilesB.emplace_back(kBadOverlays[i]);
  }

  // The bubbles sit in their own holder over the cards, each beside its seat's panel.
  GameObject* holder = Place("SmileBubbles", &table, {0, 0, 0}, kScreenSize);
  for (int i = 0; i < 4; ++i) {
    // A missing seat counts as the origin, and its bubble is still built. That keeps the lists at
    // four entries, so index 3 stays seat D even when seat B is absent.
    const Vec3 anchor = seats[i] != nullptr ? seats[i]->localPosition() : Vec3{};
    const Vec3 at{anchor.x + kBubbleOffsets[i].x, anchor.y + kBubbleOffsets[i].y, 0};
    GameObject* bubble = PlaceImageObject(kBubbleNames[i], holder, at, kBubbleSize, kBubbleSprite);
    // Face and overlay start with the first good emote only as a placeholder, since the bubble is
    // hidden until one is played.
    Image* face = PlaceImage("Face", bubble, {0, 0, 0}, kFaceSize, kGoodFaces[0]);
    Image* overlay = PlaceImage("Overlay", bubble, {0, 0, 0}, kFaceSize, kGoodOverlays[0]);
    bubble->SetActive(false);
    // The three lists grow together, once per seat, so one index gives the bubble, its face and
    // its overlay.
    smiles->smileContainers.emplace_back(bubble);
    smiles->smileA.emplace_back(face);
    smiles->smileB.emplace_back(overlay);
  }

  // The button and picker are placed on the table and not in the seat, so seat A's position is
  // added by hand. It is read once here; moving the seat later does not carry them along.
  const Vec3 seatA = seats[0] != nullptr ? seats[0]->localPosition() : Vec3{};
  GameObject* button =
      PlaceImageObject("PlayerSmileButton", &table,
                       {seatA.x + kSmileButtonOffset.x, seatA.y + kSmileButtonOffset.y, 0},
                       kSmileButtonSize, kEmoteButtonSprite);
  AddButton(button, smiles, &SmileManager::PlayerSmileAction);

  Image* pickerBg = PlaceImage("playerSmileContainer", &table,
                               {seatA.x + kPickerOffset.x, seatA.y + kPickerOffset.y, 0},
                               kPickerSize, kPickerSprite);
  // Makes the plate itself take taps, so one that lands in the gaps of 10 between the faces does
  // not go to what lies behind the picker.
  pickerBg->tapTarget = true;
  GameObject* picker = pickerBg->gameObject();
  // Indexed like kPickerButtonNames and UserEmote: entry i of all three must mean the same emote,
  // or a button would show one face and play another.
  void (SmileManager::*actions[6])() = {&SmileManager::SmileAAction, &SmileManager::SmileBAction,
                                        &SmileManager::SmileCAction, &SmileManager::SmileDAction,
                                        &SmileManager::SmileEAction, &SmileManager::SmileFAction};
  for (int i = 0; i < 6; ++i) {
    // Relies on UserEmote giving an entry for each i from 0 to 5, with an imageNo from 0 to 2, as
    // it indexes the arrays of three pictures.
    const emote_rules::Emote* emote = emote_rules::UserEmote(i);
    // The std::string makes this a comparison of the characters and not of pointers. A mood other
    // than kGood takes the bad pictures.
    const bool good = std::string(emote->mood) == emote_rules::kGood;
    const auto image = static_cast<std::size_t>(emote->imageNo);
    // Fills the grid row by row: i = 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so SmileE lands
    // at (0, -65).
    GameObject* choice = PlaceImageObject(
        kPickerButtonNames[i], picker, {kPickerColumnX[i % 3], kPickerRowY[i / 3], 0},
        kPickerButtonSize, good ? kGoodFaces[image] : kBadFaces[image]);
    PlaceImage("Overlay", choice, {0, 0, 0}, kPickerButtonSize,
               good ? kGoodOverlays[image] : kBadOverlays[image]);
    AddButton(choice, smiles, actions[i]);
  }
  picker->SetActive(false);
  smiles->playerSmileContainer = picker;
}

}  // namespace

// The seats must already be under the table, because they are looked up here and their positions
// are read straight away. A seat that is not found stays null in the array, and the builders deal
// with it.
void BuildTablePopups(GameObject& table, GameObject& managers) {
  GameObject* seats[4];
  for (int i = 0; i < 4; ++i)
    seats[i] = table.Find(kSeatNames[i]);
  BuildSeatPanels(managers, seats);
  BuildEmotes(table, managers, seats);
  // The two popups go over everything on the table, the cards and the bid popup included:
  // they sit beside the table, after it, and each raises itself when it opens.
  GameObject* popups = table.parent() != nullptr ? table.parent() : &table;
  // For a table without a parent the popups become its own children. Building them after the seats
  // and emotes then still puts them later among the siblings, and so on top.
  BuildNewGamePopup(table, *popups, managers);
  BuildLayoutPopup(*popups, managers);
}
