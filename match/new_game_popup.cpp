#include "match/new_game_popup.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "match/stored_house_rules.h"
#include "presentation/house_rules_text.h"
#include "presentation/popup_icon_anim.h"
#include "presentation/popup_toggle.h"
#include "storage/player_prefs_manager.h"

void NewGamePopup::Awake() {
  PublishInstance(this);
}

void NewGamePopup::OnDestroy() {
  ClearInstance(this);
}

bool NewGamePopup::IsOpen() const {
  return newGamePopup && newGamePopup->activeSelf();
}

void NewGamePopup::NewGamePopupToggle() {
  NewGamePopupToggleIE(kWithClose);
}

void NewGamePopup::NewGamePopupToggleIE(int state) {
  if (!newGamePopup || !newGameBlack) {
    Log::Write("NewGamePopup: the new-game popup is not in the scene");
    return;
  }
  if (state != kWithClose && state != kWithoutClose) {
    Log::Write("NewGamePopup: unknown toggle state " + std::to_string(state) +
               "; the popup opens with its close control");
    state = kWithClose;
  }
  StartRoutine(NewGamePopupToggleRoutine(state), Engine::kSceneScope);
}

Routine NewGamePopup::NewGamePopupToggleRoutine(int state) {
  GameObject* popup = newGamePopup.get();
  // An opening still under way would fight the close (and the other way round).
  engine().Tweens().KillTarget(popup);
  if (popup->activeSelf()) {
    PopupShrink(popup);
    co_await Wait(kPopupCloseWaitSeconds);
    PopupHide(newGameBlack, newGamePopup);
    co_return;
  }

  // Over whatever else is open on the table (the bid popup, the round end).
  newGameBlack->SetAsLastSibling();
  popup->SetAsLastSibling();
  PopupShow(newGameBlack.get(), *popup);
  startLock.Release();
  if (newCloseButton)
    newCloseButton->SetActive(state == kWithClose);
  if (newGameIcon)
    StartRoutine(PopupIconAnim(newGameIcon));
  NewGamePopupContent();
  PopupGrow(popup);
}

void NewGamePopup::NewGamePopupContent() {
  if (!IsOpen())
    return;
  const bool solo = PlayerPrefsManager::GetGameType() == "solo";
  // The target follows the match length of the configuration (an index outside the
  // tables reads as the first length, logged there).
  const int target =
      solo ? GeneralGameSettings::EndScoreSolo() : GeneralGameSettings::EndScoreTeam();
  if (gameTypeTitle)
    gameTypeTitle->text =
        std::string(solo ? "Solo Game" : "Partner Game") + " - " + std::to_string(target);
  else
    Log::Write("NewGamePopup: the popup has no title");
  if (houseRulesLine) {
    houseRulesLine->text = house_rules_text::NewGameLine(house_rules::StoredHouseRules());
    houseRulesLine->gameObject()->SetActive(!houseRulesLine->text.empty());
  }
  if (warningSection)
    warningSection->SetActive(PlayerPrefsManager::GetLastGame() == "started");
}
