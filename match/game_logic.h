#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// The state of the trick in play and of the round's tricks so far. The throws write it
// card by card; the match driver resets it at every deal.
class GameLogic : public Behaviour {
 public:
  using CardObjects = std::vector<Ref<GameObject>>;

  // Each seat's trick box (set in the scene) and the four in seat order.
  Ref<GameObject> playerABox;
  Ref<GameObject> playerBBox;
  Ref<GameObject> playerCBox;
  Ref<GameObject> playerDBox;
  std::vector<Ref<GameObject>> playerBoxList;

  CardObjects thrownCardList;                  // the current trick, in the order played
  CardObjects collectedCardList;               // the trick being gathered, the winning card last
  std::vector<std::string> thrownCardRecords;  // names of the round's completed tricks
  int playCount = 0;                           // cards in the trick before the one being played
  std::string chosenSuit;                      // the led suit; empty before the first card
  int highest = 0;                             // rank of the best card so far
  std::string highestPlayer;                   // seat of the best card so far, "0" .. "3"
  std::string lastWinner;                      // seat that won the trick being resolved
  std::string winnerCard;                      // name of the winning card
  Ref<GameObject> winnerCardObject;
  bool spadesBroken = false;
  int endTurnCount = 0;   // tricks completed in the round
  int endRoundCount = 0;  // rounds completed in the match
  std::string gameEnd;    // "" while the match goes on, then "win" or "lose"
  std::string gameState;  // "New" from a new match's first step until its deal

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Empties the current trick and moves a gathered trick into `thrownCardRecords`,
  // destroying its card objects.
  void ClearAllTurnList();
};
