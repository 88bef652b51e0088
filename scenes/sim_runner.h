#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The core of spades-sim: plays the real "Game" scene headless on the virtual clock, as
// fast as the CPU allows, one match after another. An autopilot plays seat A only through
// taps at points on the screen, through the same hit test a person's taps go through: the
// bid popup (hint, Nil, capped buttons and taps inside the tap lock now and then), the
// user's cards (now and then a locked one, or one during a bot's turn), the round-end
// control, the first-match layout popup and the new-game popup's start controls; with
// `chaos` also the table's new-game control, the emotes and controls that are locked or
// covered at that moment. Its choices come from a random source of its own, seeded from
// `seed`, so the game's own draws are the same as they would be without it.
//
// When the table has no round-end popup the simulator ends a match itself after `rounds`
// whole rounds (or, without card play, once the first bidding is over and nothing is left
// to do), through the new-game path of the match driver.
//
// With `skipIdleFrames` the loop jumps the frames in which nothing is due; the hand history
// is the same byte for byte either way. Every line written is also checked against the
// rules the history must follow; broken rules are counted in the summary.
struct SimOptions {
  int matches = 1;
  std::uint64_t seed = 1;
  std::string mode = "team";   // stored "Game Type"
  int length = 0;              // stored "Game Lenght"
  std::string flow = "clock";  // stored "Game Flow"
  int mercy = 1;               // stored "Mercy Rule"
  std::string diff = "relax";  // the class-level difficulty, never stored
  int rounds = 3;              // rounds per match when the table has no round end
  bool chaos = false;
  bool skipIdleFrames = true;
  // Receives every hand-history line; none means nothing is recorded.
  std::function<void(const std::string& line)> record;
};

struct SimSummary {
  int matches = 0;  // matches dealt
  int deals = 0;
  int abandoned = 0;
  int matchesFinished = 0;          // matches decided by the end test
  int matchesEndedBySim = 0;        // matches the simulator ended itself (see SimOptions)
  std::array<int, 4> startSeats{};  // how often each seat opened a match
  std::array<int, 5> patterns{};    // deals by pattern 1 to 5
  std::array<int, 14> bids{};       // every seat's bids by value, 0 (Nil) to 13
  std::array<int, 14> userBids{};   // seat A's
  int nilBids = 0;
  int cardsPlayed = 0;
  int userCards = 0;
  int tricks = 0;
  int roundsPlayed = 0;  // rounds whose thirteenth trick was resolved
  int roundEvents = 0;   // rounds added by the round-end popup

  // The autopilot's taps.
  int taps = 0;
  int hintTaps = 0;
  int nilTaps = 0;
  int ignoredTaps = 0;  // taps meant to do nothing: capped, locked, covered, out of turn
  int tapFaults = 0;    // taps that did not do what the screen promised
  int roundEndTaps = 0;
  int startTaps = 0;  // start controls of the new-game popup
  int layoutTaps = 0;
  int closeTaps = 0;    // close controls of the level-up and statistics popups
  int newGameTaps = 0;  // the table's new-game control (chaos)
  int emoteTaps = 0;    // (chaos)

  // Rules of the hand history that a written line broke; the first few in words.
  int violations = 0;
  std::vector<std::string> firstViolations;

  std::int64_t frames = 0;         // frames of virtual time played
  std::int64_t framesStepped = 0;  // frames actually ticked (the rest were skipped)
  double virtualSeconds = 0;
  bool stalled = false;  // nothing happened for kStallSeconds of virtual time
};

// Virtual seconds without a history line or a tap after which a run counts as stuck.
inline constexpr double kStallSeconds = 600;

SimSummary RunSimulation(const SimOptions& options);

// The checks spades-sim makes on its own history, for any history: every rule a line
// breaks (bids in range, in turn order from the right seat, four to a round; cards from
// the seat's own hand, in turn, following suit, spades led only once broken; each trick's
// winner by the rule; round ends that agree with the bids, tricks and running totals).
struct HistoryReport {
  int violations = 0;
  std::vector<std::string> first;  // the first few, in words
};
HistoryReport CheckHandHistory(const std::vector<std::string>& lines);

// The summary as one JSON line (no line end), with the options it ran under and the wall
// time it took.
std::string SimSummaryJson(const SimSummary& summary, const SimOptions& options,
                           double wallSeconds);
