#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "match/trick_rules.h"

// The trick as the table shows it: the card objects in the middle, their colours, the timed
// gathering onto the winning card and into the winner's box, and then the next trick's
// start or the round end. The rules of the trick are the match model's (DeckManager keeps
// it): it has taken each throw and named the trick's winner before the gathering starts.
// The fields below are the table's record of the trick it is animating, for the colouring,
// the hand's playable suits and the bots' view; only GameLogic writes them, through the
// operations below.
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
  int endTurnCount = 0;   // tricks the table has gathered this round
  std::string gameState;  // "New" from a new match's first step until its deal

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- the operations that write the state ----
  // A new match's first steps, until its deal: the bidding and the bots hold back.
  void MarkNewMatch(bool starting);
  // Every deal, before the cards are made: the led suit, the best card, the trick's winner
  // and the round's record of played cards start afresh.
  void ResetRound();
  // A new match, before its first deal: the round afresh, no tricks counted.
  void ResetMatch();
  // The table is cleared for a deal: the trick lists empty and no trick is counted yet.
  void ClearTable();
  // A card thrown by `seat`: it may set the led suit and become the best card, then it joins
  // the trick.
  void RecordThrow(GameObject* card, int seat);
  // Counts the card just recorded and returns true while the trick takes more cards; for
  // its fourth card returns false and leaves the count for GameControl to end the trick.
  bool CountPlay();

  // Empties the current trick and moves a gathered trick into `thrownCardRecords`,
  // destroying its card objects.
  void ClearAllTurnList();

  // ---- the end of a trick ----
  static constexpr double kCollectDelay = 0.5;       // the full trick stays in view
  static constexpr double kGatherStep = 0.05;        // one card onto the winner every step
  static constexpr double kGatherMoveSeconds = 0.2;  // out-back onto the winning card
  static constexpr double kGatheredPause = 0.25;
  static constexpr double kSendStep = 0.05;  // one card off to the winner's box every step
  static constexpr double kSendScaleSeconds = 0.1;
  static constexpr double kSendMoveSeconds = 0.15;
  static constexpr double kSendFadeSeconds = 0.1;
  static constexpr double kCountPause = 0.1;
  static constexpr double kWinnerScaleDelay = 0.15;
  static constexpr int kTricksPerRound = 13;

  // The trick in play as the trick rules see it. `nextSeat` is the seat that plays after
  // the last card of `thrownCardList` (the seats of the cards are read back along the
  // direction of play). Objects already destroyed are left out.
  trick_rules::Trick TrickState(int nextSeat) const;
  // The trick was led in a suit other than spades and holds a spade.
  bool SpadesTurnResult() const;
  // Ends the trick once its fourth card lies (playCount 3): names the winner and starts
  // the timed collection.
  void GameControl();
  // Finds `winnerCard` and `winnerCardObject` for the trick in play.
  void PickWinnerCard();
  // The timed collection of the trick onto the winning card and into the winner's box.
  void TurnWinnerCards();
  void WinnerCardScaleAnim();
  // The next trick with the winner to lead, or the end of the round after the thirteenth.
  void StartSmallTurn();
  Routine TurnWinnerCardsRoutine(int winner);
  Routine WinnerCardScaleAnimRoutine(Ref<GameObject> winner);
};
