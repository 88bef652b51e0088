#pragma once

#include "match/match_model.h"

// The match in play on the table, for the components that only read it (the score state,
// the scoreboard, the turn display, the expert seats). DeckManager keeps the one model and
// answers these (match/deck_manager.cpp), so a reader needs nothing else of the driver.
namespace table_match {

// The table's match; null before its first match or with no table.
const match::MatchModel* Model();
// The round the match scored last, until the next deal; null when none is scored.
const match::RoundScored* ScoredRound();

}  // namespace table_match
