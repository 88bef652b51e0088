// The score sheet: its lines, and the popup on the real table against the hand history.
#include "match/score_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "presentation/score_sheet_popup.h"
#include "presentation/seat_labels.h"
#include "tests/match/quick_player.h"

namespace {

TEST(ScoreSheet, EntriesCountBidsTricksNilsAndOvertricksPerSide) {
  ScoreSheetRound round;
  round.round = 2;
  round.bids = {4, 3, 0, 5};
  round.tricks = {6, 2, 0, 5};
  round.scores = {42, -80};
  round.totals = {120, 35};
  const std::vector<ScoreSheetEntry> team = SheetEntries(round, false);
  ASSERT_EQ(team.size(), 2u);
  EXPECT_EQ(team[0].bid, 4);
  EXPECT_EQ(team[0].tricks, 6);
  EXPECT_EQ(team[0].nilsMade, 1);
  EXPECT_EQ(team[0].overtricks, 2);
  EXPECT_EQ(team[0].score, 42);
  EXPECT_EQ(team[1].bid, 8);
  EXPECT_EQ(team[1].tricks, 7);
  EXPECT_EQ(team[1].overtricks, 0);
  EXPECT_EQ(team[1].total, 35);
  using Cells = std::array<std::string, kSheetColumns>;
  const std::vector<SheetRow> rows = SheetRows({round}, false, {"Us", "Them"}, nullptr);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cells, (Cells{"2", "Us", "4", "6", "+2", "Made", "+42", "120"}));
  EXPECT_EQ(rows[1].cells, (Cells{"", "Them", "8", "7", "-", "-", "-80", "35"}));
  EXPECT_TRUE(rows[0].firstOfRound);
  EXPECT_FALSE(rows[1].firstOfRound);

  round.tricks = {6, 2, 1, 4};
  round.scores = {46, 31, -50, -50};
  round.totals = {46, 31, -50, -50};
  const std::vector<ScoreSheetEntry> solo = SheetEntries(round, true);
  ASSERT_EQ(solo.size(), 4u);
  EXPECT_EQ(solo[2].nilsFailed, 1);
  EXPECT_EQ(solo[2].bid, 0);
  EXPECT_EQ(solo[2].overtricks, 0);
  EXPECT_EQ(solo[3].score, -50);
  const std::vector<SheetRow> seats =
      SheetRows({round}, true, {"You", "Ada", "Kira", "Bram"}, nullptr);
  ASSERT_EQ(seats.size(), 4u);
  EXPECT_EQ(seats[2].cells, (Cells{"", "Kira", "-", "1", "-", "Lost", "-50", "-50"}));
}

// The round in play: its bids and tricks so far, in gold, nothing decided yet but a Nil
// that has already taken a trick.
TEST(ScoreSheet, TheRoundInPlayShowsOnlyWhatIsKnown) {
  ScoreSheetRound done{1, {3, 4, 2, 3}, {3, 4, 3, 3}, {51, 70}, {51, 70}, {}};
  ScoreSheetRound now{2, {0, 3, 4, 0}, {0, 2, 1, 1}, {}, {}, {}};
  const std::vector<SheetRow> rows = SheetRows({done}, false, {"Us", "Them"}, &now);
  ASSERT_EQ(rows.size(), 4u);
  using Cells = std::array<std::string, kSheetColumns>;
  EXPECT_FALSE(rows[1].inPlay);
  EXPECT_TRUE(rows[2].inPlay);
  EXPECT_EQ(rows[2].cells, (Cells{"2", "Us", "4", "1", "", "Nil", "", ""}));
  EXPECT_EQ(rows[3].cells, (Cells{"", "Them", "3", "3", "", "Lost", "", ""}));
}

