/*
 * Builds the daily goals popup of the table and the top-bar button that opens it. BuildTableGoals
 * adds one GoalsManager first, because the buttons made afterwards are bound to its member
 * functions, and then stores the objects that manager works on in its fields. Two tabs stand over
 * a shared scrolling viewport: one section holds three goal cards made by MakeGoalWidget, the
 * other takes in the badges content if the table already has one. Texts, bars and marks get
 * neutral starting values here, and the popup is left hidden at the end.
 */
#include "scenes/table_goals.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "progression/daily_goals_manager.h"
#include "progression/goal_container_manager.h"
#include "progression/goal_rules.h"
#include "scenes/scene_building.h"
#include "scenes/table_badges.h"

namespace {

using scene_building::AddButton;
using scene_building::MakeDimmingLayer;
using scene_building::MakePopupPanel;
using scene_building::Place;
using scene_building::PlaceFillBar;
using scene_building::PlaceImage;
using scene_building::PlaceText;

constexpr const char* kGoalsButtonSprite = "Images/TopBar/Goals";
constexpr const char* kNotificationSprite = "Images/Common/Notification";
constexpr const char* kStarSprite = "Images/Common/Star";
constexpr const char* kCoinSprite = "Images/Common/Coin";
constexpr const char* kTickSprite = "Images/Common/Tick";
constexpr const char* kProgressBgSprite = "Images/Common/ProgressBg";
constexpr const char* kProgressFillSprite = "Images/Common/ProgressFill";
constexpr const char* kRibbonSprite = "Images/Popup/Ribbon";
constexpr const char* kCloseSprite = "Images/Popup/CloseButton";
constexpr const char* kIconSprite = "Images/Popup/Icons/Goals";
constexpr const char* kChangeSprite = "Images/Popup/ButtonBlue";
constexpr const char* kGoalCardSprite = "Images/Goals/GoalCard";
constexpr const char* kClaimSprite = "Images/Goals/ClaimButton";
constexpr const char* kTabSprite = "Images/Goals/Tab";
constexpr const char* kTabActiveSprite = "Images/Goals/TabActive";
// Has to equal the name under which the badges content hangs on the table, since BuildTableGoals
// looks it up by this string.
constexpr const char* kBadgesContent = "badgesContent";
// Indexed by goal kind: the builder copies entry N to the manager's kindSprites[N], so the order
// here must follow the numbering of the kinds. A new kind raises kGoalKinds and needs its picture
// added here, or its entry stays null.
constexpr const char* kKindSprites[kGoalKinds] = {"Images/Goals/Tricks", "Images/Goals/Nil",
                                                  "Images/Goals/Win"};

// Placement on the 1080 x 1920 table (origin at the centre, y up): the goals button sits in
// the top bar between the scoreboard and the statistics button.
constexpr Vec3 kGoalsButtonPosition = scene_building::kGoalsSlot;
using scene_building::kTopBarButtonSize;
// Relative to the button's centre, so the mark sits on its upper right corner.
constexpr Vec3 kGoalsMarkPosition{40, 40, 0};
constexpr Vec2 kGoalsMarkSize{48, 48};

// The panel reaches 750 up and down from its centre. Positions from here to the viewport are
// relative to that centre; the icon, centred at 820 and 180 high, spans 730 to 910 and so sticks
// out over the top edge on purpose of its placement.
constexpr Vec2 kPopupSize{960, 1500};
constexpr Vec3 kRibbonPosition{0, 690, 0};
constexpr Vec2 kRibbonSize{720, 150};
constexpr Vec3 kIconPosition{0, 820, 0};
constexpr Vec2 kIconSize{180, 180};
// The left edge is at 420 - 55 = 365, just clear of the ribbon, which ends at 360. Widening either
// one makes them overlap.
constexpr Vec3 kClosePosition{420, 690, 0};
constexpr Vec2 kCloseSize{110, 110};
constexpr Vec3 kStarPosition{-340, 540, 0};
constexpr Vec2 kStarSize{110, 110};
constexpr Vec3 kStarCountPosition{-250, 540, 0};
constexpr Vec3 kLevelBarPosition{120, 550, 0};
constexpr Vec2 kLevelBarSize{480, 44};
constexpr Vec3 kNextLevelPosition{410, 550, 0};
constexpr Vec3 kCurrentResultPosition{120, 495, 0};
constexpr float kTabY = 400;
// Used as -kTabX and +kTabX. With tabs 400 wide they span -420 to -20 and 20 to 420, which leaves
// a gap of 40 between them.
constexpr float kTabX = 220;
constexpr Vec2 kTabSize{400, 110};
constexpr Vec3 kTabMarkPosition{180, 45, 0};
constexpr Vec2 kTabMarkSize{40, 40};
// With a height of 1040 the viewport spans -710 to 330: its top is 15 below the tabs, whose lower
// edge is at 400 - 55 = 345, and its bottom is 40 above the panel's edge.
constexpr Vec3 kViewportPosition{0, -190, 0};
constexpr Vec2 kViewportSize{900, 1040};
constexpr Vec2 kSectionSize{900, 1040};

// Cards are centred at 340, 0 and -340 within the section. Each is 320 high, so they are 20 apart
// and reach from 500 down to -500, inside the section's 520 either way. A fourth card at this step
// would fall outside it.
constexpr float kGoalTopY = 340;
constexpr float kGoalStep = 340;
constexpr Vec2 kGoalSize{880, 320};
constexpr Vec3 kKindIconPosition{-340, 30, 0};
constexpr Vec2 kKindIconSize{150, 150};
constexpr Vec3 kRankPosition{-340, -95, 0};
constexpr Vec3 kTitlePosition{40, 100, 0};
constexpr Vec3 kSubTitlePosition{40, 45, 0};
constexpr Vec3 kBarPosition{-20, -35, 0};
constexpr Vec2 kBarSize{440, 40};
constexpr Vec3 kBarTextPosition{-20, -35, 0};
// The state area spans 220 to 420 across, between the end of the progress bar at 200 and the
// card's edge at 440.
constexpr Vec3 kStatePosition{320, -20, 0};
constexpr Vec2 kStateSize{200, 220};
// The reward's number, with the coin to its left, clear of the "+".
constexpr Vec3 kPointsPosition{22, 60, 0};
constexpr Vec3 kCoinPosition{-74, 60, 0};
constexpr Vec2 kCoinSize{50, 50};
constexpr Vec3 kClaimPosition{0, -40, 0};
constexpr Vec2 kClaimSize{190, 90};
// Same place and size as the claim button, so one replaces the other on the spot when the card
// changes state.
constexpr Vec3 kChangePosition{0, -40, 0};
constexpr Vec2 kChangeSize{190, 90};
constexpr Vec3 kTickPosition{0, -30, 0};
constexpr Vec2 kTickSize{100, 100};

constexpr float kLabelFontSize = 32;
constexpr float kValueFontSize = 44;
constexpr float kTitleFontSize = 56;
constexpr Color kBodyText = Color::Rgb255(236, 242, 255);
constexpr Color kGold = Color::Rgb255(255, 214, 90);
constexpr Color kSectionBlue = Color::Rgb255(25, 206, 255);

// A notification mark, hidden until there is something to see.
GameObject* MakeMark(const std::string& name, GameObject* parent, Vec3 at, Vec2 size) {
  GameObject* mark = PlaceImage(name, parent, at, size, kNotificationSprite)->gameObject();
  mark->SetActive(false);
  return mark;
}

// A section button: its tab picture, the cover that lights the chosen one, its label and
// its mark. Both start in the unchosen look; the daily section's opening paints them.
GameObject* MakeSectionButton(const std::string& name, GameObject* panel, float x,
                              const char* label) {
  // The cover and label are named after the tab, as in "dailyButtonCover" and "dailyButtonTxt".
  // BuildTableGoals finds them again by those names, so a changed suffix has to change there too.
  GameObject* tab = PlaceImage(name, panel, {x, kTabY, 0}, kTabSize, kTabSprite)->gameObject();
  tab->GetComponent<Image>()->color = kSectionBlue;
  // Hidden through its alpha while the object itself stays active, so a change of colour is enough
  // to light the tab.
  PlaceImage(name + "Cover", tab, {0, 0, 0}, kTabSize, kTabActiveSprite)->color.a = 0;
  PlaceText(name + "Txt", tab, {0, 0, 0}, label, kValueFontSize, kSectionBlue, kTabSize.x);
  return tab;
}

// Makes the card of one slot, 0 to 2, which sets its height, its rank letter and its reward. The
// change and claim callbacks take no argument, so each slot passes its own pair of manager
// methods. The card keeps its change button itself, while the claim button goes back through
// claimButton, which must not be null, because the manager holds it.
GoalContainerManager* MakeGoalWidget(const std::string& name, int slot, GameObject* section,
                                     GoalsManager* goals, void (GoalsManager::*change)(),
                                     void (GoalsManager::*claim)(), Button** claimButton) {
  // y points up, so later slots go lower: slot 0 is at 340, slot 2 at 340 - 2 * 340 = -340.
  const float y = kGoalTopY - static_cast<float>(slot) * kGoalStep;
  GameObject* card = PlaceImage(name, section, {0, y, 0}, kGoalSize, kGoalCardSprite)->gameObject();
  auto* widget = card->AddComponent<GoalContainerManager>();

  // The goal's kind is not passed in, so the first kind's picture only holds the place, just as
  // the titles start empty and the bar text at "0/0".
  widget->kindIcon =
      PlaceImage("kindIcon", card, kKindIconPosition, kKindIconSize, kKindSprites[0]);
  widget->goalRank =
      PlaceText("goalRank", card, kRankPosition,
                std::string(1, kGoalSlots[static_cast<std::size_t>(slot)]), kLabelFontSize, kGold)
          ->gameObject();
  widget->titleTxt =
      PlaceText("titleTxt", card, kTitlePosition, "", kValueFontSize, kBodyText, 560);
  widget->titleSubTxt =
      PlaceText("titleSubTxt", card, kSubTitlePosition, "", kLabelFontSize, kBodyText, 560);
  widget->filledBar = PlaceFillBar("filledBar", card, kBarPosition, kBarSize, kProgressBgSprite,
                                   kProgressFillSprite, Image::Fill::Horizontal);
  widget->barProcess = PlaceText("barProcess", card, kBarTextPosition, "0/0", kLabelFontSize);

  // Depends on the slot and not on the goal in it, so one text serves both the in-progress and the
  // ready state.
  const std::string reward = "+" + std::to_string(GoalReward(slot));
  // The three state objects share one position and are meant to be shown one at a time. This one
  // stays active as the starting state; the ready and claimed ones are switched off once they are
  // filled.
  GameObject* inProgress = Place("goalStateA", card, kStatePosition, kStateSize);
  widget->goalStateA = inProgress;
  widget->stateAPoints =
      PlaceText("stateAPoints", inProgress, kPointsPosition, reward, kValueFontSize, kGold)
          ->gameObject();
  PlaceImage("Coin", inProgress, kCoinPosition, kCoinSize, kCoinSprite);
  GameObject* changeControl =
      PlaceImage("skipButton", inProgress, kChangePosition, kChangeSize, kChangeSprite)
          ->gameObject();
  widget->skipButton = AddButton(changeControl, goals, change);
  PlaceText("Txt", changeControl, {0, 0, 0}, "Change", kLabelFontSize);

  GameObject* ready = Place("goalStateB", card, kStatePosition, kStateSize);
  widget->goalStateB = ready;
  widget->stateBPoints =
      PlaceText("stateBPoints", ready, kPointsPosition, reward, kValueFontSize, kGold)
          ->gameObject();
  PlaceImage("Coin", ready, kCoinPosition, kCoinSize, kCoinSprite);
  GameObject* claimControl =
      PlaceImage("claimButton", ready, kClaimPosition, kClaimSize, kClaimSprite)->gameObject();
  *claimButton = AddButton(claimControl, goals, claim);
  PlaceText("Txt", claimControl, {0, 0, 0}, "Claim", kLabelFontSize);
  ready->SetActive(false);

  GameObject* claimed = Place("goalStateC", card, kStatePosition, kStateSize);
  widget->goalStateC = claimed;
  widget->stateCTick =
      PlaceImage("stateCTick", claimed, kTickPosition, kTickSize, kTickSprite)->gameObject();
  PlaceText("Txt", claimed, kPointsPosition, "Claimed", kLabelFontSize, kGold);
  claimed->SetActive(false);
  return widget;
}

}  // namespace

