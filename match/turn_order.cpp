/*
 * Seats are numbered 0 to 3 and a direction is one of two orderings of them; NextSeat picks the
 * ordering by name and takes one step along it.
 */
#include "match/turn_order.h"

#include "engine/random.h"

namespace turn_order {

const std::array<int, 4>& CycleFor(std::string_view turnPath) {
  return turnPath == "clock" ? kClockWiseTurn : kAnticlockWiseTurn;
}

int NextInCycle(const std::array<int, 4>& cycle, int seat) {
  if (seat == cycle.back())
    return cycle.front();
  // Stops one short of the end so that cycle[i + 1] stays in range.
  for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
    if (cycle[i] == seat)
      return cycle[i + 1];
  }
  return cycle.front();
}

int NextSeat(int seat, std::string_view turnPath) {
  return NextInCycle(CycleFor(turnPath), seat);
}

int PickStartingSeat(Random& random) {
  if (random.Range(0, 100) < 50)
    return 0;
  return random.Range(0, 4);
}

}  // namespace turn_order
