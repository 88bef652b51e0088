/*
 * Checks the names shown at the seats and on the scoreboard, first through the drawing of bot
 * names alone and then on loaded tables. The table tests store the player's name and mode before
 * Load and read the labels after the world has run for a while. Card deals are compared through
 * the history, which shows that the names have no effect on them. The last test follows the mark
 * on the seat that led a trick until that trick is gathered.
 */
#include "presentation/seat_labels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/match/quick_player.h"

namespace {

TEST(SeatLabels, BotNamesAreThreeDifferentNamesNeverThePlayers) {
  const std::vector<std::string> names = {"Ada", "Bram", "Cleo", "Dario"};
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    // The player's name is given in lower case while the list has "Cleo", so the check below also
    // proves that the comparison ignores case.
    const auto drawn = DrawBotNames(names, "cleo", seed);
    const std::set<std::string> unique(drawn.begin(), drawn.end());
    // A set drops duplicates, so three entries mean three different names.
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
    // rfind at position 0 can match only at the start, so npos means that the label does not begin
    // with the player's name.
    EXPECT_EQ(name.rfind("Mara", 0), std::string::npos) << seat;
  }
  // The same seed with another player's name: other labels, the same cards.
  GameTable other;
  other.world.store().SetInt("App Session", 1);
  other.world.store().SetString("Player Name", "Pavel");
  other.Load();
  other.world.RunFor(1);
  // Equal deal events, line for line, show that drawing names takes nothing from the random
  // sequence that deals the cards.
  EXPECT_EQ(DealsOf(other), DealsOf(table));
}

TEST(SeatLabels, TheScoreboardCaptionsItsFiguresInTeamAndSoloPlay) {
  for (const char* mode : {"team", "solo"}) {
    GameTable table;
    table.world.store().SetInt("App Session", 1);
    table.world.store().SetString("Game Type", mode);
    // The long name is stored in both modes, yet the player's solo box is expected to read "You"
    // regardless of it.
    table.world.store().SetString("Player Name", "Marguerite-Louise");
    table.Load();
    table.world.RunFor(1);
    if (std::string(mode) == "team") {
      for (const char* team : {"TeamA", "TeamB"}) {
        const std::string box = std::string("Table/Scoreboard/TeamBoard/") + team + "/";
        EXPECT_TRUE(table.world.IsActive(box + "BidLabel")) << team;
        EXPECT_EQ(table.world.TextOf(box + "BidLabel"), "bid") << team;
        EXPECT_EQ(table.world.TextOf(box + "PointLabel"), "won") << team;
      }
      continue;
    }
    // Each solo box names its seat as the seat's panel does; the player is "You" there.
    EXPECT_EQ(table.world.TextOf("Table/Scoreboard/SoloA/NameTxt"), "You");
    EXPECT_TRUE(table.world.IsActive("Table/Scoreboard/SoloA/NameTxt"));
    for (const char* seat : {"B", "C", "D"}) {
      const std::string name =
          table.world.TextOf(std::string("Table/Scoreboard/Solo") + seat + "/NameTxt");
      EXPECT_FALSE(name.empty()) << seat;
      // The scoreboard and the seat must agree on each bot's name. The check for an empty name
      // comes first, because two blank labels would also be equal.
      EXPECT_EQ(name, table.world.TextOf(std::string("Table/Seat") + seat + "/SeatName")) << seat;
    }
  }
}

TEST(SeatLabels, TheSeatThatLedTheTrickInPlayIsMarkedUntilItIsGathered) {
  QuickTable table;
  table.Load();
  ASSERT_TRUE(table.PlayUntil([&] { return !table.Events("play").empty(); }));
  ASSERT_FALSE(table.Events("play").empty());
  const std::string first = table.Events("play").front();
  // The tag "seat": is 7 characters long, so the character after it is the seat digit. Subtracting
  // '0' is enough because seats are 0 to 3.
  const int leader = first[first.find("\"seat\":") + 7] - '0';
  static const char* const kSeats[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};
  for (int seat = 0; seat < 4; ++seat) {
    const Color colour =
        table.world.TextColorOf(std::string("Table/") + kSeats[seat] + "/SeatName");
    // Comparing two truth values checks both directions at once: the leader has the colour and the
    // other three seats do not. Only green and blue are compared.
    EXPECT_EQ(colour.g == SeatLabels::kLeaderColour.g && colour.b == SeatLabels::kLeaderColour.b,
              seat == leader)
        << seat;
  }
  ASSERT_NE(InstanceOf<SeatLabels>(), nullptr);
  EXPECT_EQ(InstanceOf<SeatLabels>()->leader(), leader);
  ASSERT_TRUE(table.PlayUntil([&] { return !table.Events("trick").empty(); }));
  // -1 means that no seat is marked, which holds again once the trick has been gathered.
  EXPECT_EQ(InstanceOf<SeatLabels>()->leader(), -1);
}

}  // namespace
