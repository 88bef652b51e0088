#include "progression/daily_goals_manager.h"

#include <optional>
#include <string>

#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "presentation/popup_icon_anim.h"
#include "presentation/popup_toggle.h"
#include "progression/badge_manager.h"
#include "progression/game_stats_manager.h"
#include "progression/goal_container_manager.h"
#include "progression/level_manager.h"
#include "progression/level_rules.h"
#include "storage/encodings.h"
#include "storage/player_prefs_manager.h"

namespace {

constexpr Vec3 kDailyContentStart{0, -1000, 0};
constexpr Vec3 kAchievementContentStart{0, -2500, 0};
constexpr Color kOpaqueWhite = Color::White();
constexpr Color kClearWhite{1, 1, 1, 0};
constexpr Color kSectionGreen = Color::Rgb255(44, 255, 104);
constexpr Color kSectionBlue = Color::Rgb255(25, 206, 255);
constexpr const char* kDailyTitle = "Daily Goals";
constexpr const char* kAchievementTitle = "Achievements";

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label)
    label->text = text;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object)
    object->SetActive(shown);
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (button)
    button->interactable = interactable;
}

void ColourTo(const Ref<Image>& image, Color colour, double seconds) {
  if (image)
    Tween::Colour(image.get(), colour, seconds);
}

void ColourTo(const Ref<Text>& text, Color colour, double seconds) {
  if (text)
    Tween::Colour(text.get(), colour, seconds);
}

// A table without badges has none waiting.
bool BadgeReadyToUnlock() {
  const BadgeManager* badges = InstanceOf<BadgeManager>();
  return badges != nullptr && badges->CheckNewBadge();
}

}  // namespace

void GoalsManager::Awake() {
  PublishInstance(this);
}

void GoalsManager::Start() {
  // The table's start-up checks the goals earlier, in its own order of steps (before the
  // seat panels draw the bots' avatars); a table without it gets its check here.
  if (!checkedThisScene_)
    CheckNewGoals();
}

void GoalsManager::OnDestroy() {
  ClearInstance(this);
}

// ---- the goals of the day ----

void GoalsManager::CheckNewGoals() {
  checkedThisScene_ = true;
  const Calendar& calendar = engine().Cal();
  const int dayOfMonth = calendar.DayOfMonth();
  const int today = DateNumber(calendar.Year(), calendar.Month(), dayOfMonth);
  const int drawnOn = PlayerPrefsManager::GetGoalDate();
  if (IsNewGoalDate(today, dayOfMonth, drawnOn, PlayerPrefsManager::GetGoalDay())) {
    PlayerPrefsManager::SetGoalDay(dayOfMonth);
    PlayerPrefsManager::SetGoalDate(today);
    // One draw per slot, A first, each kind equally likely and independent of the others.
    for (int slot = 0; slot < kGoalSlotCount; ++slot) {
      const int kind = engine().Rand().Range(0, kGoalKinds);
      generalGoalList.push_back(GoalCodeText(DrawnGoal(slot, kind)));
    }
    PlayerPrefsManager::SetGoalList(EncodeGoalList(generalGoalList));
    GameStatsManager::Counters& c = GameStatsManager::counters();
    c.dailyBidWin = 0;
    c.dailyNil = 0;
    c.dailyWin = 0;
    c.dailyComplete = 0;
    PlayerPrefsManager::SetDailyBidWin(0);
    PlayerPrefsManager::SetDailyNil(0);
    PlayerPrefsManager::SetDailyWin(0);
    PlayerPrefsManager::SetDailyComplete(0);
    newGoalCounter = true;
    // A claim control locked by yesterday's claim must take today's goals.
    for (int slot = 0; slot < kGoalSlotCount; ++slot) {
      if (Button* claim = ClaimButton(slot))
        claim->interactable = true;
    }
  }

  if (drawnOn == 0 && PlayerPrefsManager::GetGoalDate() == 0) {
    // A save from before whole dates were kept: today's goals are the ones it holds.
    PlayerPrefsManager::SetGoalDate(today);
  } else if (today < drawnOn && !clockBehindLogged_) {
    clockBehindLogged_ = true;
    Log::Write("GoalsManager: the clock shows a day before the one these goals were drawn on (" +
               std::to_string(drawnOn) + "); they stay until a later day");
  }

  // The memory list mirrors the stored one, so reading it back before every round does not
  // pile up copies that the next draw would store.
  const GoalList stored = DecodeGoalList(PlayerPrefsManager::GetGoalList());
  generalGoalList = stored.entries;
  bool repaired = false;
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    if (stored.slots[static_cast<std::size_t>(slot)]) {
      SetSlotCode(slot, *stored.slots[static_cast<std::size_t>(slot)]);
    } else {
      SetSlotCode(slot, DrawnGoal(slot, 0));
      repaired = true;
    }
  }
  if (repaired) {
    Log::Write("GoalsManager: the stored goal list \"" +
               utf8::ForLog(PlayerPrefsManager::GetGoalList()) +
               "\" lacks a slot's goal; that slot gets an unclaimed tricks goal");
    StoreCurrentGoals();
    generalGoalList = DecodeGoalList(PlayerPrefsManager::GetGoalList()).entries;
  }
  CheckGoalCounter();
}

