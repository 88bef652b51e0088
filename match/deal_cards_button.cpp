#include "match/deal_cards_button.h"

#include "engine/log.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/turn_end_manager.h"

void DealCardsButton::Awake() {
  PublishInstance(this);
}

void DealCardsButton::OnDestroy() {
  ClearInstance(this);
}

void DealCardsButton::DealCards() {
  TurnEndManager* turnEnd = InstanceOf<TurnEndManager>();
  DeckManager* driver = InstanceOf<DeckManager>();
  if (turnEnd == nullptr || driver == nullptr) {
    Log::Write(
        "DealCardsButton: the round-end popup or the match driver is missing; nothing dealt");
    return;
  }
  const bool goesOn = TurnEndManager::MatchEnd().empty();
  turnEnd->DeckEndPopup();
  if (goesOn) {
    driver->NewRoundDealer();
    return;
  }
  driver->NewGameDealer();
  // The new match stopped the popup's closing; put it away at once.
  turnEnd->ResetForNewMatch();
}
