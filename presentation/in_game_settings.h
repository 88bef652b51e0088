#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "presentation/one_tap_lock.h"

class GameObject;
class Image;
class Text;

// The table's small in-match settings popup: a sound switch and a way to leave the match,
// guarded by a yes/no question. "Yes" loads the Lobby without touching the store, so the
// left match counts as abandoned when the next match is dealt.
class InGameSettings : public Behaviour {
 public:
  // Set with the screen's design.
  Ref<GameObject> settingBlack;
  Ref<GameObject> questionBlack;
  Ref<GameObject> settingPopup;
  Ref<GameObject> questionPopup;
  Ref<Text> questionTxt;
  Ref<Text> questionYes;  // each answer has a child "Sub" repeating the word
  Ref<Text> questionNo;
  Ref<Image> soundButtonIcon;
  // "Yes" answers once per question: a double tap must not load the Lobby twice.
  OneTapLock yesLock;

  void Awake() override;
  void OnDestroy() override;

  void SettingsToggleButton();
  void SetSoundToggle();
  void QuestionToggleButton();
  void QuestionButtonYes();

  bool IsOpen() const;
  bool IsQuestionOpen() const;

  static constexpr const char* kLobbyScene = "Lobby";
  static constexpr const char* kSoundOn = "Images/SmallSetting/SmallSettingSoundOn";
  static constexpr const char* kSoundOff = "Images/SmallSetting/SmallSettingSoundOff";

 private:
  Routine SettingsToggleRoutine();
  Routine QuestionToggleRoutine();
  void ShowStoredSound();

  bool settingsBusy_ = false;
  bool questionBusy_ = false;
};
