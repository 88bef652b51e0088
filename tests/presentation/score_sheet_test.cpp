// The score sheet: its lines, and the popup on the real table against the hand history.
#include "match/score_sheet.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "match/general_game_settings.h"
#include "presentation/score_sheet_popup.h"
#include "tests/match/quick_player.h"

namespace {

// In team play seats 0 and 2 form the first side, seats 1 and 3 the second. The first side bids 4
// + 0 and takes 6 + 0, which gives 2 overtricks and one nil made by seat 2. The second bids 3 + 5
// = 8 and takes 2 + 5 = 7, so it is short and its overtricks stay at 0 rather than going negative.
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
  // After the round number, each side shows bid, tricks, overtricks, nil, score and total. A dash
  // stands where there are no overtricks or no nil.
  EXPECT_EQ(SheetLine(round, false), "2 | 4 6 +2 Nil ok 42 120 | 8 7 - - -80 35");

  // The bids stay as they were, but each seat is now its own side. Seat 2 bid nil and took one
  // trick, which counts as a failed nil and not as an overtrick.
  round.tricks = {6, 2, 1, 4};
  round.scores = {46, 31, -50, -50};
  round.totals = {46, 31, -50, -50};
  const std::vector<ScoreSheetEntry> solo = SheetEntries(round, true);
  ASSERT_EQ(solo.size(), 4u);
  EXPECT_EQ(solo[2].nilsFailed, 1);
  EXPECT_EQ(solo[2].bid, 0);
  EXPECT_EQ(solo[2].overtricks, 0);
  EXPECT_EQ(solo[3].score, -50);
}

// The first argument is the match number. Rounds with the same number are appended; a different
// number drops the earlier rounds before adding the new one.
TEST(ScoreSheet, ANewMatchStartsTheRecordAfresh) {
  TestWorld world;
  RecordSheetRound(1, ScoreSheetRound{1, {}, {}, {10, 20}, {10, 20}});
  RecordSheetRound(1, ScoreSheetRound{2, {}, {}, {10, 20}, {20, 40}});
  EXPECT_EQ(CurrentScoreSheet().rounds.size(), 2u);
  RecordSheetRound(2, ScoreSheetRound{1, {}, {}, {5, 5}, {5, 5}});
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

TEST(ScoreSheet, ItsLinesAreTheRoundsOfTheHandHistoryForASeededMatch) {
  QuickTable table;
  table.Load();
  constexpr std::size_t kRounds = 3;
  bool openedFromDetails = false;
  // A limit of 600 s on the world's clock ends the loop if the match stalls; the assertions after
  // it then fail instead of the test hanging.
  const double end = table.world.Seconds() + 600;
  while (table.Events("round").size() < kRounds && table.world.Seconds() < end) {
    const bool roundEndOpen = table.world.IsActive("Table/endTurnPopup/finalButton");
    if (roundEndOpen && !openedFromDetails && !table.Events("round").empty()) {
      // "Details" on the round-end popup opens the sheet over it.
      table.world.RunFor(2);
      ASSERT_TRUE(table.world.Tap("Table/endTurnPopup/detailsButton"));
      ASSERT_TRUE(table.world.IsActive(kPopup));
      // Only the first round is compared here, as the popup is opened from the round end just
      // once. The later check covers all the rounds.
      EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/Line1"),
                SheetLine(FromHistory(table.Events("round")[0], 1), false));
      ASSERT_TRUE(table.world.Tap(std::string(kPopup) + "/Close"));
      EXPECT_FALSE(table.world.IsActive(kPopup));
      openedFromDetails = true;
    }
    // At a round end its controls are tried first, and a successful tap goes back to the loop's
    // conditions. Otherwise the match takes a step, or runs one frame if there was no step to
    // take, so that time keeps moving towards the limit.
    if (roundEndOpen && table.TapRoundEndControls())
      continue;
    if (!table.Step())
      table.world.RunFrames(1);
  }
  ASSERT_TRUE(openedFromDetails);
  const std::vector<std::string> rounds = table.Events("round");
  // The rounds are copied here, before play moves on, and serve as the expected lines below.
  ASSERT_EQ(rounds.size(), kRounds);
  // On to the next round's first card of the user's.
  ASSERT_TRUE(table.PlayUntil([&] {
    table.TapRoundEndControls();
    return table.PlayableCard() != nullptr;
  }));

  // A tap on the scoreboard opens it: one line per round of the history, in order.
  ASSERT_TRUE(table.world.Tap("Table/Scoreboard/SheetTap"));
  ASSERT_TRUE(table.world.IsActive(kPopup));
  const bool solo = GeneralGameSettings::IsSolo();
  for (std::size_t i = 0; i < kRounds; ++i) {
    EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/Line" + std::to_string(i + 1)),
              SheetLine(FromHistory(rounds[i], static_cast<int>(i) + 1), solo))
        << "round " << i + 1;
  }
  // The line after the last finished round is empty, so the round in progress is not listed as
  // finished. It has its own Current line, and rfind at position 0 checks that this line starts
  // with "Now".
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/Line" + std::to_string(kRounds + 1)), "");
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/Current").rfind("Now", 0), 0u);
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
