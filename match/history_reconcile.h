#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

// The store keeps, with the match in play, the history lines of its last command, written to
// the store before they reach the history file: a kill between the two leaves the file short
// of them. The program that owns the file appends what is missing before its table starts,
// so the resumed match's history reads as if nothing was lost.
namespace history_reconcile {

// The lines of `kept` that `tail` (the file's last lines, in order) does not already end
// with: none when the file holds them all, the rest when it holds their beginning. The
// `table` and `resume` lines of later starts that sent no command before they stopped are
// looked past: each of those starts found the kept lines already there.
std::vector<std::string> MissingLines(std::vector<std::string> tail,
                                      const std::vector<std::string>& kept);

// The last lines of the file at `path` (at most the last 64 KiB of it); empty when it
// cannot be read.
std::vector<std::string> LastLines(const std::string& path);

// Appends to the history file at `path`, through `append`, the kept lines of the stored
// match that it lacks; returns how many.
int Reconcile(const KeyValueStore& store, const std::string& path,
              const std::function<bool(const std::string&)>& append);

}  // namespace history_reconcile
