#pragma once

#include <functional>
#include <string>

class GameObject;
class Scene;

inline constexpr const char* kLobbySceneName = "Lobby";

// Builds the Lobby, where leaving a match lands, in the table's style: the felt in the
// stored colour, the player's avatar, name and level, and a column of controls under
// "Lobby/Buttons": "PlayButton", "StatisticsButton", "SettingsButton", "HandsButton",
// "HowToPlayButton" (the rules page of the settings popup) and "QuitButton" (hidden on phones,
// which have no quit). Its components are only what it shows: the statistics and level values, the
// statistics popup, the settings popup and LobbyManager.
void BuildLobbyScene(Scene& scene);

// One more control at the end of the Lobby's column, with its label; its taps run onTap.
GameObject* AppendLobbyButton(GameObject& lobbyRoot, const std::string& name,
                              const std::string& label, const char* sprite,
                              std::function<void()> onTap);
