/*
 * Raises the user's level and runs the level-up popup. GainLevelIfReached compares the total score
 * with the level, raises it through IncreaseTheLevel and passes the new number to
 * ShowLevelReached, which updates an open popup or opens one through LevelUpToggle. Opening starts
 * a content routine that keeps the close control locked until its pop-ins have played. The popup's
 * routines run in the current match's scope, while the spinning burst belongs to the scene.
 */
#include "progression/level_manager.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "presentation/popup_toggle.h"
#include "presentation/sound_manager.h"
#include "progression/game_stats_manager.h"
#include "progression/level_rules.h"
#include "storage/level_values.h"
#include "storage/player_prefs_manager.h"

namespace {

GameObject* ObjectOf(const Ref<Text>& text) {
  return text ? text->gameObject() : nullptr;
}

}  // namespace

std::int32_t& LevelManager::previousLevel() {
  return LevelValues::Current().previousLevel;
}

std::int32_t& LevelManager::currentLevel() {
  return LevelValues::Current().currentLevel;
}

void LevelManager::Awake() {
  PublishInstance(this);
}

void LevelManager::Start() {
  previousLevel() = PlayerPrefsManager::GetPreviousLevel();
  sound_ = InstanceOf<SoundManager>();
}

void LevelManager::OnDestroy() {
  ClearInstance(this);
}

std::int64_t LevelManager::CalculateLevelScore(std::int64_t level) {
  return LevelStartScore(level);
}

// The level lives in the statistics counters, in LevelValues and in the store, and a raise must
// write all three to keep them equal. The ceiling is tested before adding, so the sum cannot pass
// it. A damaged negative level counts as 0: -4 becomes 1.
bool LevelManager::IncreaseTheLevel() {
  std::int32_t& level = GameStatsManager::counters().previousLevel;
  if (level >= kLevelCeiling) {
    Log::Write("LevelManager: level " + std::to_string(level) +
               " is the highest the store holds; not raised");
    return false;
  }
  level = std::max(level, 0) + 1;
  previousLevel() = level;
  PlayerPrefsManager::SetPreviousLevel(level);
  return true;
}

// Gains at most one level per call, however far the score has run ahead. The raise is stored
// before the popup is looked up, so it holds without one. After it, counters.previousLevel is the
// new level because counters is a reference, while the local level is still the old one.
bool LevelManager::GainLevelIfReached() {
  const GameStatsManager::Counters& counters = GameStatsManager::counters();
  const std::int32_t level = counters.previousLevel;
  if (!ProgressInLevel(level, counters.totalScore).Reached())
    return false;
  if (!IncreaseTheLevel())
    return false;
  if (LevelManager* levels = InstanceOf<LevelManager>())
    levels->ShowLevelReached(counters.previousLevel);
  else
    Log::Write("LevelManager: no level-up popup on the table; level " +
               std::to_string(counters.previousLevel) + " is reached without it");
  return true;
}

void LevelManager::ShowLevelReached(int level) {
  // Toggling an open popup would close it, so a further level changes the numbers in place and
  // replays the pop-in and the sound.
  if (levelPopup && levelPopup->activeSelf()) {
    const std::string number = std::to_string(level);
    if (levelTxt) {
      levelTxt->text = number;
      LevelUpMaterialAnim(levelTxt->gameObject());
    }
    if (levelSubTxt)
      levelSubTxt->text = number;
    if (sound_)
      sound_->LevelUpSound();
    return;
  }
  LevelUpToggle(level);
}

void LevelManager::LevelUpToggle(int level) {
  if (!levelPopup || !levelBlack) {
    Log::Write("LevelManager: the level-up popup is not in the scene");
    return;
  }
  StartRoutine(LevelUpToggleRoutine(level), engine().CurrentMatchScope());
}

