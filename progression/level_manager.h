#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"

class Button;
class GameObject;
class SoundManager;
class Text;

// The player's level: the formula, the one operation that raises the level and stores it,
// and the level-up popup with its celebration. The round-end level bar, the goals popup and
// the statistics popup decide when a level is gained and call IncreaseTheLevel; the first
// two also open the popup through LevelUpToggle. Reached through InstanceOf<LevelManager>().
//
// The popup's sequences belong to the match in play, so a new match ends a level-up chain
// at once (the dealer then calls ResetLevelPopup to put the popup away); the burst's
// endless spin belongs to the scene and keeps turning.
class LevelManager : public Behaviour {
 public:
  // The class-level level values (LevelValues in the run).
  static std::int32_t& previousLevel();
  static std::int32_t& currentLevel();

  // Set with the screen's design.
  Ref<GameObject> levelBlack;
  Ref<GameObject> levelPopup;
  Ref<Text> levelTxt;
  Ref<Text> levelSubTxt;
  Ref<Text> titleTxt;
  Ref<Text> titleSubTxt;
  Ref<GameObject> confetti;
  Ref<GameObject> particleA;
  Ref<GameObject> purpleRibbon;
  Ref<GameObject> levelCrown;
  Ref<GameObject> levelBurst;
  Ref<GameObject> levelUpBg;
  Ref<Button> closeButton;
  // Set once the burst's endless spin has been started.
  bool levelBurstActive = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The total score at which `level` begins (a level below 0 counts as 0).
  static std::int64_t CalculateLevelScore(std::int64_t level);
  // Raises the level by one in the statistics and here, and stores it. Refuses (logged)
  // at the highest level the store can hold, so a stored level never reads back as damage.
  static bool IncreaseTheLevel();

  // The one place where the level checks of the round-end bar and of the goals popup gain
  // a level, each after its bar has filled: with the level and the total score as they are
  // now (another check may have gained the level during this one's fill), raises the level
  // by one when its threshold is reached and shows the popup for the level reached.
  // Returns whether it raised the level.
  static bool GainLevelIfReached();
  // Shows the popup for `level`, just reached: opens it, or, when it is already open for the
  // level before, puts the new number in it (a second toggle would close it on a number
  // the player has already passed).
  void ShowLevelReached(int level);
  // Opens the popup showing `level`, or closes it when it is open.
  void LevelUpToggle(int level);
  // The popup's close control.
  void LevelPopupShut();
  // The pop-in of one decoration: 1.2, 0.9 and 1 over 0.2 s each.
  void LevelUpMaterialAnim(GameObject* object);
  // A new match began: the old match's level-up sequences are gone, so put the popup away.
  void ResetLevelPopup();

  static constexpr double kContentFirstWait = 0.5;
  static constexpr double kContentStepWait = 0.15;
  static constexpr double kContentLastWait = 0.5;
  static constexpr float kBurstStepDegrees = 1;
  static constexpr double kBurstStepSeconds = 0.05;

 private:
  Routine LevelUpToggleRoutine(int level);
  Routine LevelUpContentAnim();
  void StartBurstSpin();
  void SetCloseInteractable(bool interactable);

  Ref<SoundManager> sound_;
  RoutineId contentRoutine_ = 0;
  TweenRef popupTween_;
  std::vector<TweenRef> popIns_;
};
