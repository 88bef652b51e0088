#pragma once

#include <string>

#include "match/match_commands.h"
#include "match/match_events.h"
#include "match/match_journal.h"
#include "match/match_model.h"

// Keeps the table's match in play durably and counts what the statistics count, as the
// table's match model accepts commands (DeckManager::Send calls it). After every accepted
// command the journal is written whole to the store with the table's own values beside the
// model (the bots' names, the random source, the expert's seed, the deal cycle), so a
// closed, crashed or killed program finds it on its next start; a decided or abandoned match
// clears it. The statistics: a match counts as played at its end or when abandoned (then
// as a loss), a card taken back counts as an undo; a closed program counts nothing.
namespace match_keeper {

// A new match's configuration, with its id made here when it has none.
match::MatchConfig Named(match::MatchConfig config);
// A text that names a match for ever: sixteen hex digits from the seed of the table's
// random source and the count of matches named in the run. It draws nothing from the
// source, so a seeded table plays as it did.
std::string NewMatchId();

// The match just began (before its first deal).
void Begin(const match::MatchConfig& config);
// `model` accepted `command` with `outcome`.
void Accepted(const match::MatchModel& model, const match::Outcome& outcome);

// The table's values beside the model, as the journal keeps them.
void AddTableValues(match::MatchJournal& journal);
// Puts the table's values back from a journal (what is missing or unreadable stays as it
// is, with a log line).
void RestoreTableValues(const match::MatchJournal& journal);

// The journal the keeper last wrote (the configuration as dealt and the commands).
const match::MatchJournal& Current();
// Takes a restored journal as the one to keep writing.
void Adopt(const match::MatchJournal& journal);

}  // namespace match_keeper