// Gives a code for any input: a text that does not parse, or that names another slot, counts as
// this slot's goal of kind 0. A slot outside 0 to 2 gets slot 0's.
GoalCode GoalsManager::SlotCode(int slot) const {
  const std::string* texts[kGoalSlotCount] = {&goalAState, &goalBState, &goalCState};
  if (slot < 0 || slot >= kGoalSlotCount)
    return DrawnGoal(0, 0);
  if (std::optional<GoalCode> code = ParseGoalCode(*texts[slot]); code && code->SlotIndex() == slot)
    return *code;
  return DrawnGoal(slot, 0);
}

// Changes memory only; StoreCurrentGoals makes it last. An out-of-range slot is ignored.
void GoalsManager::SetSlotCode(int slot, const GoalCode& code) {
  std::string* texts[kGoalSlotCount] = {&goalAState, &goalBState, &goalCState};
  if (slot >= 0 && slot < kGoalSlotCount)
    *texts[slot] = GoalCodeText(code);
}

void GoalsManager::StoreCurrentGoals() {
  // Goes through SlotCode, so an unreadable slot text is stored as its fallback goal and not as it
  // stands.
  PlayerPrefsManager::SetGoalList(EncodeCurrentGoals(SlotCode(0), SlotCode(1), SlotCode(2)));
}

// Pairs each goal kind with the counter of today's play it is measured by; CheckNewGoals zeroes
// the same three on a new day. An unknown kind counts as no progress.
int GoalsManager::DailyCounter(int kind) {
  const GameStatsManager::Counters& c = GameStatsManager::counters();
  switch (kind) {
    case 0:
      return c.dailyBidWin;
    case 1:
      return c.dailyNil;
    case 2:
      return c.dailyWin;
    default:
      return 0;
  }
}

const GoalTargets& GoalsManager::Targets(int slot) const {
  if (slot == 1)
    return maxProcessListB;
  if (slot == 2)
    return maxProcessListC;
  return maxProcessListA;
}

GoalContainerManager* GoalsManager::Widget(int slot) const {
  const Ref<GoalContainerManager>* widgets[kGoalSlotCount] = {&goalA, &goalB, &goalC};
  return slot >= 0 && slot < kGoalSlotCount ? widgets[slot]->get() : nullptr;
}

Button* GoalsManager::ClaimButton(int slot) const {
  const Ref<Button>* buttons[kGoalSlotCount] = {&claimAButton, &claimBButton, &claimCButton};
  return slot >= 0 && slot < kGoalSlotCount ? buttons[slot]->get() : nullptr;
}

