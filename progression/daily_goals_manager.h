#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "progression/goal_rules.h"

class Button;
class GoalContainerManager;
class Image;
class ScrollView;
class Text;

// The three daily goals (slots A, B and C) and the goals popup. Draws new goals on a later
// date than the last draw's, stores them ("Goal List", "Goal Day", "Goal Date"), shows each in its
// goal widget, lets the user change an unfinished goal or claim a reached one for its reward and,
// with all three claimed, a star, and keeps the notification marks on the table's goals
// button and on the popup's two section buttons. The progress counters themselves are the
// statistics' daily counters (GameStatsManager). Reached through InstanceOf<GoalsManager>();
// the match driver calls CheckNewGoals before each round is dealt.
class GoalsManager : public Behaviour {
 public:
  // Every code read or drawn, in stored order (older draws in front of the current ones).
  std::vector<std::string> generalGoalList;
  // The current code of each slot, for example "A10".
  std::string goalAState;
  std::string goalBState;
  std::string goalCState;
  // Targets per goal kind (0 tricks, 1 Nil bids, 2 matches won); the titles spell the
  // defaults out.
  GoalTargets maxProcessListA = kDefaultTargetsA;
  GoalTargets maxProcessListB = kDefaultTargetsB;
  GoalTargets maxProcessListC = kDefaultTargetsC;
  // Set when new goals are drawn, cleared when the popup opens.
  bool newGoalCounter = false;

  // Set with the screen's design.
  Ref<GoalContainerManager> goalA;
  Ref<GoalContainerManager> goalB;
  Ref<GoalContainerManager> goalC;
  Ref<Button> claimAButton;
  Ref<Button> claimBButton;
  Ref<Button> claimCButton;
  Ref<GameObject> goalsBlack;
  Ref<GameObject> goalsPopup;
  Ref<ScrollView> midMainContainer;
  Ref<GameObject> midContentA;  // the daily goals section
  Ref<GameObject> midContentB;  // the achievements section, which holds the badges
  Ref<GameObject> popupIcon;
  Ref<Text> popupTitle;
  Ref<GameObject> starIcon;
  Ref<Text> starCountTxt;
  Ref<Image> levelBar;
  Ref<Text> currentResult;
  Ref<Text> nextLevel;
  Ref<Button> dailyButton;
  Ref<Button> achievementButton;
  Ref<Image> dailyButtonImg;
  Ref<Image> achievementButtonImg;
  Ref<Image> dailyButtonCover;
  Ref<Image> achievementButtonCover;
  Ref<Text> dailyButtonTxt;
  Ref<Text> achievementButtonTxt;
  Ref<GameObject> dailyCounter;
  Ref<GameObject> achievementCounter;
  Ref<GameObject> goalsCounter;
  // The kind pictures a goal widget shows, indexed by kind.
  std::array<std::string, kGoalKinds> kindSprites;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Draws new goals on a date after the last draw's (IsNewGoalDate), then reads the
  // stored goals back and refreshes the goals button's mark. Runs when the scene starts
  // (from the table's start-up, or from Start when nothing ran it before) and before
  // each round is dealt.
  void CheckNewGoals();
  // The goals button and the popup's close control: opens or closes the popup.
  void GoalsToggle();
  void DailySectionButton();
  void AchievementSectionButton();
  void ChangeGoalA() { ChangeGoal(0); }
  void ChangeGoalB() { ChangeGoal(1); }
  void ChangeGoalC() { ChangeGoal(2); }
  void ClaimGoalA() { ClaimGoal(0); }
  void ClaimGoalB() { ClaimGoal(1); }
  void ClaimGoalC() { ClaimGoal(2); }
  // True when an unclaimed goal's daily counter has reached its target.
  bool CheckDailyGoals() const;
  // The widgets' content, one slot each.
  void GoalAContent() { GoalContent(0); }
  void GoalBContent() { GoalContent(1); }
  void GoalCContent() { GoalContent(2); }
  // The popup's level bar and texts, raising the level when the bar fills.
  void GoalPopupLevelCheck();
  // The marks on the section buttons: "D" with the daily section shown, "A" with the
  // achievements shown.
  void CheckButtonCounters(std::string_view section);
  // The mark on the table's goals button.
  void CheckGoalCounter();

  // The slot's current code (a fresh unclaimed tricks goal if none was ever read).
  GoalCode SlotCode(int slot) const;
  // The daily counter of a goal kind, from the statistics.
  static int DailyCounter(int kind);

  // Durations of the popup and its widgets.
  static constexpr double kFirstSetupWait = 0.15;
  static constexpr double kGoalFillSeconds = 0.3;
  static constexpr double kLevelFillSeconds = 1.0;
  static constexpr double kWidgetPopSeconds = 0.15;
  static constexpr double kWidgetSettleSeconds = 0.1;
  static constexpr float kWidgetOvershoot = 1.1f;
  static constexpr double kSectionColourSeconds = 0.2;
  static constexpr double kContentSettleSeconds = 0.4;
  static constexpr double kStarGrowSeconds = 0.2;
  static constexpr double kStarSettleSeconds = 0.15;
  static constexpr float kStarOvershoot = 1.2f;
  static constexpr double kMarkGrowSeconds = 0.15;
  static constexpr double kMarkSettleSeconds = 0.1;
  static constexpr float kSectionMarkOvershoot = 1.6f;
  static constexpr float kSectionMarkScale = 1.4f;
  static constexpr float kGoalsMarkOvershoot = 1.2f;

 private:
  void ChangeGoal(int slot);
  void ClaimGoal(int slot);
  void GoalContent(int slot);
  void SetSlotCode(int slot, const GoalCode& code);
  void StoreCurrentGoals();
  const GoalTargets& Targets(int slot) const;
  GoalContainerManager* Widget(int slot) const;
  Button* ClaimButton(int slot) const;
  void PopMark(GameObject* mark, float overshoot, float settle);
  void PlaceSection(GameObject* content, Vec3 at);
  void PaintSections(bool dailyShown);
  Routine GoalsToggleRoutine();
  Routine FirstSetup();
  Routine LevelCheckRoutine();

  bool checkedThisScene_ = false;
  bool clockBehindLogged_ = false;
  RoutineId toggleRoutine_ = 0;
  RoutineId setupRoutine_ = 0;
  RoutineId levelRoutine_ = 0;
};
