#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/run.h"

// Whose turn it is, the move to the next seat in the chosen direction, and the four turn
// indicators at the seats (a fade in with a bounce and a ripple on the seat to act).
class TurnManager : public Behaviour {
 public:
  // Class-level: the turn and the direction outlive the table scene.
  struct Values {
    int playerTurn = 0;
    std::string turnPath;  // "clock" or "anticlock"
  };
  static Values& values() { return Run::Current().Get<Values>(); }
  static int& playerTurn() { return values().playerTurn; }
  static std::string& turnPath() { return values().turnPath; }

  static constexpr float kFadeInSeconds = 0.15f;
  static constexpr float kFadeOutSeconds = 0.35f;

  // Built when the component is created.
  std::vector<int> anticlockWiseTurn;
  std::vector<int> clockWiseTurn;
  // Scene references; each indicator has an image and a child "AnimPoint" with one.
  Ref<GameObject> playerAIndicator;
  Ref<GameObject> playerBIndicator;
  Ref<GameObject> playerCIndicator;
  Ref<GameObject> playerDIndicator;
  // The four indicators in seat order, built when the scene starts.
  std::vector<Ref<GameObject>> turnIndicators;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayerTurnChanger();
  void PlayerTurnControl();
  void KillTurnIndicators();
  void BounceAnim(GameObject* chosenObject);
  void BounceAnimB(GameObject* chosenObject);

 private:
  void FadeOut(GameObject* indicator);
};
