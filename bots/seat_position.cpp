#include "bots/seat_position.h"

namespace bots {

BotPosition PositionOf(const match::SeatView& view) {
  BotPosition position;
  position.seat = view.seat;
  position.cardList = view.hand;
  position.trick = view.trick;
  position.thrownCardRecords = view.completed;
  position.spadesBroken = view.spadesBroken;
  position.bids = view.bids;
  position.points = view.tricks;
  position.gameMode = view.config.mode;
  position.gameDiff = view.config.diff;
  return position;
}

}  // namespace bots
