#pragma once

#include <array>
#include <string>
#include <vector>

// The score sheet's record: every round of the current match as the round end added it
// (the same values its hand-history line carries), kept for the run so a scene reload
// keeps it, and the rules that turn a round into the sheet's lines. TurnEndManager records
// each round; the score sheet popup reads it.
struct ScoreSheetRound {
  int round = 0;
  std::array<int, 4> bids{};    // 0 is Nil
  std::array<int, 4> tricks{};  // taken this round
  std::vector<int> scores;      // the round's scores: team A, B, or the four seats
  std::vector<int> totals;      // the match totals after it, same shape
};

// One side of one round: a partnership (seats 0 and 2, 1 and 3) or a seat.
struct ScoreSheetEntry {
  int bid = 0;         // the side's bids, Nil counting nothing
  int tricks = 0;      // the side's tricks
  int nilsMade = 0;    // Nil bids that took no trick
  int nilsFailed = 0;  // Nil bids that took one or more
  int overtricks = 0;  // tricks over a bid above nothing
  int score = 0;
  int total = 0;
};

std::vector<ScoreSheetEntry> SheetEntries(const ScoreSheetRound& round, bool solo);
// One line of the sheet: the round number, then each side's bid, tricks, overtricks, Nil,
// round score and total ("3 | 4 5 +1 - 51 144 | 6 5 - Nil x -50 90").
std::string SheetLine(const ScoreSheetRound& round, bool solo);
// The sheet's header for the mode.
std::string SheetHeader(bool solo);

// The current match's rounds; a new match number starts it afresh.
struct ScoreSheetRecord {
  int match = 0;
  std::vector<ScoreSheetRound> rounds;
};
ScoreSheetRecord& CurrentScoreSheet();
void RecordSheetRound(int match, const ScoreSheetRound& round);
