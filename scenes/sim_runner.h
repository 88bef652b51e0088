#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The core of spades-sim: plays the real "Game" scene headless on the virtual clock, as
// fast as the CPU allows, one match after another through the new-game path. With
// `skipIdleFrames` the loop jumps the frames in which nothing is due; the hand history
// is the same byte for byte either way.
struct SimOptions {
  int matches = 1;
  std::uint64_t seed = 1;
  std::string mode = "team";   // stored "Game Type"
  int length = 0;              // stored "Game Lenght"
  std::string flow = "clock";  // stored "Game Flow"
  int mercy = 1;               // stored "Mercy Rule"
  std::string diff = "relax";  // the class-level difficulty, never stored
  bool skipIdleFrames = true;
  // Receives every hand-history line; none means nothing is recorded.
  std::function<void(const std::string& line)> record;
};

struct SimSummary {
  int matches = 0;  // matches dealt
  int deals = 0;
  int abandoned = 0;
  std::array<int, 4> startSeats{};  // how often each seat opened a match
  std::array<int, 5> patterns{};    // deals by pattern 1 to 5
  std::int64_t frames = 0;          // frames of virtual time played
  std::int64_t framesStepped = 0;   // frames actually ticked (the rest were skipped)
  double virtualSeconds = 0;
  bool stalled = false;  // a match did not finish within its frame budget
};

SimSummary RunSimulation(const SimOptions& options);

// The summary as one JSON line (no line end), with the options it ran under and the wall
// time it took.
std::string SimSummaryJson(const SimSummary& summary, const SimOptions& options,
                           double wallSeconds);