// A Blind Nil is marked "BN" in the Nil column, scored or still in play; a side's plain Nil
// reads as before.
TEST(ScoreSheet, ABlindNilIsMarkedInTheNilColumn) {
  struct Case {
    const char* name;
    std::array<int, 4> bids;
    std::array<int, 4> tricks;
    std::array<bool, 4> blind;
    bool inPlay;
    const char* usNil;
  };
  const Case cases[] = {
      {"blind made", {0, 4, 5, 4}, {0, 4, 5, 4}, {true, false, false, false}, false, "BN Made"},
      {"blind lost", {0, 4, 5, 4}, {2, 4, 3, 4}, {true, false, false, false}, false, "BN Lost"},
      {"plain made", {0, 4, 5, 4}, {0, 4, 5, 4}, {}, false, "Made"},
      {"blind beside a plain Nil",
       {0, 4, 0, 4},
       {0, 6, 1, 6},
       {false, false, true, false},
       false,
       "BN 1 of 2"},
      {"blind open", {0, 4, 5, 4}, {0, 1, 1, 0}, {true, false, false, false}, true, "BN"},
      {"blind lost in play",
       {0, 4, 5, 4},
       {1, 1, 1, 0},
       {true, false, false, false},
       true,
       "BN Lost"},
      {"plain open", {0, 4, 5, 4}, {0, 1, 1, 0}, {}, true, "Nil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScoreSheetRound round;
    round.round = 1;
    round.bids = c.bids;
    round.tricks = c.tricks;
    round.blind = c.blind;
    round.scores = {0, 0};
    round.totals = {0, 0};
    const std::vector<SheetRow> rows = c.inPlay
                                           ? SheetRows({}, false, {"Us", "Them"}, &round)
                                           : SheetRows({round}, false, {"Us", "Them"}, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[5], c.usNil);
    EXPECT_EQ(rows[1].cells[5], "-");
  }
}

TEST(ScoreSheet, ANewMatchStartsTheRecordAfresh) {
  TestWorld world;
  RecordSheetRound(1, ScoreSheetRound{1, {}, {}, {10, 20}, {10, 20}, {}});
  RecordSheetRound(1, ScoreSheetRound{2, {}, {}, {10, 20}, {20, 40}, {}});
  EXPECT_EQ(CurrentScoreSheet().rounds.size(), 2u);
  RecordSheetRound(2, ScoreSheetRound{1, {}, {}, {5, 5}, {5, 5}, {}});
  ASSERT_EQ(CurrentScoreSheet().rounds.size(), 1u);
  EXPECT_EQ(CurrentScoreSheet().match, 2);
}

// The numbers of `"key":[...]` in a history line.
std::vector<int> ArrayOf(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":[";
  const std::size_t at = line.find(tag);
  std::vector<int> values;
  if (at == std::string::npos)
    return values;
  // The length runs from just after the opening bracket to the closing one, so "bids":[4,3,0,5]
  // leaves 4,3,0,5 to be split at the commas. An empty array yields no values, the same as a
  // missing key.
  std::stringstream in(line.substr(at + tag.size(), line.find(']', at) - at - tag.size()));
  std::string item;
  while (std::getline(in, item, ','))
    values.push_back(std::stoi(item));
  return values;
}

// Rebuilds a round from its history line so that SheetLine can give the expected text. The round
// number comes from the caller and is not read from the line.
ScoreSheetRound FromHistory(const std::string& line, int number) {
  ScoreSheetRound round;
  round.round = number;
  const std::vector<int> bids = ArrayOf(line, "bids");
  const std::vector<int> tricks = ArrayOf(line, "tricks");
  // There are four seats, and the size checks keep a short or missing array from being read past
  // its end. Scores and totals are taken whole, with as many entries as the line holds.
  for (std::size_t i = 0; i < 4 && i < bids.size() && i < tricks.size(); ++i) {
    round.bids[i] = bids[i];
    round.tricks[i] = tricks[i];
  }
  round.scores = ArrayOf(line, "scores");
  round.totals = ArrayOf(line, "totals");
  return round;
}

constexpr const char* kPopup = "Table/scoreSheetPopup";

ScoreSheetPopup& Sheet() {
  return *InstanceOf<ScoreSheetPopup>();
}

TEST(ScoreSheet, ItsLinesAreTheRoundsOfTheHandHistoryForASeededMatch) {
  QuickTable table;
  table.Load();
  constexpr std::size_t kRounds = 3;
  bool openedFromDetails = false;
  const double end = table.world.Seconds() + 600;
  while (table.Events("round").size() < kRounds && table.world.Seconds() < end) {
    const bool roundEndOpen = table.world.IsActive("Table/endTurnPopup/finalButton");
    if (roundEndOpen && !openedFromDetails && !table.Events("round").empty()) {
      // "Details" on the round-end popup opens the sheet over it.
      table.world.RunFor(2);
      ASSERT_TRUE(table.world.Tap("Table/endTurnPopup/detailsButton"));
      ASSERT_TRUE(table.world.IsActive(kPopup));
      // The round just ended is a round of the sheet, not repeated as one in play.
      const bool solo = GeneralGameSettings::IsSolo();
      const std::vector<SheetRow> expected = SheetRows(
          {FromHistory(table.Events("round")[0], 1)}, solo,
          solo ? SeatLabels::BoxNames() : std::vector<std::string>{"Us", "Them"}, nullptr);
      ASSERT_EQ(Sheet().RowCount(), static_cast<int>(expected.size()));
      for (int c = 0; c < kSheetColumns; ++c)
        EXPECT_EQ(Sheet().CellText(0, c), expected[0].cells[static_cast<std::size_t>(c)]);
      // The sides are named as on the round end under it.
      if (!solo) {
        const std::string side = "Table/endTurnPopup/teamContainer/team";
        EXPECT_EQ(Sheet().CellText(0, 1), table.world.TextOf(side + "ALabel"));
        EXPECT_EQ(Sheet().CellText(1, 1), table.world.TextOf(side + "BLabel"));
      }
      ASSERT_TRUE(table.world.Tap(std::string(kPopup) + "/Close"));
      EXPECT_FALSE(table.world.IsActive(kPopup));
      openedFromDetails = true;
    }
    if (roundEndOpen && table.TapRoundEndControls())
      continue;
    if (!table.Step())
      table.world.RunFrames(1);
  }
  ASSERT_TRUE(openedFromDetails);
  const std::vector<std::string> rounds = table.Events("round");
  ASSERT_EQ(rounds.size(), kRounds);
  // On to the next round's first card of the user's.
  ASSERT_TRUE(table.PlayUntil([&] {
    table.TapRoundEndControls();
    return table.PlayableCard() != nullptr;
  }));

  // A tap on the scoreboard opens it: a row per side of each round of the history, in
  // order, then the round in play, marked.
  ASSERT_TRUE(table.world.Tap("Table/Scoreboard/SheetTap"));
  ASSERT_TRUE(table.world.IsActive(kPopup));
  const bool solo = GeneralGameSettings::IsSolo();
  std::vector<ScoreSheetRound> recorded;
  for (std::size_t i = 0; i < kRounds; ++i)
    recorded.push_back(FromHistory(rounds[i], static_cast<int>(i) + 1));
  const std::vector<std::string> names =
      solo ? SeatLabels::BoxNames() : std::vector<std::string>{"Us", "Them"};
  const std::vector<SheetRow> expected = SheetRows(recorded, solo, names, nullptr);
  const std::size_t sides = solo ? 4 : 2;
  ASSERT_EQ(Sheet().RowCount(), static_cast<int>(expected.size() + sides));
  for (std::size_t r = 0; r < expected.size(); ++r) {
    for (int c = 0; c < kSheetColumns; ++c) {
      EXPECT_EQ(Sheet().CellText(static_cast<int>(r), c),
                expected[r].cells[static_cast<std::size_t>(c)])
          << "row " << r << " column " << c;
    }
  }
  EXPECT_EQ(Sheet().CellText(static_cast<int>(expected.size()), 0), std::to_string(kRounds + 1));
  EXPECT_EQ(Sheet().CellText(static_cast<int>(expected.size()), 6), "") << "no score yet";
  EXPECT_EQ(table.world.Find(std::string(kPopup) + "/Header/C2")->GetComponent<Text>()->text,
            "Bid");
}

// A long match scrolls under the header, opening on its latest rounds.
TEST(ScoreSheet, ALongMatchScrollsToItsLatestRounds) {
  QuickTable table;
  table.Load();
  table.world.RunFor(1);
  const int match = HandHistory::Current().match();
  for (int r = 1; r <= 14; ++r)
    RecordSheetRound(
        match, ScoreSheetRound{r, {3, 3, 3, 3}, {4, 3, 3, 3}, {41, 60}, {41 * r, 60 * r}, {}});
  Sheet().Open();
  ASSERT_EQ(Sheet().RowCount(), 28);
  const GameObject* rows = table.world.Find(std::string(kPopup) + "/Rows");
  const GameObject* first = table.world.Find(std::string(kPopup) + "/Rows/Content/Row1");
  const GameObject* last = table.world.Find(std::string(kPopup) + "/Rows/Content/Row28");
  ASSERT_TRUE(rows && first && last);
  const float bottom = rows->position().y - rows->size().y / 2;
  const float top = rows->position().y + rows->size().y / 2;
  EXPECT_GE(last->position().y - last->size().y / 2, bottom - 1) << "the last round is out of view";
  EXPECT_GT(first->position().y, top) << "the first rounds should have scrolled up";
  EXPECT_EQ(Sheet().CellText(26, 0), "14");
  EXPECT_EQ(Sheet().CellText(27, 7), std::to_string(60 * 14));
}

TEST(ScoreSheet, ATapOnTheScoreboardOpensIt) {
  QuickTable table;
  table.Load();
  ASSERT_TRUE(table.PlayUntil([&] { return table.PlayableCard() != nullptr; }));
  ASSERT_FALSE(table.world.IsActive(kPopup));
  ASSERT_TRUE(table.world.Tap("Table/Scoreboard/SheetTap"));
  EXPECT_TRUE(table.world.IsActive(kPopup));
  table.world.TapAt({0, -850});  // on the dimming layer, below the panel
  EXPECT_FALSE(table.world.IsActive(kPopup));
}

}  // namespace