bool GoalsManager::CheckDailyGoals() const {
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    const GoalCode code = SlotCode(slot);
    if (GoalReady(code, DailyCounter(code.kind),
                  Targets(slot)[static_cast<std::size_t>(code.kind)]))
      return true;
  }
  return false;
}

// ---- changing and claiming ----

void GoalsManager::ChangeGoal(int slot) {
  // Store first, then redraw: GoalContent reads the slot again and so shows the new goal.
  SetSlotCode(slot, ChangedGoal(SlotCode(slot)));
  StoreCurrentGoals();
  GoalContent(slot);
}

// Pays a goal once. The claimed flag is set and stored before any score is added, so a repeated
// press meets the check at the top and is turned away.
void GoalsManager::ClaimGoal(int slot) {
  const GoalCode code = SlotCode(slot);
  const int target = Targets(slot)[static_cast<std::size_t>(code.kind)];
  // The control is only shown once the goal is ready, but a claim must never pay twice or
  // pay for a goal not yet reached.
  if (code.claimed || !GoalReady(code, DailyCounter(code.kind), target)) {
    Log::Write("GoalsManager: goal " + GoalCodeText(code) +
               (code.claimed ? " is already claimed" : " is not reached yet") +
               "; the claim is ignored");
    return;
  }
  GoalCode claimed = code;
  claimed.claimed = true;
  SetSlotCode(slot, claimed);
  StoreCurrentGoals();
  if (Button* claim = ClaimButton(slot))
    claim->interactable = false;
  // Ahead of GoalPopupLevelCheck, which reads totalScore for the bar.
  GameStatsManager::TotalScoreCalculation(GoalReward(slot));
  if (GoalContainerManager* widget = Widget(slot))
    widget->ChangeButtonStates(GoalStateText(GoalDisplay::Look::Claimed));
  GoalPopupLevelCheck();

  // A goal claimed earlier returns above, so the star comes with the claim that completes the set
  // and not again with later presses.
  if (SlotCode(0).claimed && SlotCode(1).claimed && SlotCode(2).claimed) {
    GameStatsManager::StarCalculation();
    if (starIcon) {
      engine().Tweens().KillTarget(starIcon.get());
      Sequence pop = Tween::NewSequence();
      pop.Append(Tween::Scale(starIcon.get(), kStarOvershoot, kStarGrowSeconds))
          .Append(Tween::Scale(starIcon.get(), 1.0f, kStarSettleSeconds))
          .SetTarget(starIcon.get());
    }
    SetText(starCountTxt, std::to_string(GameStatsManager::counters().starCount));
  }
  GameStatsManager::GoalCalculation();
}

// ---- the goal widgets ----

