#pragma once

class GameObject;

// Builds the bidding part of the table: the bid popup "BiddingPopup" with its fourteen bid
// buttons, hint, Nil notice and confirm button; at every seat the bid bubble, the point
// indicator, the success mark, the trick-dot row and the Nil marker with its failure mark;
// the scoreboard with its team and solo boxes (a team box's bid "BidTxt" and tricks
// "PointTxt" over their captions "BidLabel" and "PointLabel"; a solo box's total "Txt" under
// the seat's name "NameTxt", which SeatLabels fills). Adds BiddingManager, NilManager and
// ScoreboardManager to `managers` (and DotManager on each dot row, BiddingButton on each
// bid button), wired to those objects. The "Game" scene calls it while it builds, after
// ScoreManager and TurnManager and before DeckManager.
void BuildTableBidding(GameObject& table, GameObject& managers);
