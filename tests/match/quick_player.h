#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bidding/bidding_manager.h"
#include "engine/engine.h"
#include "tests/match/table_fixture.h"

// The real table with seat A played as soon as the table lets it: bid 3 the first frame
// the confirm takes it, tap the first playable card of the fan the first frame it is the
// user's turn. Its choices never depend on the clock, so one seed plays the same hands at
// any pace of play.
class QuickTable : public GameTable {
 public:
  using GameTable::GameTable;

  bool BidPopupTakesABid() {
    BiddingManager* bidding = InstanceOf<BiddingManager>();
    return bidding != nullptr && bidding->biddingPopup && bidding->biddingPopup->activeSelf() &&
           !bidding->buttonProtector && bidding->biddingButton &&
           bidding->biddingButton->interactable;
  }

  // A card of the user's hand that may be played now, or null.
  GameObject* PlayableCard() {
    if (TurnManager::playerTurn() != 0)
      return nullptr;
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      Card* part = card ? card->GetComponent<Card>() : nullptr;
      if (part != nullptr && part->touchable && world.engine().ReachablePoint(*card))
        return card.get();
    }
    return nullptr;
  }

  // A greyed card of the user's hand that a tap reaches, or null.
  GameObject* GreyedCard() {
    if (TurnManager::playerTurn() != 0 || PlayableCard() == nullptr)
      return nullptr;
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      Card* part = card ? card->GetComponent<Card>() : nullptr;
      if (part != nullptr && !part->touchable && world.engine().ReachablePoint(*card))
        return card.get();
    }
    return nullptr;
  }

  // Past the round end: closes a level-up popup over it, then presses its control.
  bool TapRoundEndControls() {
    if (world.IsActive("Table/levelPopup/closeButton") &&
        world.IsInteractable("Table/levelPopup/closeButton"))
      return world.Tap("Table/levelPopup/closeButton");
    return world.IsActive("Table/endTurnPopup/finalButton") &&
           world.Tap("Table/endTurnPopup/finalButton");
  }

  bool Step() {
    if (BidPopupTakesABid()) {
      BiddingManager* bidding = InstanceOf<BiddingManager>();
      bidding->PickBid(3);
      bidding->BiddingFinalButton();
      return true;
    }
    if (GameObject* card = PlayableCard()) {
      world.TapAt(*world.engine().ReachablePoint(*card));
      return true;
    }
    return false;
  }

  // Plays frame by frame until `done` holds or `seconds` of virtual time have passed;
  bool PlayUntil(const std::function<bool()>& done, double seconds = 300) {
    const double end = world.Seconds() + seconds;
    while (world.Seconds() < end) {
      if (done())
        return true;
      if (!Step())
        world.RunFrames(1);
    }
    return done();
  }
};