void GoalsManager::GoalContent(int slot) {
  // Shows one slot's goal. DisplayGoal makes the choices (progress text, fill, look) and the rest
  // applies them to the parts the widget has; parts left unset are skipped.
  GoalContainerManager* widget = Widget(slot);
  if (widget == nullptr) {
    Log::Write("GoalsManager: no widget for goal slot " + std::to_string(slot));
    return;
  }
  const GoalCode code = SlotCode(slot);
  const int target = Targets(slot)[static_cast<std::size_t>(code.kind)];
  const GoalDisplay shown = DisplayGoal(code, DailyCounter(code.kind), target);

  SetText(widget->titleTxt, std::string(GoalTitle(slot, code.kind)));
  SetText(widget->titleSubTxt, std::string(GoalSubTitle(slot)));
  SetText(widget->barProcess, shown.progressText);
  if (widget->kindIcon && !kindSprites[static_cast<std::size_t>(code.kind)].empty())
    widget->kindIcon->sprite = kindSprites[static_cast<std::size_t>(code.kind)];
  if (widget->skipButton)
    widget->skipButton->gameObject()->SetActive(shown.skipShown);

  Image* bar = widget->filledBar.get();
  if (bar != nullptr) {
    // A fill still running from an earlier showing would finish over this one.
    engine().Tweens().KillTarget(bar->gameObject());
    if (shown.fillFromEmpty)
      bar->fillAmount = 0;
  }
  if (shown.look == GoalDisplay::Look::Ready) {
    // The ready look comes when the bar has filled.
    const Ref<GoalContainerManager> handle = widget;
    if (bar != nullptr) {
      // The callback holds a Ref and tests it, because the widget may be destroyed before the fill
      // ends.
      Tween::Fill(bar, shown.fill, kGoalFillSeconds).OnComplete([handle] {
        if (GoalContainerManager* ready = handle.get())
          ready->ChangeButtonStates(GoalStateText(GoalDisplay::Look::Ready));
      });
    } else {
      widget->ChangeButtonStates(GoalStateText(GoalDisplay::Look::Ready));
    }
    // With a bar, the buttons keep their earlier state while it fills; the other looks switch at
    // once below.
    return;
  }
  widget->ChangeButtonStates(GoalStateText(shown.look));
  if (bar == nullptr)
    return;
  if (shown.fillAtOnce)
    bar->fillAmount = shown.fill;
  else
    Tween::Fill(bar, shown.fill, kGoalFillSeconds);
}

// ---- the popup ----

void GoalsManager::GoalsToggle() {
  if (!goalsPopup) {
    Log::Write("GoalsManager: the goals popup is not in the scene");
    return;
  }
  // One toggle at a time: a second press stops the running routine, and the new one decides from
  // the popup's active state whether to open or close.
  StopRoutine(toggleRoutine_);
  // The popup belongs to the scene: a match ending or starting does not cut it short.
  toggleRoutine_ = StartRoutine(GoalsToggleRoutine(), Engine::kSceneScope);
}

Routine GoalsManager::GoalsToggleRoutine() {
  GameObject* popup = goalsPopup.get();
  engine().Tweens().KillTarget(popup);
  if (popup->activeSelf()) {
    // Setup may still be in its wait; it would otherwise fill a popup that is closing.
    StopRoutine(setupRoutine_);
    PopupShrink(popup);
    co_await Wait(kPopupCloseWaitSeconds);
    // Goals and badges may have changed while the popup was open, so the mark is decided anew.
    CheckGoalCounter();
    PopupHide(goalsBlack, goalsPopup);
    co_return;
  }

  PopupShow(goalsBlack.get(), *popup);
  SetShown(midContentA, false);
  SetShown(midContentB, false);
  if (levelBar) {
    engine().Tweens().KillTarget(levelBar->gameObject());
    levelBar->fillAmount = 0;
  }
  // Opening counts as having seen the new goals; from now on only a ready goal or badge keeps the
  // mark.
  newGoalCounter = false;
  StopRoutine(setupRoutine_);
  setupRoutine_ = StartRoutine(FirstSetup(), Engine::kSceneScope);
  StartRoutine(PopupIconAnim(popupIcon), Engine::kSceneScope);
  PopupGrow(popup);
}

// Fills the popup after it opens. The widgets shrink to nothing before the wait, so they don't
// show at full size ahead of their pop-in.
Routine GoalsManager::FirstSetup() {
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    if (GoalContainerManager* widget = Widget(slot))
      widget->gameObject()->SetLocalScale(0.0f);
  }
  SetText(starCountTxt, std::to_string(GameStatsManager::counters().starCount));
  co_await Wait(kFirstSetupWait);
  DailySectionButton();
  GoalPopupLevelCheck();
}

