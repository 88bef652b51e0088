#pragma once

#include <array>
#include <string_view>

class Random;

// The turn order as plain rules: the two seat cycles, the next seat along a direction of
// play, and the pick of the seat that opens a new match.
namespace turn_order {

inline constexpr std::array<int, 4> kAnticlockWiseTurn = {0, 1, 2, 3};
inline constexpr std::array<int, 4> kClockWiseTurn = {0, 3, 2, 1};

// The cycle for a direction: exactly "clock" runs 0, 3, 2, 1; anything else 0, 1, 2, 3.
const std::array<int, 4>& CycleFor(std::string_view turnPath);
// The direction a stored "Game Flow" plays, in words: "clock" or "anticlock".
inline std::string_view PlayedFlow(std::string_view stored) {
  return stored == "clock" ? "clock" : "anticlock";
}

// The seat after `seat` in `cycle`: the last entry wraps to the first. A seat that is not
// in the cycle (a corrupt turn) also goes to the first entry, so the turn stays a seat.
int NextInCycle(const std::array<int, 4>& cycle, int seat);
int NextSeat(int seat, std::string_view turnPath);

// Draws 0..99; below 50 the user opens, otherwise one of the four seats at random (so the
// user opens 62.5 % of matches and each bot 12.5 %). Takes one or two draws.
int PickStartingSeat(Random& random);

}  // namespace turn_order
