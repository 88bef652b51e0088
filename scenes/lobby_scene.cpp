#include "scenes/lobby_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/widgets.h"
#include "match/settings_popup.h"
#include "presentation/art_paths.h"
#include "presentation/how_to_play_popup.h"
#include "presentation/lobby_manager.h"
#include "progression/game_stats_manager.h"
#include "progression/level_manager.h"
#include "scenes/scene_building.h"
#include "scenes/table_progression.h"
#include "scenes/table_settings.h"

namespace {

using scene_building::AddButton;
using scene_building::Calls;
using scene_building::kScreenSize;
using scene_building::Place;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;
using scene_building::PlaceText;

namespace paths = art::paths;

constexpr const char* kLobbyLogo = "Images/Splash/Logo";
constexpr const char* kFirstAvatar = "Images/Avatars/1";
constexpr Color kNameColour = Color::Rgb255(255, 236, 190);
constexpr Color kLevelColour = Color::Rgb255(236, 242, 255);

constexpr Vec3 kLogoPosition{0, 700, 0};
constexpr Vec2 kLogoSize{360, 360};
constexpr Vec3 kCardPosition{0, 330, 0};
constexpr Vec2 kCardSize{860, 300};
constexpr Vec3 kAvatarPosition{-270, 0, 0};
constexpr Vec2 kAvatarSize{220, 220};
constexpr Vec3 kNamePosition{120, 50, 0};
constexpr Vec3 kLevelPosition{120, -50, 0};
constexpr float kNameFontSize = 60;
constexpr float kLevelFontSize = 44;
constexpr float kInfoWidth = 520;

// The column of controls, top down.
constexpr Vec3 kButtonsPosition{0, -360, 0};
constexpr Vec2 kButtonSize{560, 150};
// Measured from centre to centre, so buttons 150 high stand 30 apart.
constexpr float kButtonPitch = 180;
constexpr float kButtonFontSize = 48;

constexpr const char* kButtonsName = "Buttons";

// Sizes the column to its active buttons and centres the stack on the column's origin, y up. Six
// buttons give a height of 1080 and centres from 540 - 90 = 450 down to -450; five give 900 and
// 360 down to -360. It has to run again after a change of children, their order or their active
// flags.
void LayoutButtons(GameObject& column) {
  // A hidden control (Quit on a phone) leaves no gap.
  std::vector<GameObject*> buttons;
  for (GameObject* button : column.Children()) {
    if (button->activeSelf())
      buttons.push_back(button);
  }
  const float height = static_cast<float>(buttons.size()) * kButtonPitch;
  column.SetSize({kButtonSize.x, height});
  float y = height / 2 - kButtonPitch / 2;
  for (GameObject* button : buttons) {
    button->SetLocalPosition({0, y, 0});
    y -= kButtonPitch;
  }
}

// The position is provisional until LayoutButtons runs, and the button has no tap handler until
// AddButton gives it one. The label is 40 narrower than the button, a margin of 20 on each side.
GameObject* MakeLobbyButton(GameObject& column, const std::string& name, const std::string& label,
                            const char* sprite) {
  GameObject* button = PlaceImageObject(name, &column, {0, 0, 0}, kButtonSize, sprite);
  PlaceText("Label", button, {0, 0, 0}, label, kButtonFontSize, Color::White(), kButtonSize.x - 40);
  return button;
}

// An exclusion test: a platform name other than these two counts as having a quit.
bool PlatformHasQuit() {
  const std::string platform = Engine::Current().Svc().deviceInfo->Platform();
  return platform != kPlatformAndroid && platform != kPlatformIos;
}

}  // namespace

// lobbyRoot is the "Lobby" object that holds the column, not the scene's root. Without a column
// the result is null and onTap is dropped. One more button raises the earlier ones by half a
// pitch, 90 units.
GameObject* AppendLobbyButton(GameObject& lobbyRoot, const std::string& name,
                              const std::string& label, const char* sprite,
                              std::function<void()> onTap) {
  GameObject* column = lobbyRoot.Find(kButtonsName);
  if (column == nullptr) {
    Log::Write("AppendLobbyButton: the Lobby has no column of controls; \"" + name +
               "\" is not added");
    return nullptr;
  }
  GameObject* button = MakeLobbyButton(*column, name, label, sprite);
  AddButton(button, std::move(onTap));
  LayoutButtons(*column);
  return button;
}

