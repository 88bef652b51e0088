#pragma once

#include <array>
#include <string>
#include <variant>

#include "match/card.h"
#include "match/match_config.h"

// What a seat or the table asks of the match model. A command carries everything it needs
// (a deal its hands), so a list of them replays a match with no random source.
namespace match {

// The cards of the next round, seat order, each hand in the order its seat received it;
// the first deal also starts the match.
struct DealCommand {
  int pattern = 5;  // 1 to 4 steered, 5 plain
  std::array<Hand, cards::kSeats> hands;
};

struct BidCommand {
  int seat = 0;
  int bid = 0;         // 0 is Nil
  bool blind = false;  // a Blind Nil, under that house rule
};

struct PlayCommand {
  int seat = 0;
  std::string card;
};

// The game length changed during the match: its target and Nil value follow at once.
struct LengthCommand {
  int length = 0;
};

// The stored mercy setting changed; the end test reads it when it runs.
struct MercyCommand {
  int mercy = 0;
};

// The match is left undecided (a new one is dealt, or the player leaves the table).
struct AbandonCommand {};

// The seat takes back its last card, with the others' cards that followed it, while the
// trick play of the round goes on and no card of its own came after. The match goes back
// to just before that card; the seats then play on from there.
struct UndoCommand {
  int seat = 0;
};

// The seat claims the rest of the round for its side: accepted only when its side takes
// every remaining trick whatever the others hold and play (match/claim.h). The round is
// then played out by ordinary plays, the claimant's by MatchModel::ClaimCard.
struct ClaimCommand {
  int seat = 0;
};

using Command = std::variant<DealCommand, BidCommand, PlayCommand, LengthCommand, MercyCommand,
                             AbandonCommand, UndoCommand, ClaimCommand>;

}  // namespace match
