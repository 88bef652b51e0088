#pragma once

#include "bots/card_choice.h"
#include "match/match_model.h"

namespace bots {

// A rule bot's position from what its seat may know of the match (MatchModel::ViewOf): the
// hand, the trick, the round's completed tricks, the bids and tricks so far, the mode and
// the difficulty the match was dealt at.
BotPosition PositionOf(const match::SeatView& view);

}  // namespace bots