void BuildLobbyScene(Scene& scene) {
  GameObject* root = scene.Root();
  GameObject* lobby = Place("Lobby", root, {0, 0, 0}, kScreenSize);
  Image* felt = PlaceImage("gameBg", lobby, {0, 0, 0}, kScreenSize, paths::kFelt);
  scene_building::FillView(felt->gameObject());
  Image* logo = PlaceImage("Logo", lobby, kLogoPosition, kLogoSize, kLobbyLogo);
  logo->preserveAspect = true;

  GameObject* card =
      PlaceImageObject("PlayerCard", lobby, kCardPosition, kCardSize, paths::kPopupRow);
  Image* avatar = PlaceImage("playerAvatar", card, kAvatarPosition, kAvatarSize, kFirstAvatar);
  PlaceImage("AvatarRing", avatar->gameObject(), {0, 0, 0}, kAvatarSize, paths::kAvatarRing);
  Text* name =
      PlaceText("playerName", card, kNamePosition, "", kNameFontSize, kNameColour, kInfoWidth);
  Text* level =
      PlaceText("playerLevel", card, kLevelPosition, "", kLevelFontSize, kLevelColour, kInfoWidth);

  // Only what the Lobby shows: the statistics and the level values they read. The stored
  // preferences' start-up stays on the table, so the Lobby counts no extra session.
  GameObject* managers = Place("Managers", root, {0, 0, 0}, {0, 0});
  managers->AddComponent<GameStatsManager>();
  managers->AddComponent<LevelManager>();
  auto* manager = managers->AddComponent<LobbyManager>();
  manager->playerAvatar = avatar;
  manager->playerName = name;
  manager->playerLevel = level;
  manager->felt = felt;

  GameObject* column = Place(kButtonsName, lobby, kButtonsPosition, kButtonSize);
  GameObject* play = MakeLobbyButton(*column, "PlayButton", "Play", paths::kButtonGreen);
  manager->leaveLock.Add(
      AddButton(play, manager->leaveLock.Guard(Calls(manager, &LobbyManager::PlayButton))));

  // The statistics popup is the table's, with its button moved into the column.
  BuildStatisticsPopup(*lobby, *managers);
  GameObject* statistics = lobby->Find("StatisticsButton");
  statistics->SetParent(column, false);
  statistics->SetSize(kButtonSize);
  statistics->GetComponent<Image>()->sprite = paths::kButtonBlue;
  PlaceText("Label", statistics, {0, 0, 0}, "Statistics", kButtonFontSize, Color::White(),
            kButtonSize.x - 40);

  SettingsPopup* settings = BuildSettingsPopup(*root, *managers);
  GameObject* settingsButton =
      MakeLobbyButton(*column, "SettingsButton", "Settings", paths::kButtonOrange);
  AddButton(settingsButton, Calls(settings, &SettingsPopup::SettingsToggle));

  GameObject* hands = MakeLobbyButton(*column, "HandsButton", "Hands", paths::kButtonBlue);
  manager->leaveLock.Add(
      AddButton(hands, manager->leaveLock.Guard(Calls(manager, &LobbyManager::HandsButton))));

  GameObject* quit = MakeLobbyButton(*column, "QuitButton", "Quit", paths::kButtonRed);
  manager->leaveLock.Add(
      AddButton(quit, manager->leaveLock.Guard(Calls(manager, &LobbyManager::QuitButton))));
  manager->quitButton = quit;
  quit->SetActive(PlatformHasQuit());

  // The rules page the settings popup built, reached from the column too; Quit stays last.
  if (auto* rules = managers->GetComponent<HowToPlayPopup>()) {
    AppendLobbyButton(*lobby, "HowToPlayButton", "How to play", paths::kButtonBlue,
                      Calls(static_cast<TextPagePopup*>(rules), &TextPagePopup::Toggle));
    quit->SetAsLastSibling();
  }
  LayoutButtons(*column);

  // The popups go over the column.
  for (const char* popup : {"statsBlack", "statsPopup"}) {
    if (GameObject* object = lobby->Find(popup))
      object->SetAsLastSibling();
  }
}
