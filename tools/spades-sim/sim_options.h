#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/key_value_store.h"
#include "match/house_rules.h"

// What one spades-sim run plays. The stored options are written before the table starts,
// as a player's earlier choices would be.
//
// An autopilot plays seat A only through taps at points on the screen, through the same
// hit test a person's taps go through: the bid popup (hint, Nil, capped buttons and taps
// inside the tap lock now and then), the user's cards (now and then a locked one, or one
// during a bot's turn), the round-end control, the first-match layout popup and the
// new-game popup's start controls; with `chaos` also the table's new-game control, the
// emotes and controls that are locked or covered at that moment. Its choices come from a
// random source of its own, seeded from `seed`, so the game's own draws are the same as
// they would be without it.
//
// With `skipIdleFrames` the loop jumps the frames in which nothing is due; the hand history
// is the same byte for byte either way.
struct SimOptions {
  int matches = 1;
  std::uint64_t seed = 1;
  std::string mode = "team";      // stored "Game Type"
  int length = 0;                 // stored "Game Lenght"
  std::string flow = "clock";     // stored "Game Flow"
  int mercy = 1;                  // stored "Mercy Rule"
  house_rules::HouseRules rules;  // the stored house rules (none by default)
  std::string diff = "relax";     // the class-level difficulty, never stored (or "expert")
  bool chaos = false;
  // Also take back a card now and then after playing it, and claim the rest of a round
  // when the table offers it. Off by default: a seeded run then plays as it always did.
  bool undoClaim = false;
  // The autopilot now and then presses the card hint on its turn and then plays the card it
  // lifts; off, it never presses it, so the runs' histories stay what they were.
  bool hints = false;
  bool skipIdleFrames = true;
  // The store the table plays on; none means a fresh one in memory. A kept store (the
  // player's data folder) is played on as the game would, its first-run values left alone.
  // Each start of the program (--chaos starts it again) opens it anew; a store in memory
  // outlives the starts.
  std::function<std::unique_ptr<KeyValueStore>()> makeStore;
  // Receives every hand-history line; none means nothing is recorded. A false answer (the
  // line could not be kept) ends the run at once.
  std::function<bool(const std::string& line)> record;
};

// Virtual seconds without a history line or a tap after which a run counts as stuck.
inline constexpr double kStallSeconds = 600;
