/*
 * Passes a tap on a bid button, with the button's number, to the published bidding manager;
 * without one, a pick is logged and a refused tap is dropped.
 */
#include "bidding/bidding_button.h"

#include "bidding/bidding_manager.h"
#include "engine/log.h"

void BiddingButton::PickBiddingButton() {
  BiddingManager* manager = InstanceOf<BiddingManager>();
  if (manager == nullptr) {
    Log::Write("BiddingButton: no bidding on the table; the tap on bid " +
               std::to_string(buttonNo) + " is ignored");
    return;
  }
  manager->PickBid(buttonNo);
}

void BiddingButton::RefusedBiddingButton() {
  if (BiddingManager* manager = InstanceOf<BiddingManager>())
    manager->ExplainRefusedBid(buttonNo);
}
