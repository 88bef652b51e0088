#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "presentation/one_tap_lock.h"

class GameObject;
class Image;
class Text;

// The Lobby, where leaving a match lands: the player's avatar, name and level, and the
// controls to play again, see the statistics, open the settings, review the recorded
// matches and quit. Play loads the table, which asks for the next match's difficulty
// before it deals; the match left for the Lobby was abandoned as the player left it.
class LobbyManager : public Behaviour {
 public:
  // Set with the screen's design.
  Ref<Image> playerAvatar;
  Ref<Text> playerName;
  Ref<Text> playerLevel;
  Ref<GameObject> quitButton;
  Ref<Image> felt;  // tinted with the stored table colour
  // Play and Quit answer once: a double tap must not load the table twice.
  OneTapLock leaveLock;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  // Shows the stored avatar (the one avatar check), name and level; also after the
  // settings close.
  void ShowPlayer();
  void PlayButton();
  void HandsButton();  // the recorded matches, to replay
  void QuitButton();

  static constexpr const char* kTableScene = "Game";
};
