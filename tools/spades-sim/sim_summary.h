#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/spades-sim/sim_options.h"

// Broken rules and tap faults described in words in the summary; the rest are counted.
inline constexpr std::size_t kSimViolationsKept = 5;

struct SimSummary {
  int matches = 0;  // matches dealt
  int deals = 0;
  int abandoned = 0;
  int matchesFinished = 0;          // matches decided by the end test
  int matchesEndedBySim = 0;        // matches the simulator ended itself (idle or runaway)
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
  int closeTaps = 0;     // close controls of the level-up and statistics popups
  int newGameTaps = 0;   // the table's new-game control (chaos)
  int emoteTaps = 0;     // (chaos)
  int settingsTaps = 0;  // the settings, avatar and in-match popups (chaos)
  int lobbyVisits = 0;   // matches left for the Lobby and played again (chaos)
  int undoTaps = 0;      // the table's Undo (--undo-claim)
  int claimTaps = 0;     // the table's Claim (--undo-claim)
  int undos = 0;         // `undo` lines in the history
  int claims = 0;        // `claim` lines in the history
  int restarts = 0;      // the program closed and started again on its store (--chaos)
  int resumes = 0;       // of them, with a match in play that came back as it stood

  // Rules of the hand history that a written line broke, and taps that did not do what
  // they promised; the first few in words.
  int violations = 0;
  std::vector<std::string> firstViolations;

  std::int64_t frames = 0;         // frames of virtual time played
  std::int64_t framesStepped = 0;  // frames actually ticked (the rest were skipped)
  double virtualSeconds = 0;
  bool stalled = false;  // nothing happened for kStallSeconds of virtual time
  // The process's peak resident memory at the end (VmHWM), or -1 where the system does not
  // tell: a run of any length should need no more than a short one.
  long peakMemoryKiB = -1;
};

// Counts one broken rule or tap fault, keeping the first few in words, and logs it.
void AddSimViolation(SimSummary& summary, const std::string& what);

// The summary as one JSON line (no line end), with the options it ran under and the wall
// time it took.
std::string SimSummaryJson(const SimSummary& summary, const SimOptions& options,
                           double wallSeconds);
