#pragma once

#include <string>

namespace desktop {

// The folder that holds the player's saved game and hand history: the one given with
// --data-dir, else the user's data folder for the game ("~/.local/share/SpadeTable/Spade
// Table" on Linux). It is created when missing.
struct DataFolder {
  std::string path;   // without a trailing separator
  std::string error;  // why no folder could be had; empty on success
  bool ok() const { return error.empty(); }

  std::string StorePath() const { return path + "/spades.db"; }
  std::string HandHistoryPath() const { return path + "/hand-history.jsonl"; }
};

DataFolder ResolveDataFolder(const std::string& requested);

}  // namespace desktop
