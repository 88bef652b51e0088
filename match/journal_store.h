#pragma once

#include <optional>
#include <string>

#include "engine/key_value_store.h"
#include "match/match_journal.h"

// Where the match in play outlives the program: the whole journal as one text under
// "Match Journal" in the key-value store, rewritten with every accepted command. A store
// setter is one committed, synced transaction, so a kill at any moment leaves the journal
// of the command before or the one after, never a mix; the same store carries it on the
// desktop and on the web page. A match that ends (or is abandoned) clears it.
namespace match {

void SaveJournal(KeyValueStore& store, const MatchJournal& journal);
void ClearJournal(KeyValueStore& store);

struct StoredJournal {
  // The undecided match to go on with; nullopt when there is none.
  std::optional<MatchJournal> journal;
  // For a journal that could not be read: the one line the table shows (and the log has).
  std::string line;
};

// Reads the stored journal. One that cannot be read (damaged, or from a build that does not
// know its format) is moved to "Match Journal Set Aside", logged and answered with a line;
// one whose match is no longer undecided is cleared. Never fails: the table then deals.
StoredJournal LoadJournal(KeyValueStore& store);

// The line shown when a stored match could not be read.
std::string SetAsideLine(const std::string& reason);

}  // namespace match
