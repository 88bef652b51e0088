#include "scenes/sim_runner.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/fake_services.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/json_line.h"
#include "scenes/game_scene.h"
#include "scenes/scene_registry.h"
#include "storage/player_prefs_manager.h"
#include "storage/storage_keys.h"

namespace {

// A match that has not finished after this much virtual time is stuck: stop rather than
// spin for ever.
constexpr double kMatchBudgetSeconds = 600;

// The whole number after `"key":` in a hand-history line, or -1.
int FieldOf(std::string_view line, std::string_view key) {
  const std::string needle = "\"" + std::string(key) + "\":";
  const auto at = line.find(needle);
  if (at == std::string_view::npos)
    return -1;
  int value = 0;
  bool any = false;
  for (std::size_t i = at + needle.size(); i < line.size() && line[i] >= '0' && line[i] <= '9';
       ++i) {
    value = value * 10 + (line[i] - '0');
    any = true;
  }
  return any ? value : -1;
}

void Tally(SimSummary& summary, std::string_view line) {
  if (line.find("\"event\":\"match\"") != std::string_view::npos) {
    ++summary.matches;
    const int start = FieldOf(line, "start");
    if (start >= 0 && start < 4)
      ++summary.startSeats[static_cast<std::size_t>(start)];
  } else if (line.find("\"event\":\"deal\"") != std::string_view::npos) {
    ++summary.deals;
    const int pattern = FieldOf(line, "pattern");
    if (pattern >= 1 && pattern <= 5)
      ++summary.patterns[static_cast<std::size_t>(pattern - 1)];
  } else if (line.find("\"event\":\"abandon\"") != std::string_view::npos) {
    ++summary.abandoned;
  }
}

// The preferences a table reads, written before it starts: the first-run values, then
// the options on top, with the session counted so the table's own first-run step leaves
// them alone.
void WriteStoredOptions(const SimOptions& options) {
  for (const StoredKey* entry : StorageKeys::kFirstRunWrites)
    PlayerPrefsManager::Write(*entry, entry->afterFirstRun);
  PlayerPrefsManager::SetAppSession();
  PlayerPrefsManager::SetGameType(options.mode);
  PlayerPrefsManager::SetGameLenght(options.length);
  PlayerPrefsManager::SetGameFlow(options.flow);
  PlayerPrefsManager::SetMercyRule(options.mercy);
}

// A match of the simulator ends once nothing of it is pending any more.
bool MatchIdle(Engine& engine) {
  const ScopeId scope = engine.MatchScope();
  return scope == 0 || engine.Routines().CountInScope(scope) == 0;
}

}  // namespace

SimSummary RunSimulation(const SimOptions& options) {
  SimSummary summary;
  FakeServices fakes = MakeFakeServices();
  Engine::Config config;
  config.store = std::make_unique<MemoryStore>();
  config.random = std::make_unique<SeededRandom>(options.seed);
  config.calendar = std::make_unique<FixedCalendar>();
  config.services = std::make_unique<Services>(std::move(fakes.services));
  Engine engine(std::move(config));
  engine.MakeCurrent();
  RegisterGameScenes(engine);

  HandHistory::Current().SetSink([&summary, &options](const std::string& line) {
    Tally(summary, line);
    if (options.record)
      options.record(line);
  });
  WriteStoredOptions(options);
  GeneralGameSettings::gameDiff() = options.diff;

  engine.LoadScene(kGameSceneName);
  const std::int64_t budget = SecondsToMicros(kMatchBudgetSeconds) / kFrameMicros;
  int started = 0;
  std::int64_t matchFrames = 0;
  while (true) {
    if (MatchIdle(engine)) {
      if (started >= options.matches)
        break;
      DeckManager* driver = InstanceOf<DeckManager>();
      if (driver == nullptr) {
        Log::Write("spades-sim: the table has no match driver");
        summary.stalled = true;
        break;
      }
      if (GeneralGameSettings::IsCompetitive())
        driver->StartCompetativeGame();
      else
        driver->StartRelaxGame();
      ++started;
      matchFrames = 0;
      continue;
    }
    if (matchFrames > budget) {
      Log::Write("spades-sim: match " + std::to_string(started) + " did not finish");
      summary.stalled = true;
      break;
    }
    if (options.skipIdleFrames) {
      const std::int64_t idle = engine.SkippableFrames(kFrameMicros);
      engine.SkipFrames(idle, kFrameMicros);
      summary.frames += idle;
      matchFrames += idle;
    }
    engine.Tick(kFrameMicros);
    ++summary.frames;
    ++summary.framesStepped;
    ++matchFrames;
  }
  summary.virtualSeconds = MicrosToSeconds(engine.Now());
  HandHistory::Current().SetSink(nullptr);
  return summary;
}

std::string SimSummaryJson(const SimSummary& summary, const SimOptions& options,
                           double wallSeconds) {
  JsonLine line;
  line.Field("summary", "spades-sim")
      .Number("seed", static_cast<long long>(options.seed))
      .Field("mode", options.mode)
      .Field("diff", options.diff)
      .Field("length", options.length)
      .Field("flow", options.flow)
      .Field("mercy", options.mercy)
      .Field("matches", summary.matches)
      .Field("deals", summary.deals)
      .Field("abandoned", summary.abandoned)
      .Field("startSeats", std::vector<int>(summary.startSeats.begin(), summary.startSeats.end()))
      .Field("patterns", std::vector<int>(summary.patterns.begin(), summary.patterns.end()))
      .Number("frames", summary.frames)
      .Number("framesStepped", summary.framesStepped)
      .Millis("virtualSeconds", std::llround(summary.virtualSeconds * 1000.0))
      .Millis("wallSeconds", std::llround(wallSeconds * 1000.0))
      .Bool("stalled", summary.stalled);
  return line.str();
}
