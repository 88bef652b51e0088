#pragma once

#include <string>
#include <string_view>

#include "engine/json_line.h"
#include "match/match_events.h"

// The one writer of the hand history's event lines: the table, spades-sim and spades-arena
// all turn the match model's events into lines here (the format of shared/HAND_HISTORY.md).
// `match` is the match's number in the run; the time is the caller's clock.
namespace match {

// The event's name in the history; empty for an event the history does not hold (the
// match end, which the round line's "end" already tells).
std::string_view HistoryEventName(const MatchEvent& event);

// Adds the event's own fields to a line that already holds "event" and "t".
void AddHistoryFields(JsonLine& line, const MatchEvent& event, int match);

// The whole line, "t" given in thousandths of a second; empty for an event the history
// does not hold.
std::string HistoryLine(const MatchEvent& event, int match, long long millis);

// The line of a match left undecided by an earlier run that goes on in this one: `match` is
// the number it now has in this run, `id` the one its `match` line gave it.
std::string ResumeLine(int match, std::string_view id, long long millis);

}  // namespace match