// Hands the content to the scroll view and slides it from the given start to its resting place.
// Without a scroll view it stays at the start.
void GoalsManager::PlaceSection(GameObject* content, Vec3 at) {
  if (content == nullptr)
    return;
  engine().Tweens().KillTarget(content);
  content->SetLocalPosition(at);
  ScrollView* view = midMainContainer.get();
  if (view == nullptr)
    return;
  view->content = content;
  // The scroll view springs the content back into its viewport, so the section slides up
  // from below.
  view->ScrollBy({0, 0});
  // The scroll view serves as a measure: read where it puts the content, go back to the start,
  // then tween there. Reading after the second SetLocalPosition would give the start itself and no
  // movement.
  const Vec3 settled = content->localPosition();
  content->SetLocalPosition(at);
  Tween::LocalMove(content, settled, kContentSettleSeconds);
}

void GoalsManager::PaintSections(bool dailyShown) {
  const Ref<Image>& shownCover = dailyShown ? dailyButtonCover : achievementButtonCover;
  const Ref<Image>& shownImg = dailyShown ? dailyButtonImg : achievementButtonImg;
  const Ref<Text>& shownTxt = dailyShown ? dailyButtonTxt : achievementButtonTxt;
  const Ref<Image>& otherCover = dailyShown ? achievementButtonCover : dailyButtonCover;
  const Ref<Image>& otherImg = dailyShown ? achievementButtonImg : dailyButtonImg;
  const Ref<Text>& otherTxt = dailyShown ? achievementButtonTxt : dailyButtonTxt;
  ColourTo(shownCover, kOpaqueWhite, kSectionColourSeconds);
  ColourTo(shownImg, kSectionGreen, kSectionColourSeconds);
  ColourTo(shownTxt, kSectionGreen, kSectionColourSeconds);
  ColourTo(otherCover, kClearWhite, kSectionColourSeconds);
  ColourTo(otherImg, kSectionBlue, kSectionColourSeconds);
  ColourTo(otherTxt, kSectionBlue, kSectionColourSeconds);
}

void GoalsManager::DailySectionButton() {
  SetShown(midContentA, true);
  // The button of the section on show is disabled and the other enabled, so a press switches
  // sections.
  SetInteractable(dailyButton, false);
  SetInteractable(achievementButton, true);
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    GoalContainerManager* widget = Widget(slot);
    if (widget == nullptr)
      continue;
    GameObject* object = widget->gameObject();
    engine().Tweens().KillTarget(object);
    object->SetLocalScale(0.0f);
    Sequence pop = Tween::NewSequence();
    pop.Append(Tween::Scale(object, kWidgetOvershoot, kWidgetPopSeconds))
        .Append(Tween::Scale(object, 1.0f, kWidgetSettleSeconds))
        .SetTarget(object);
  }
  GoalAContent();
  GoalBContent();
  GoalCContent();
  PlaceSection(midContentA.get(), kDailyContentStart);
  SetShown(midContentB, false);
  PaintSections(/*dailyShown=*/true);
  SetText(popupTitle, kDailyTitle);
  CheckButtonCounters("D");
}

// Mirrors DailySectionButton for the badges. FirstJump scales the widgets up from zero and
// SetBadgesUp then gives them their looks; with no BadgeManager on the table the section still
// opens, just without badges laid out.
void GoalsManager::AchievementSectionButton() {
  SetShown(midContentB, true);
  SetInteractable(dailyButton, true);
  SetInteractable(achievementButton, false);
  if (midContentB)
    midContentB->SetLocalPosition(kAchievementContentStart);
  BadgeManager* badges = InstanceOf<BadgeManager>();
  if (badges != nullptr)
    badges->FirstJump();
  else
    Log::Write("GoalsManager: no badges on the table; the achievements section stays empty");
  PlaceSection(midContentB.get(), kAchievementContentStart);
  SetShown(midContentA, false);
  PaintSections(/*dailyShown=*/false);
  SetText(popupTitle, kAchievementTitle);
  if (badges != nullptr)
    badges->SetBadgesUp();
  CheckButtonCounters("A");
}

// ---- the level bar ----

void GoalsManager::GoalPopupLevelCheck() {
  // A check still filling would raise the level on the progress it read before this one.
  StopRoutine(levelRoutine_);
  levelRoutine_ = StartRoutine(LevelCheckRoutine(), Engine::kSceneScope);
}

