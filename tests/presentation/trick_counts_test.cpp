// The count on each seat's trick box during a real round.
#include <gtest/gtest.h>

#include <string>

#include "match/score_manager.h"
#include "presentation/trick_counts.h"
#include "tests/match/quick_player.h"

namespace {

std::string CountPath(int seat) {
  static const char* const kSeats[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
  return std::string("Table/") + kSeats[seat] + "/TrickBox/Count";
}

TEST(TrickCounts, EachBoxCountsItsSeatsTricksAndANewRoundStartsAtZero) {
  QuickTable table;
  table.Load();
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(table.world.TextOf(CountPath(seat)), "0");
  // After each gathered trick, the boxes agree with the tricks the history gives each seat.
  int taken[4] = {0, 0, 0, 0};
  std::size_t tricksSeen = 0;
  ASSERT_TRUE(table.PlayUntil([&] {
    const auto tricks = table.Events("trick");
    for (; tricksSeen < tricks.size(); ++tricksSeen) {
      const std::size_t at = tricks[tricksSeen].find("\"winner\":");
      ++taken[tricks[tricksSeen][at + 9] - '0'];
    }
    return tricks.size() >= 3;
  }));
  table.world.RunFor(1.5);  // the third trick reaches its box and is counted
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(table.world.TextOf(CountPath(seat)), std::to_string(taken[seat])) << seat;

  table.scores().ClearRoundScores();
  RefreshTrickCounts();
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(table.world.TextOf(CountPath(seat)), "0");
}

}  // namespace