namespace {

// Under the bags rule the overtricks' column counts each side's bags after the round, and
// marks the round whose count reached ten (a set side gathers none, a Nil adds nothing to
// the bid); a record joined part way (a resumed match) still marks what it can tell.
TEST(ScoreSheet, UnderTheBagsRuleTheOvertricksColumnCountsBags) {
  EXPECT_EQ(SheetHeader(false, true)[4], "Bags");
  EXPECT_EQ(SheetHeader(true, false)[4], "Over");
  struct Case {
    ScoreSheetRound round;
    std::array<const char*, 2> shown;
    std::array<bool, 2> penalty;
  };
  const Case cases[] = {
      // Us: 4 and a Nil, 6 taken: 2 bags. Them: 8 bid, 7 taken: set, none.
      {{1, {4, 3, 0, 5}, {6, 2, 0, 5}, {42, -80}, {42, -80}, {2, 0}}, {"2", "0"}, {false, false}},
      // Us: 3 bid, 10 taken: 9. Them: 2 bid, 3 taken: 1.
      {{2, {2, 1, 1, 1}, {5, 1, 5, 2}, {37, 21}, {79, -59}, {9, 1}}, {"9", "1"}, {false, false}},
      // Us: 3 bid, 5 taken: 11, ten paid for, 1 left. Them: 4 bid, 8 taken: 5.
      {{3, {2, 2, 1, 2}, {3, 4, 2, 4}, {-78, 44}, {1, -15}, {1, 5}}, {"1", "5"}, {true, false}},
  };
  std::vector<ScoreSheetRound> rounds;
  for (const Case& c : cases)
    rounds.push_back(c.round);
  const std::vector<SheetRow> rows = SheetRows(rounds, false, {"Us", "Them"}, nullptr);
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t r = 0; r < std::size(cases); ++r) {
    for (std::size_t side = 0; side < 2; ++side) {
      const SheetRow& row = rows[r * 2 + side];
      EXPECT_EQ(row.cells[4], cases[r].shown[side]) << "round " << r + 1 << " side " << side;
      EXPECT_EQ(row.bagPenalty, cases[r].penalty[side]) << "round " << r + 1 << " side " << side;
    }
  }
  // Joined at round 3: 2 gained but 1 left can only follow a penalty; 4 gained, 5 left
  // cannot be told from an earlier count and is not marked.
  const std::vector<SheetRow> joined = SheetRows({cases[2].round}, false, {"Us", "Them"}, nullptr);
  EXPECT_TRUE(joined[0].bagPenalty);
  EXPECT_FALSE(joined[1].bagPenalty);
  // Without the rule's record the column keeps the round's overtricks.
  ScoreSheetRound plain = cases[0].round;
  plain.bags.clear();
  EXPECT_EQ(SheetRows({plain}, false, {"Us", "Them"}, nullptr)[0].cells[4], "+2");
}

