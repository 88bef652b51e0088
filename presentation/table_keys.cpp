#include "presentation/table_keys.h"

#include <string>

#include "bidding/bid_keys.h"
#include "bidding/bidding_manager.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "match/score_manager.h"
#include "match/turn_end_manager.h"

bool TableKeys::TapControl(const GameObject* control) {
  if (control == nullptr || !control->ActiveInHierarchy())
    return false;
  const std::optional<Vec2> point = engine().ReachablePoint(*control);
  if (!point)
    return false;
  engine().QueueTap(*point);
  return true;
}

bool TableKeys::BidKey(std::string_view key) {
  BiddingManager* bidding = InstanceOf<BiddingManager>();
  const ScoreManager* score = InstanceOf<ScoreManager>();
  if (bidding == nullptr || score == nullptr)
    return false;
  // The Blind Nil offer: B bids it, S or Enter turns the cards up (the choice that loses
  // nothing).
  if (bidding->BlindNilOfferShown()) {
    if (key == "B")
      return bidding->blindNilControl && TapControl(bidding->blindNilControl->gameObject());
    if (key == "S" || key == "Enter")
      return bidding->seeCardsControl && TapControl(bidding->seeCardsControl->gameObject());
    return false;
  }
  if (key == "Enter")
    return bidding->biddingAction && TapControl(bidding->biddingAction->gameObject());
  if (key == "H")
    return bidding->hintButton && TapControl(bidding->hintButton->gameObject());
  // The buttons cap only in a partnership match (as they grey themselves).
  const int highest =
      bid_keys::HighestOffered(GeneralGameSettings::gameMode() == "team", score->playerCBid);
  const std::optional<int> bid = bid_keys::BidForKey(key, score->playerABid, highest);
  if (!bid)
    return false;
  const auto at = static_cast<std::size_t>(*bid);
  if (at >= bidding->biddingButtons.size() || !bidding->biddingButtons[at])
    return false;
  return TapControl(bidding->biddingButtons[at]->gameObject());
}

bool TableKeys::OnKey(std::string_view key) {
  if (const BiddingManager* bidding = InstanceOf<BiddingManager>();
      bidding != nullptr && bidding->biddingPopup && bidding->biddingPopup->ActiveInHierarchy()) {
    if (BidKey(key))
      return true;
  }
  if (key == "Enter") {
    if (const TurnEndManager* turnEnd = InstanceOf<TurnEndManager>();
        turnEnd != nullptr && turnEnd->finalButton) {
      return TapControl(turnEnd->finalButton->gameObject());
    }
    return false;
  }
  if (key == "L")
    return lastTrickControl && TapControl(lastTrickControl->gameObject());
  if (key == "Backspace" || key == "Ctrl+Z")
    return undoControl && undoControl->interactable && TapControl(undoControl->gameObject());
  if (key == "C")
    return claimControl && TapControl(claimControl->gameObject());
  if (key == "H")
    return cardHintControl && TapControl(cardHintControl->gameObject());
  return false;
}
