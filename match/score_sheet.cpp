/*
 * Stores the rounds of a match and formats them as score sheet lines. RecordSheetRound appends to
 * a record held by the current run; SheetLine turns one round into entries, one per team or seat,
 * and joins their texts. Formatting reads only the round it is given, never the record.
 */
#include "match/score_sheet.h"

#include <algorithm>
#include <cstddef>

#include "engine/run.h"

namespace {

// With bids 4, 0, 3, 5 and tricks 5, 1, 3, 4, seats 1 and 3 give bid 5, tricks 5 and one failed
// Nil. The Nil seat's trick still counts for the side.
ScoreSheetEntry EntryOf(const ScoreSheetRound& round, std::initializer_list<int> seats,
                        std::size_t side) {
  ScoreSheetEntry entry;
  for (int seat : seats) {
    const auto s = static_cast<std::size_t>(seat);
    entry.tricks += round.tricks[s];
    if (round.bids[s] == 0) {
      if (round.tricks[s] == 0)
        ++entry.nilsMade;
      else
        ++entry.nilsFailed;
    } else {
      entry.bid += round.bids[s];
    }
  }
  // A side with nothing but Nil bids keeps 0 overtricks, whatever it took.
  if (entry.bid > 0)
    entry.overtricks = std::max(0, entry.tricks - entry.bid);
  // A list too short for this side leaves the entry's 0 in place.
  if (side < round.scores.size())
    entry.score = round.scores[side];
  if (side < round.totals.size())
    entry.total = round.totals[side];
  return entry;
}

std::string EntryText(const ScoreSheetEntry& e) {
  std::string text = std::to_string(e.bid) + " " + std::to_string(e.tricks) + " ";
  text += e.overtricks > 0 ? "+" + std::to_string(e.overtricks) : std::string("-");
  text += " ";
  if (e.nilsMade == 0 && e.nilsFailed == 0)
    text += "-";
  // "Nil" is written once: two made read "Nil ok ok", one made and one failed "Nil ok x".
  for (int i = 0; i < e.nilsMade; ++i)
    text += i == 0 ? "Nil ok" : " ok";
  for (int i = 0; i < e.nilsFailed; ++i)
    text += (i == 0 && e.nilsMade == 0) ? "Nil x" : " x";
  return text + " " + std::to_string(e.score) + " " + std::to_string(e.total);
}

}  // namespace

std::vector<ScoreSheetEntry> SheetEntries(const ScoreSheetRound& round, bool solo) {
  if (solo)
    return {EntryOf(round, {0}, 0), EntryOf(round, {1}, 1), EntryOf(round, {2}, 2),
            EntryOf(round, {3}, 3)};
  return {EntryOf(round, {0, 2}, 0), EntryOf(round, {1, 3}, 1)};
}

std::string SheetLine(const ScoreSheetRound& round, bool solo) {
  std::string line = std::to_string(round.round);
  for (const ScoreSheetEntry& entry : SheetEntries(round, solo))
    line += " | " + EntryText(entry);
  return line;
}

std::string SheetHeader(bool solo) {
  const std::string side = "Bid Took Over Nil Score Total";
  if (solo)
    return "Round | each seat: " + side;
  return "Round | Us: " + side + " | Them";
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
