#include "presentation/lobby_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "match/settings_rules.h"
#include "presentation/hands_screen.h"
#include "presentation/theme_manager.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"

void LobbyManager::Awake() {
  PublishInstance(this);
}

void LobbyManager::OnDestroy() {
  ClearInstance(this);
}

void LobbyManager::Start() {
  ShowPlayer();
}

void LobbyManager::ShowPlayer() {
  if (felt)
    felt->color = GameBgColour(PlayerPrefsManager::GetGameBg());
  if (playerAvatar) {
    PlayerProfileManager::SetPlayerAvatar(
        settings_rules::AvatarToShow(PlayerPrefsManager::GetPlayerAvatar()), playerAvatar.get());
  }
  // The name is shown as stored, never interpreted.
  PlayerProfileManager::SetPlayerName(PlayerPrefsManager::GetPlayerName(), playerName.get());
  if (playerLevel)
    playerLevel->text = "Level " + std::to_string(PlayerPrefsManager::GetPreviousLevel());
}

void LobbyManager::PlayButton() {
  GeneralGameSettings::AskBeforeNextDeal();
  engine().LoadScene(kTableScene);
}

void LobbyManager::HandsButton() {
  // The list of recorded matches; its Close comes back here.
  HandsRequest& request = HandsRequest::Current();
  // The request lives in the run and may hold an earlier replay's values, so these fields are
  // reset before the load; path is left as it was set.
  request.match = 0;
  request.round = 1;
  request.autoplay = false;
  // Taken before the load, while the Lobby is still the active scene.
  request.returnScene = engine().ActiveSceneName();
  engine().LoadScene(kHandsScreenScene);
}

void LobbyManager::QuitButton() {
  engine().RequestQuit();
}
