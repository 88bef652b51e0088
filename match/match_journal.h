#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "match/match_commands.h"
#include "match/match_config.h"
#include "match/match_model.h"

// The match in play as text that outlives the program: its configuration as dealt, every
// command accepted since, and what the table needs beside the model to go on exactly as
// it stood (the bots' names, the table's random source, the expert's seed, the deal
// cycle), as named texts. Replaying the commands into a fresh model rebuilds the match.
//
// The text is versioned and closed by a line with its command count and a checksum of
// everything before it, so a journal cut short, damaged or written by another program (or
// a build whose format this one does not know) is refused with a reason, never half read.
namespace match {

struct MatchJournal {
  MatchConfig config;  // as the match was dealt
  std::vector<Command> commands;
  // The table's own values, in the order they were set; names are single words.
  std::vector<std::pair<std::string, std::string>> table;

  // The value named `name`; nullopt when the journal holds none.
  std::optional<std::string> Get(std::string_view name) const;
  // Sets (or replaces) the value named `name`.
  void Set(std::string_view name, std::string value);
};

// The first line of every journal: the format's name and version.
inline constexpr std::string_view kJournalHeader = "spades-table match journal 1";

std::string EncodeJournal(const MatchJournal& journal);

struct DecodedJournal {
  std::optional<MatchJournal> journal;
  std::string refusal;  // why the text was not taken, in a few words; empty when taken
};

// Reads a journal back, checking its header, every line, the checksum and that the match
// accepts every command in order.
DecodedJournal DecodeJournal(std::string_view text);

// The match the journal describes, rebuilt by replaying its commands.
MatchModel RestoreMatch(const MatchJournal& journal);

}  // namespace match
