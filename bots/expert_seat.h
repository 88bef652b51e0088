#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "bots/expert_player.h"
#include "engine/run.h"
#include "match/trick_rules.h"

class Random;

// The table's side of the expert difficulty: what an expert seat reads when its turn comes
// (the match model's view of the seat), the match's seed for the expert's own random source,
// and the search started on a worker thread when a seat's turn begins and taken when the
// seat acts, so a search never holds up a frame and the table's timing stays the same.
namespace expert_seat {

struct Values {
  std::uint64_t matchSeed = 0;
};
inline Values& values() {
  return Run::Current().Get<Values>();
}

inline constexpr const char* kExpertDiff = "expert";

// Whether the match in play is at the expert difficulty.
bool ExpertMatch();

// A new expert match: its seed is drawn from the table's source here, once, so a seeded
// table replays it; matches at the other difficulties draw nothing more.
void NewMatch(Random& random);
// What `seat` sees now: the view the table's match model gives it (an empty view of the
// seat when no match is on the table).
expert::SeatView ViewOf(int seat);

// An expert seat's bid: `blind` for a Blind Nil (the bid is then 0).
struct BidChoice {
  int bid = 0;
  bool blind = false;
};

// The search on a worker thread: started with what the seat sees, taken when it acts.
// `blindNilAllowed`: the match lets the seat bid Blind Nil this round; the seat then first
// decides on it without reading its cards.
std::future<std::string> StartCard(const expert::SeatView& view);
std::future<BidChoice> StartBid(const expert::SeatView& view, bool blindNilAllowed = false);

}  // namespace expert_seat