// Expects to run once per table, as each call adds another manager, button and popup. Apart from
// the badges lookup it needs nothing to be on the table beforehand.
void BuildTableGoals(GameObject& table, GameObject& managers) {
  auto* goals = managers.AddComponent<GoalsManager>();
  for (int kind = 0; kind < kGoalKinds; ++kind)
    goals->kindSprites[static_cast<std::size_t>(kind)] = kKindSprites[kind];

  GameObject* button =
      PlaceImage("GoalsButton", &table, kGoalsButtonPosition, kTopBarButtonSize, kGoalsButtonSprite)
          ->gameObject();
  AddButton(button, goals, &GoalsManager::GoalsToggle);
  goals->goalsCounter = MakeMark("goalsCounter", button, kGoalsMarkPosition, kGoalsMarkSize);

  // A sibling of the panel and not its child, so hiding the panel does not hide it; the manager
  // gets a pointer to each.
  goals->goalsBlack = MakeDimmingLayer("goalsBlack", &table);
  GameObject* panel = MakePopupPanel("goalsPopup", &table, kPopupSize);
  goals->goalsPopup = panel;

  GameObject* ribbon =
      PlaceImage("Ribbon", panel, kRibbonPosition, kRibbonSize, kRibbonSprite)->gameObject();
  goals->popupTitle = PlaceText("popupTitle", ribbon, {0, 0, 0}, "Daily Goals", kTitleFontSize,
                                Color::White(), kRibbonSize.x);
  goals->popupIcon =
      PlaceImage("popupIcon", panel, kIconPosition, kIconSize, kIconSprite)->gameObject();
  GameObject* close =
      PlaceImage("CloseButton", panel, kClosePosition, kCloseSize, kCloseSprite)->gameObject();
  // The same toggle as the top-bar button, which works as a close control because it can only be
  // reached while the popup is open.
  AddButton(close, goals, &GoalsManager::GoalsToggle);

  goals->starIcon =
      PlaceImage("starIcon", panel, kStarPosition, kStarSize, kStarSprite)->gameObject();
  goals->starCountTxt =
      PlaceText("starCountTxt", panel, kStarCountPosition, "0", kValueFontSize, kGold, 120);
  goals->levelBar = PlaceFillBar("levelBar", panel, kLevelBarPosition, kLevelBarSize,
                                 kProgressBgSprite, kProgressFillSprite, Image::Fill::Horizontal);
  goals->nextLevel =
      PlaceText("nextLevel", panel, kNextLevelPosition, "1", kValueFontSize, kGold, 120);
  goals->currentResult =
      PlaceText("currentResult", panel, kCurrentResultPosition, "0/100", kLabelFontSize);

  GameObject* daily = MakeSectionButton("dailyButton", panel, -kTabX, "Daily Goals");
  goals->dailyButton = AddButton(daily, goals, &GoalsManager::DailySectionButton);
  goals->dailyButtonImg = daily->GetComponent<Image>();
  goals->dailyButtonCover = daily->Find("dailyButtonCover")->GetComponent<Image>();
  goals->dailyButtonTxt = daily->Find("dailyButtonTxt")->GetComponent<Text>();
  goals->dailyCounter = MakeMark("dailyCounter", daily, kTabMarkPosition, kTabMarkSize);

  GameObject* achievements = MakeSectionButton("achievementButton", panel, kTabX, "Achievements");
  goals->achievementButton =
      AddButton(achievements, goals, &GoalsManager::AchievementSectionButton);
  goals->achievementButtonImg = achievements->GetComponent<Image>();
  goals->achievementButtonCover =
      achievements->Find("achievementButtonCover")->GetComponent<Image>();
  goals->achievementButtonTxt = achievements->Find("achievementButtonTxt")->GetComponent<Text>();
  goals->achievementCounter =
      MakeMark("achievementCounter", achievements, kTabMarkPosition, kTabMarkSize);

  GameObject* viewport = Place("midMainContainer", panel, kViewportPosition, kViewportSize);
  auto* scroll = viewport->AddComponent<ScrollView>();
  goals->midMainContainer = scroll;
  // Both sections lie at the same spot in the viewport, so just one may be active at a time.
  GameObject* sectionA = Place("midContentA", viewport, {0, 0, 0}, kSectionSize);
  // The badges' builder fills the achievements section; a badges content it built before
  // this popup existed waits hidden under the table and moves in here.
  GameObject* sectionB = Place("midContentB", viewport, {0, 0, 0}, kSectionSize);
  if (GameObject* badges = table.Find(kBadgesContent)) {
    badges->SetParent(sectionB, false);
    badges->SetLocalPosition({0, 0, 0});
    // From here on the section above it does the hiding. If the content kept its own inactive
    // flag, activating the section would still show nothing.
    badges->SetActive(true);
    FitSectionToBadges(*sectionB, *badges);
  }
  // The starting section must agree in three places: this one is off, the daily one stays active,
  // and the scroll view's content points to the daily one.
  sectionB->SetActive(false);
  scroll->content = sectionA;
  goals->midContentA = sectionA;
  goals->midContentB = sectionB;

  // Collects the claim buttons that MakeGoalWidget hands back, to be copied to the manager's
  // fields below. Each index must match the slot number and the ChangeGoal and ClaimGoal pair in
  // its call, or a card's button would act on another goal.
  Button* claims[kGoalSlotCount] = {};
  goals->goalA = MakeGoalWidget("goalA", 0, sectionA, goals, &GoalsManager::ChangeGoalA,
                                &GoalsManager::ClaimGoalA, &claims[0]);
  goals->goalB = MakeGoalWidget("goalB", 1, sectionA, goals, &GoalsManager::ChangeGoalB,
                                &GoalsManager::ClaimGoalB, &claims[1]);
  goals->goalC = MakeGoalWidget("goalC", 2, sectionA, goals, &GoalsManager::ChangeGoalC,
                                &GoalsManager::ClaimGoalC, &claims[2]);
  goals->claimAButton = claims[0];
  goals->claimBButton = claims[1];
  goals->claimCButton = claims[2];

  // Hides the tabs, sections and cards in one step, since they hang under the panel. The top-bar
  // button and its mark are outside it and stay visible.
  panel->SetActive(false);
}
