#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/seeded_match.h"
#include "engine/random.h"
#include "engine/sqlite_store.h"
#include "match/deal_rules.h"
#include "match/journal_store.h"
#include "match/match_journal.h"
#include "match/match_model.h"

namespace {

// A whole seeded match on the model alone: every accepted command, in order.
std::vector<match::Command> PlayedMatch(const match::MatchConfig& config) {
  return SeededMatchCommands(config, 17);
}

match::MatchJournal JournalOf(const match::MatchConfig& config,
                              const std::vector<match::Command>& commands, std::size_t count) {
  match::MatchJournal journal;
  journal.config = config;
  journal.commands.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(count));
  journal.Set("names", "Ada,Kira,Lev");
  journal.Set("random", "1767409200:123456");
  journal.Set("expertSeed", "987654321012");
  return journal;
}

// The table's write after each command: the whole journal encoded and stored as one synced
// transaction on a real file, the journal as long as it is `range(0)` commands into a match
// (a round is about 57). The counters give the text's size and the file's.
void BM_JournalWritePerCommand(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "spades-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const match::MatchConfig config = match::MatchConfig::For("team", "relax", 0, "clock", 1, 0);
  const std::vector<match::Command> commands = PlayedMatch(config);
  const auto count = std::min(static_cast<std::size_t>(state.range(0)), commands.size());
  const match::MatchJournal journal = JournalOf(config, commands, count);
  {
    auto opened = SqliteStore::Open(dir + "/spades.db");
    if (opened.store == nullptr) {
      state.SkipWithError("cannot open the store");
    } else {
      for (auto _ : state)
        match::SaveJournal(*opened.store, journal);
      if (opened.store->FailedWrites() > 0)
        state.SkipWithError("a write failed");
    }
  }
  state.counters["commands"] = static_cast<double>(count);
  state.counters["journal_bytes"] = static_cast<double>(match::EncodeJournal(journal).size());
  std::error_code error;
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(dir, error))
    bytes += entry.is_regular_file() ? entry.file_size() : 0;
  state.counters["store_bytes"] = static_cast<double>(bytes);
  fs::remove_all(dir, error);
}
BENCHMARK(BM_JournalWritePerCommand)
    ->Arg(1)
    ->Arg(60)
    ->Arg(300)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A start's restore: the stored text decoded (every command checked by the model) and the
// match rebuilt, for a journal late in a long match.
void BM_JournalRestore(benchmark::State& state) {
  const match::MatchConfig config = match::MatchConfig::For("team", "relax", 0, "clock", 1, 0);
  const std::vector<match::Command> commands = PlayedMatch(config);
  const std::string text = match::EncodeJournal(JournalOf(config, commands, commands.size() - 1));
  for (auto _ : state) {
    const match::DecodedJournal decoded = match::DecodeJournal(text);
    benchmark::DoNotOptimize(match::RestoreMatch(*decoded.journal).state().round);
  }
  state.counters["commands"] = static_cast<double>(commands.size() - 1);
}
BENCHMARK(BM_JournalRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