// Animates the level bar for the present level and raises the level if the score has reached the
// next one. Levels go one per pass: a score worth two levels fills the bar, gains one, starts a
// new check, fills and gains again, and the third pass shows what is left.
Routine GoalsManager::LevelCheckRoutine() {
  const GameStatsManager::Counters& c = GameStatsManager::counters();
  // A copy, while c refers to the live counters; the comparison after the wait needs the old
  // value.
  const int level = c.previousLevel;
  const LevelProgress progress = ProgressInLevel(level, c.totalScore);
  SetText(currentResult, progress.Text());
  // Widened first, so that adding 1 to the largest int does not overflow.
  SetText(nextLevel, std::to_string(static_cast<std::int64_t>(level) + 1));
  if (levelBar) {
    engine().Tweens().KillTarget(levelBar->gameObject());
    if (progress.Reached()) {
      levelBar->fillAmount = 0;
      Tween::Fill(levelBar.get(), 1.0f, kLevelFillSeconds);
    } else {
      Tween::Fill(levelBar.get(), progress.FillAmount(), kLevelFillSeconds);
    }
  }
  if (!progress.Reached())
    co_return;
  co_await Wait(kLevelFillSeconds);

  // The level is read again after the fill: the round end's check may have gained it
  // meanwhile, and one threshold gives one level.
  const bool gained = LevelManager::GainLevelIfReached();
  // No gain here and no change by others: stop. Going on would start the same check again without
  // end.
  if (!gained && GameStatsManager::counters().previousLevel == level)
    co_return;
  // This routine ends here, so the next check is not stopped while it runs.
  levelRoutine_ = 0;
  GoalPopupLevelCheck();
}

// ---- the notification marks ----

void GoalsManager::PopMark(GameObject* mark, float overshoot, float settle) {
  // Grows to overshoot and ends at settle. The start is whatever scale the mark has, so a caller
  // that wants it to appear from nothing sets 0 first.
  engine().Tweens().KillTarget(mark);
  Sequence pop = Tween::NewSequence();
  pop.Append(Tween::Scale(mark, overshoot, kMarkGrowSeconds))
      .Append(Tween::Scale(mark, settle, kMarkSettleSeconds))
      .SetTarget(mark);
}

// Marks the button of the section not on show when something waits there. In section D that is a
// badge to unlock, in section A a daily goal to claim. The section on show needs no mark, so its
// own is hidden.
void GoalsManager::CheckButtonCounters(std::string_view section) {
  const bool daily = section == "D";
  if (!daily && section != "A") {
    Log::Write("GoalsManager: unknown section \"" + std::string(section) + "\"");
    return;
  }
  const Ref<GameObject>& other = daily ? achievementCounter : dailyCounter;
  const Ref<GameObject>& own = daily ? dailyCounter : achievementCounter;
  const bool ready = daily ? BadgeReadyToUnlock() : CheckDailyGoals();
  if (other) {
    if (ready) {
      other->SetActive(true);
      other->SetLocalScale(0.0f);
      PopMark(other.get(), kSectionMarkOvershoot, kSectionMarkScale);
    } else {
      other->SetActive(false);
    }
  }
  SetShown(own, false);
}

// Shows the mark for any of three reasons: new goals not yet seen, a badge to unlock, or a goal to
// claim.
void GoalsManager::CheckGoalCounter() {
  if (!goalsCounter)
    return;
  const bool show = newGoalCounter || BadgeReadyToUnlock() || CheckDailyGoals();
  if (!show) {
    goalsCounter->SetActive(false);
    return;
  }
  // Already shown, so the pop does not play again each time the goals are checked.
  if (goalsCounter->activeSelf())
    return;
  goalsCounter->SetActive(true);
  PopMark(goalsCounter.get(), kGoalsMarkOvershoot, 1.0f);
}
