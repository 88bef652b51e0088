#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_match.h"
#include "engine/absent_services.h"
#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "match/deal_rules.h"
#include "match/deck_manager.h"
#include "match/journal_store.h"
#include "match/match_journal.h"
#include "match/match_model.h"
#include "scenes/game_scene.h"
#include "scenes/scene_registry.h"
#include "storage/player_prefs_manager.h"
#include "storage/storage_keys.h"

namespace {

// The store of a player who has played before; with `commands` > 0 it also keeps a match
// stopped that many commands in.
MemoryStore StoreFor(std::size_t commands) {
  Engine::Config config;
  config.store = std::make_unique<MemoryStore>();
  Engine scratch(std::move(config));
  scratch.MakeCurrent();
  for (const StoredKey* entry : StorageKeys::kFirstRunWrites)
    PlayerPrefsManager::Write(*entry, entry->afterFirstRun);
  PlayerPrefsManager::SetAppSession();
  PlayerPrefsManager::SetGameCount(3);
  if (commands > 0) {
    match::MatchConfig match = match::MatchConfig::For("team", "relax", 0, "clock", 1, 0);
    match.id = "0123456789abcdef";
    match::MatchJournal journal;
    journal.config = match;
    journal.commands = SeededMatchCommands(match, 23, commands);
    journal.Set("names", "Kira,Lev,Ada");
    match::SaveJournal(scratch.Store(), journal);
  }
  return static_cast<MemoryStore&>(scratch.Store());
}

// From nothing to the table's first frame: the engine made, the table built and started
// (a stored match restored and shown as it stands, or a fresh one's deal begun), one frame
// drawn. Argument 0 is a fresh start; otherwise the stored match stopped that many commands
// in (a round is about 57: 30 is mid-trick in the first round, 200 in the fourth).
void BM_TableStart(benchmark::State& state) {
  const MemoryStore store = StoreFor(static_cast<std::size_t>(state.range(0)));
  bool resumed = false;
  for (auto _ : state) {
    Engine::Config config;
    config.store = std::make_unique<MemoryStore>(store);
    config.random = std::make_unique<SeededRandom>(5);
    config.calendar = std::make_unique<FixedCalendar>();
    config.services = std::make_unique<Services>(MakeAbsentServices());
    Engine engine(std::move(config));
    engine.MakeCurrent();
    RegisterGameScenes(engine);
    engine.LoadScene(kGameSceneName);
    engine.Tick(kFrameMicros);
    const DeckManager* driver = InstanceOf<DeckManager>();
    resumed = driver != nullptr && driver->model() != nullptr && driver->model()->InPlay();
    benchmark::DoNotOptimize(resumed);
  }
  if (state.range(0) > 0 && !resumed)
    state.SkipWithError("the stored match did not resume");
}
BENCHMARK(BM_TableStart)->Arg(0)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
