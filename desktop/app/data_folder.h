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

// The game's folder under the user's data folder as the XDG rules find it: under
// $XDG_DATA_HOME when that is an absolute path, else under $HOME/.local/share when HOME is
// one, else under the account's home folder (`accountHome`, from the password database).
// An empty or relative value counts as unset: an empty HOME must not put the saved game at
// the root of the file system. Empty when there is no folder to be had.
std::string UserDataFolder(const char* xdgDataHome, const char* home, const char* accountHome);

}  // namespace desktop
