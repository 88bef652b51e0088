#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/sqlite_store.h"

namespace {

// One stored setter as the game makes it: SetInt and Flush on a real file. Each is its own
// synced transaction, so this is the cost of a round end's writes, one by one.
void BM_SqliteSetAndFlush(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "spades-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  {
    auto opened = SqliteStore::Open(dir + "/prefs.db");
    if (opened.store == nullptr) {
      state.SkipWithError("cannot open the store");
    } else {
      std::int32_t value = 0;
      for (auto _ : state) {
        opened.store->SetInt("Game Count", ++value);
        opened.store->Flush();
      }
      if (opened.store->FailedWrites() > 0)
        state.SkipWithError("a write failed");
    }
  }
  std::error_code error;
  fs::remove_all(dir, error);
}
BENCHMARK(BM_SqliteSetAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