// On the table, a seeded match under the bags rule: the sheet's header says "Bags" and each
// round's count is the hand history's.
TEST(ScoreSheet, TheTablesSheetShowsTheHistorysBags) {
  QuickTable table;
  table.world.store().SetInt("House Bags", 1);
  table.Load();
  constexpr std::size_t kRounds = 2;
  const double end = table.world.Seconds() + 600;
  while (table.Events("round").size() < kRounds && table.world.Seconds() < end) {
    if (table.world.IsActive("Table/endTurnPopup/finalButton") && table.TapRoundEndControls())
      continue;
    if (!table.Step())
      table.world.RunFrames(1);
  }
  ASSERT_EQ(table.Events("round").size(), kRounds);
  table.world.RunFor(2);
  Sheet().Open();
  ASSERT_TRUE(table.world.IsActive(kPopup));
  EXPECT_EQ(table.world.Find(std::string(kPopup) + "/Header/C4")->GetComponent<Text>()->text,
            "Bags");
  const std::size_t sides = GeneralGameSettings::IsSolo() ? 4 : 2;
  for (std::size_t r = 0; r < kRounds; ++r) {
    const std::vector<int> bags = ArrayOf(table.Events("round")[r], "bags");
    ASSERT_EQ(bags.size(), sides) << table.Events("round")[r];
    for (std::size_t side = 0; side < sides; ++side)
      EXPECT_EQ(Sheet().CellText(static_cast<int>(r * sides + side), 4), std::to_string(bags[side]))
          << "round " << r + 1 << " side " << side;
  }
}

}  // namespace
