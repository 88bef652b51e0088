#pragma once

#include <future>
#include <string>
#include <vector>

#include "bots/card_choice.h"
#include "bots/suit_lists.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class GameLogic;
class ThrowCardManager;

// Plays the computer seats' turns in a trick: shows the seat's turn indicator, waits a
// moment (and longer while the spades-broken announcement runs), gathers the seat's view
// of the table and lets the card choice pick the card, which card play then throws. A seat
// that bid Nil plays by the Nil procedure. The choice itself is a pure rule on that view;
// this component only gathers it and acts on the table.
class BotManager : public Behaviour {
 public:
  using CardNames = std::vector<std::string>;
  using CardObjects = std::vector<Ref<GameObject>>;

  static constexpr double kThinkSeconds = 0.5;
  // How often a waiting bot looks again whether the announcement is over.
  static constexpr double kAnnouncementPollSeconds = 0.1;

  // Taken from their Instance when the scene starts.
  Ref<GameLogic> gameLogic;
  Ref<ThrowCardManager> throwCardManager;

  // The deciding seat's hand by suit and, for each suit, the ranks not yet seen in a
  // completed trick of the round; rebuilt at every decision.
  bots::SuitLists suitLists;
  bots::UnplayedRanks thrownRanks;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The turn of the seat in `playerTurn`, unless a new match is being dealt.
  void BotPlay();
  // The regular decision and the Nil decision for the seat in `playerTurn`, each ending in
  // one throw of the chosen card from `cardReferences`.
  void BotCardPickingLogic(const CardNames& cardList, CardObjects& cardReferences);
  void BotPlayNil(const CardNames& cardList, CardObjects& cardReferences);

  // Supporting operations on the deciding seat's view of the table (the seat in
  // `playerTurn`); the rules are in bots/card_choice.h.
  void DivideSuitsForBot(const CardNames& cardList);
  void DivideThrownCards();
  bool HighCardCheck(const std::string& card) const;
  std::string PickSuitableLowest() const;
  std::string LastPlayPick() const;
  std::string LastPlayPickSpades() const;
  bool CheckGameDiff(int chosenChance);
  bool CheckPartnership();
  bool CheckPartnerNil() const;
  bool CheckOpponentNil();
  bool CheckPartnerAction();
  bool CheckPartnerActionB();

  // Everything `seat` reads when its turn comes: its hand, the trick, the earlier tricks,
  // bids and trick counts, the mode and the difficulty.
  bots::BotPosition PositionOf(int seat, const CardNames& cardList) const;

 private:
  Routine BotPlayLogic();
  // The seat in `playerTurn` plays: the Nil procedure for a Nil bid, the regular one else;
  // in an expert match the card its search found (`expertCard`, started for `expertSeat`).
  void PlayTurn(std::future<std::string>* expertCard = nullptr, int expertSeat = -1);
  void Throw(const std::string& cardName, CardObjects& cardReferences);
  bool NewMatchPending() const;
};
