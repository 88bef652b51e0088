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
  // With the bags house rule: each side's bags not yet paid for after the round, same
  // shape; empty without it.
  std::vector<int> bags;
  std::array<bool, 4> blind{};  // which of the Nil bids were Blind Nils
};

// One side of one round: a partnership (seats 0 and 2, 1 and 3) or a seat.
struct ScoreSheetEntry {
  int bid = 0;         // the side's bids, Nil counting nothing
  int tricks = 0;      // the side's tricks
  int nilsMade = 0;    // Nil bids that took no trick
  int nilsFailed = 0;  // Nil bids that took one or more
  int blindNils = 0;   // of those Nil bids, the ones bid blind
  int overtricks = 0;  // tricks over a bid above nothing
  int score = 0;
  int total = 0;
};

std::vector<ScoreSheetEntry> SheetEntries(const ScoreSheetRound& round, bool solo);

// The sheet as a table: a column per figure, a row per side of each round.
inline constexpr int kSheetColumns = 8;
// The header: "#" (the round), the side's column ("Side", or "Seat" in solo play), then
// the six figures. Under the bags rule (`bags`) the overtricks' column is "Bags".
std::array<std::string, kSheetColumns> SheetHeader(bool solo, bool bags = false);
struct SheetRow {
  // "Round" (on a round's first row only), the side's name, bid, tricks, overtricks, Nil,
  // round score, total.
  std::array<std::string, kSheetColumns> cells;
  bool firstOfRound = false;
  bool inPlay = false;  // the round being played: bids and tricks so far, no score yet
  // Under the bags rule the side's count reached ten this round and cost it the penalty
  // (its "Bags" cell shows what is left).
  bool bagPenalty = false;
};
// Every round's rows in order, the sides named by `names` ("Us" and "Them", or the four
// seats' names), then the round in play when there is one. A round recorded with its bags
// shows the side's count after it in the overtricks' column.
std::vector<SheetRow> SheetRows(const std::vector<ScoreSheetRound>& rounds, bool solo,
                                const std::vector<std::string>& names,
                                const ScoreSheetRound* inPlay);

// The current match's rounds; a new match number starts it afresh.
struct ScoreSheetRecord {
  int match = 0;
  std::vector<ScoreSheetRound> rounds;
};
ScoreSheetRecord& CurrentScoreSheet();
void RecordSheetRound(int match, const ScoreSheetRound& round);
