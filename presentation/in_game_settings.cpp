#include "presentation/in_game_settings.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "presentation/popup_toggle.h"
#include "storage/player_prefs_manager.h"

namespace {

void SetWord(const Ref<Text>& answer, const char* word) {
  if (!answer)
    return;
  answer->text = word;
  if (GameObject* sub = answer->gameObject()->Find("Sub")) {
    if (Text* text = sub->GetComponent<Text>())
      text->text = word;
  }
}

}  // namespace

void InGameSettings::Awake() {
  PublishInstance(this);
}

void InGameSettings::OnDestroy() {
  ClearInstance(this);
}

bool InGameSettings::IsOpen() const {
  return settingPopup && settingPopup->activeSelf();
}

bool InGameSettings::IsQuestionOpen() const {
  return questionPopup && questionPopup->activeSelf();
}

void InGameSettings::SettingsToggleButton() {
  if (!settingPopup || !settingBlack) {
    Log::Write("InGameSettings: the in-match settings popup is not in the scene");
    return;
  }
  if (settingsBusy_)
    return;
  StartRoutine(SettingsToggleRoutine(), Engine::kSceneScope);
}

Routine InGameSettings::SettingsToggleRoutine() {
  PopupToggleSteps steps;
  steps.undershoot = kInMatchPopupUndershoot;
  steps.opening = [this] {
    PopupRaise(settingBlack.get(), *settingPopup);
    // The switch shows what is stored, whatever changed it since (the big settings, Reset).
    ShowStoredSound();
  };
  return PopupToggle(settingBlack, settingPopup, std::move(steps), settingsBusy_);
}

void InGameSettings::SetSoundToggle() {
  if (!IsOpen() || settingsBusy_)
    return;
  if (PlayerPrefsManager::GetGameVolume() == 1) {
    PlayerPrefsManager::SetGameVolume(0);
    if (soundButtonIcon)
      soundButtonIcon->sprite = kSoundOff;
  } else {
    PlayerPrefsManager::SetGameVolume(1);
    if (soundButtonIcon)
      soundButtonIcon->sprite = kSoundOn;
  }
}

void InGameSettings::ShowStoredSound() {
  if (soundButtonIcon)
    soundButtonIcon->sprite = PlayerPrefsManager::GetGameVolume() != 0 ? kSoundOn : kSoundOff;
}

void InGameSettings::QuestionToggleButton() {
  if (!questionPopup || !questionBlack) {
    Log::Write("InGameSettings: the leave question is not in the scene");
    return;
  }
  if (questionBusy_)
    return;
  StartRoutine(QuestionToggleRoutine(), Engine::kSceneScope);
}

Routine InGameSettings::QuestionToggleRoutine() {
  PopupToggleSteps steps;
  steps.undershoot = kInMatchPopupUndershoot;
  steps.opening = [this] {
    PopupRaise(questionBlack.get(), *questionPopup);
    yesLock.Release();
    if (questionTxt)
      questionTxt->text = "Leave this match? It counts as a loss.";
    SetWord(questionNo, "No");
    SetWord(questionYes, "Yes");
  };
  // Closing: "Yes" can no longer be pressed on the way out.
  steps.closing = [this] { yesLock.TryLock(); };
  return PopupToggle(questionBlack, questionPopup, std::move(steps), questionBusy_);
}

void InGameSettings::QuestionButtonYes() {
  if (!IsQuestionOpen())
    return;
  // Leaving is the player's choice: the match is abandoned here (a loss, and no resume).
  if (DeckManager* driver = InstanceOf<DeckManager>();
      driver != nullptr && driver->model() != nullptr && driver->model()->InPlay())
    driver->Send(match::AbandonCommand{});
  engine().LoadScene(kLobbyScene);
}
