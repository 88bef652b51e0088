#include "match/score_sheet.h"

#include <algorithm>
#include <cstddef>

#include "engine/run.h"
#include "match/scoring.h"

namespace {

ScoreSheetEntry EntryOf(const ScoreSheetRound& round, std::initializer_list<int> seats,
                        std::size_t side) {
  ScoreSheetEntry entry;
  for (int seat : seats) {
    const auto s = static_cast<std::size_t>(seat);
    entry.tricks += round.tricks[s];
    if (round.bids[s] == 0) {
      if (round.blind[s])
        ++entry.blindNils;
      if (round.tricks[s] == 0)
        ++entry.nilsMade;
      else
        ++entry.nilsFailed;
    } else {
      entry.bid += round.bids[s];
    }
  }
  if (entry.bid > 0)
    entry.overtricks = std::max(0, entry.tricks - entry.bid);
  if (side < round.scores.size())
    entry.score = round.scores[side];
  if (side < round.totals.size())
    entry.total = round.totals[side];
  return entry;
}

// A side's Nil bids marked "BN" when one of them was a Blind Nil.
std::string BlindMark(const ScoreSheetEntry& e) {
  return e.blindNils > 0 ? "BN " : "";
}

// "-" for none; otherwise what became of the side's Nil bids.
std::string NilText(const ScoreSheetEntry& e) {
  if (e.nilsMade == 0 && e.nilsFailed == 0)
    return "-";
  if (e.nilsMade > 0 && e.nilsFailed > 0)
    return BlindMark(e) + "1 of 2";
  if (e.nilsMade + e.nilsFailed > 1)
    return BlindMark(e) + (e.nilsMade > 0 ? "2 Made" : "2 Lost");
  return BlindMark(e) + (e.nilsMade > 0 ? "Made" : "Lost");
}

// The round in play: a Nil that has taken a trick is lost already; one that has not is
// still open.
std::string OpenNilText(const ScoreSheetEntry& e) {
  if (e.nilsFailed > 0)
    return BlindMark(e) + "Lost";
  if (e.nilsMade > 0)
    return e.blindNils > 0 ? "BN" : "Nil";
  return "-";
}

std::string Signed(int value) {
  return (value > 0 ? "+" : "") + std::to_string(value);
}

}  // namespace

std::vector<ScoreSheetEntry> SheetEntries(const ScoreSheetRound& round, bool solo) {
  if (solo)
    return {EntryOf(round, {0}, 0), EntryOf(round, {1}, 1), EntryOf(round, {2}, 2),
            EntryOf(round, {3}, 3)};
  return {EntryOf(round, {0, 2}, 0), EntryOf(round, {1, 3}, 1)};
}

std::array<std::string, kSheetColumns> SheetHeader(bool solo, bool bags) {
  return {"#",    solo ? "Seat" : "Side", "Bid", "Took", bags ? "Bags" : "Over", "Nil", "Score",
          "Total"};
}

std::vector<SheetRow> SheetRows(const std::vector<ScoreSheetRound>& rounds, bool solo,
                                const std::vector<std::string>& names,
                                const ScoreSheetRound* inPlay) {
  std::vector<SheetRow> rows;
  // Each side's bags before the round; unknown (negative) before a match's first recorded
  // round unless that is its round 1.
  std::vector<int> bagsBefore;
  const auto add = [&](const ScoreSheetRound& round, bool playing) {
    if (bagsBefore.empty())
      bagsBefore.assign(solo ? 4 : 2, round.round == 1 ? 0 : -1);
    const std::vector<ScoreSheetEntry> entries = SheetEntries(round, solo);
    for (std::size_t side = 0; side < entries.size(); ++side) {
      const ScoreSheetEntry& e = entries[side];
      SheetRow row;
      row.firstOfRound = side == 0;
      row.inPlay = playing;
      row.cells[0] = side == 0 ? std::to_string(round.round) : std::string();
      row.cells[1] = side < names.size() ? names[side] : std::string();
      row.cells[2] = e.bid > 0 || e.nilsMade + e.nilsFailed == 0 ? std::to_string(e.bid) : "-";
      row.cells[3] = std::to_string(e.tricks);
      if (playing) {
        // Nothing is decided yet but the tricks taken so far.
        row.cells[4] = row.cells[6] = row.cells[7] = "";
        row.cells[5] = OpenNilText(e);
      } else {
        row.cells[4] = e.overtricks > 0 ? "+" + std::to_string(e.overtricks) : "-";
        if (side < round.bags.size()) {
          const int after = round.bags[side];
          const int gained = scoring::RoundBags(e.bid, e.tricks);
          const int before = bagsBefore[side];
          row.cells[4] = std::to_string(after);
          // The count is what is left of before + gained; less means ten were paid for.
          row.bagPenalty = before >= 0 ? after != before + gained : gained > after;
          bagsBefore[side] = after;
        }
        row.cells[5] = NilText(e);
        row.cells[6] = Signed(e.score);
        row.cells[7] = std::to_string(e.total);
      }
      rows.push_back(std::move(row));
    }
  };
  for (const ScoreSheetRound& round : rounds)
    add(round, false);
  if (inPlay != nullptr)
    add(*inPlay, true);
  return rows;
}

ScoreSheetRecord& CurrentScoreSheet() {
  return Run::Current().Get<ScoreSheetRecord>();
}

void RecordSheetRound(int match, const ScoreSheetRound& round) {
  ScoreSheetRecord& sheet = CurrentScoreSheet();
  // Rounds of different matches never mix: the first round with another match number empties the
  // list before it is added.
  if (sheet.match != match) {
    sheet.match = match;
    sheet.rounds.clear();
  }
  sheet.rounds.push_back(round);
}
