#pragma once

#include "match/match_commands.h"
#include "match/match_model.h"
#include "match/scoring.h"
#include "match/trick_rules.h"

// Whole-value equality of the match model's plain values: a restored match is compared
// with the one it was saved from field by field, nothing left out. A field added to one of
// these structs must be added to its comparison here (match_equality.cpp).
namespace trick_rules {
bool operator==(const TrickCard& a, const TrickCard& b);
bool operator==(const Trick& a, const Trick& b);
}  // namespace trick_rules

namespace scoring {
bool operator==(const MatchTotals& a, const MatchTotals& b);
}  // namespace scoring

namespace match {
bool operator==(const MatchConfig& a, const MatchConfig& b);
bool operator==(const MatchState& a, const MatchState& b);
bool operator==(const DealCommand& a, const DealCommand& b);
bool operator==(const BidCommand& a, const BidCommand& b);
bool operator==(const PlayCommand& a, const PlayCommand& b);
bool operator==(const LengthCommand& a, const LengthCommand& b);
bool operator==(const MercyCommand& a, const MercyCommand& b);
bool operator==(const AbandonCommand& a, const AbandonCommand& b);
bool operator==(const UndoCommand& a, const UndoCommand& b);
bool operator==(const ClaimCommand& a, const ClaimCommand& b);
}  // namespace match