// The level matters when opening; the closing branch does not read it. Killing the previous tween
// first keeps a grow and a shrink from working on the popup together.
Routine LevelManager::LevelUpToggleRoutine(int level) {
  GameObject* popup = levelPopup.get();
  popupTween_.Kill();
  if (popup->activeSelf()) {
    popupTween_ = PopupShrink(popup);
    co_await Wait(kPopupCloseWaitSeconds);
    PopupHide(levelBlack, levelPopup);
    co_return;
  }

  PopupShow(levelBlack.get(), *popup);
  // A content animation of an earlier opening must not unlock the close control early.
  StopRoutine(contentRoutine_);
  contentRoutine_ = StartRoutine(LevelUpContentAnim(), engine().CurrentMatchScope());
  const std::string number = std::to_string(level);
  if (levelTxt)
    levelTxt->text = number;
  if (levelSubTxt)
    levelSubTxt->text = number;
  popupTween_ = PopupGrow(popup);
  if (sound_)
    sound_->LevelUpSound();
  // The spin loops without end, so the flag keeps a second opening from adding another rotation on
  // top of the first.
  if (!levelBurstActive) {
    levelBurstActive = true;
    StartBurstSpin();
  }
}

void LevelManager::StartBurstSpin() {
  if (!levelBurst)
    return;
  // Each 0.05 s step adds one more degree: 20 degrees a second for the rest of the scene,
  // whatever match is in play.
  Tween::Rotate(levelBurst.get(), kBurstStepDegrees, kBurstStepSeconds)
      .SetLoops(-1, LoopType::Incremental)
      .SetScope(Engine::kSceneScope);
}

Routine LevelManager::LevelUpContentAnim() {
  SetCloseInteractable(false);
  // Pop-ins left from an earlier opening would enlarge objects again right after they are set to
  // zero below.
  for (TweenRef& popIn : popIns_)
    popIn.Kill();
  popIns_.clear();
  if (confetti)
    confetti->SetActive(false);
  if (particleA)
    particleA->SetActive(false);
  // The order in this list has no effect, since the scales are zeroed together before the first
  // wait. The order of appearance comes from the calls and waits that follow.
  for (GameObject* object :
       {purpleRibbon.get(), levelBurst.get(), ObjectOf(levelSubTxt), ObjectOf(levelTxt),
        ObjectOf(titleTxt), ObjectOf(titleSubTxt), levelCrown.get(), levelUpBg.get()}) {
    if (object != nullptr)
      object->SetLocalScale(0.0f);
  }
  co_await Wait(kContentFirstWait);

  LevelUpMaterialAnim(levelUpBg.get());
  co_await Wait(kContentStepWait);

  if (confetti)
    confetti->SetActive(true);
  LevelUpMaterialAnim(purpleRibbon.get());
  if (particleA)
    particleA->SetActive(true);
  co_await Wait(kContentStepWait);

  LevelUpMaterialAnim(levelBurst.get());
  co_await Wait(kContentStepWait);

  LevelUpMaterialAnim(ObjectOf(levelSubTxt));
  LevelUpMaterialAnim(ObjectOf(levelTxt));
  co_await Wait(kContentStepWait);

  LevelUpMaterialAnim(ObjectOf(titleTxt));
  LevelUpMaterialAnim(ObjectOf(titleSubTxt));
  co_await Wait(kContentStepWait);

  LevelUpMaterialAnim(levelCrown.get());
  co_await Wait(kContentLastWait);

  SetCloseInteractable(true);
}

void LevelManager::LevelUpMaterialAnim(GameObject* object) {
  if (object == nullptr)
    return;
  // The tween is kept so that the next opening or ResetLevelPopup can kill it midway.
  popIns_.push_back(PopupGrow(object));
}

// The control is locked first so that a second tap during the shrink does not toggle again. The
// popup is active at the call, so the toggle closes it and the level passed goes unused.
void LevelManager::LevelPopupShut() {
  SetCloseInteractable(false);
  if (!levelPopup || !levelPopup->activeSelf()) {
    Log::Write("LevelManager: close tapped with no level-up popup open");
    return;
  }
  LevelUpToggle(previousLevel());
}

// Hides the popup at once, without the shrink. The content routine has to be stopped before the
// control is locked, since it would otherwise go on to start more pop-ins and unlock it at its
// end.
void LevelManager::ResetLevelPopup() {
  StopRoutine(contentRoutine_);
  popupTween_.Kill();
  for (TweenRef& popIn : popIns_)
    popIn.Kill();
  popIns_.clear();
  SetCloseInteractable(false);
  PopupHide(levelBlack, levelPopup);
}

void LevelManager::SetCloseInteractable(bool interactable) {
  if (closeButton)
    closeButton->interactable = interactable;
}
