#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/run.h"

// The turn as the table shows it, and the four turn indicators at the seats (a fade in with
// a bounce and a ripple on the seat to act). Whose turn it is, and the move to the next seat
// in the match's direction, are the match model's (DeckManager keeps it): the table shows
// the model's turn when its animation gets there (the next bidder after a bid's bubble, the
// next seat after a throw, a trick's winner once the trick is gathered), so the turn shown
// here follows the model's a moment behind and is written nowhere but PlayerTurnChanger.
class TurnManager : public Behaviour {
 public:
  // The seat the table shows to act; 0 before the run's first match. It outlives the scene.
  static int playerTurn() { return shown().playerTurn; }
  // The direction of play of the match in play ("clock" or "anticlock"); empty before the
  // table's first match.
  static std::string turnPath();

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

  // The table catches up with the match model: it shows the seat whose turn it now is.
  void PlayerTurnChanger();
  void PlayerTurnControl();
  void KillTurnIndicators();
  void BounceAnim(GameObject* chosenObject);
  void BounceAnimB(GameObject* chosenObject);

 private:
  struct Shown {
    int playerTurn = 0;
  };
  static Shown& shown() { return Run::Current().Get<Shown>(); }
  void FadeOut(GameObject* indicator);
};
