#include "presentation/seat_labels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/match/table_fixture.h"

namespace {

TEST(SeatLabels, BotNamesAreThreeDifferentNamesNeverThePlayers) {
  const std::vector<std::string> names = {"Ada", "Bram", "Cleo", "Dario"};
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    const auto drawn = DrawBotNames(names, "cleo", seed);
    const std::set<std::string> unique(drawn.begin(), drawn.end());
    EXPECT_EQ(unique.size(), 3u) << seed;
    EXPECT_EQ(unique.count("Cleo"), 0u) << seed;
  }
  // Too few names to choose from: the seat letters.
  const auto fallback = DrawBotNames({"Ada", "Bram"}, "x", 1);
  EXPECT_EQ(fallback[0], "B");
}

std::vector<std::string> DealsOf(const GameTable& table) {
  return table.Events("deal");
}

TEST(SeatLabels, TheTableShowsWhoIsWhoAndTheNamesChangeNoCard) {
  GameTable table;
  table.world.store().SetInt("App Session", 1);  // past the first run, which names "You"
  table.world.store().SetString("Player Name", "Mara");
  table.Load();
  table.world.RunFor(1);
  EXPECT_EQ(table.world.TextOf("Table/SeatA/SeatName"), "Mara");
  const std::string partner = table.world.TextOf("Table/SeatC/SeatName");
  EXPECT_NE(partner.find(" (Partner)"), std::string::npos) << partner;
  for (const char* seat : {"SeatB", "SeatC", "SeatD"}) {
    const std::string name = table.world.TextOf(std::string("Table/") + seat + "/SeatName");
    EXPECT_FALSE(name.empty()) << seat;
    EXPECT_EQ(name.rfind("Mara", 0), std::string::npos) << seat;
  }
  // The same seed with another player's name: other labels, the same cards.
  GameTable other;
  other.world.store().SetInt("App Session", 1);
  other.world.store().SetString("Player Name", "Pavel");
  other.Load();
  other.world.RunFor(1);
  EXPECT_EQ(DealsOf(other), DealsOf(table));
}

}  // namespace
