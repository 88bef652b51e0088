#include "tools/spades-sim/sim_loop.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/absent_services.h"
#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/stored_house_rules.h"
#include "scenes/game_scene.h"
#include "scenes/scene_registry.h"
#include "storage/player_prefs_manager.h"
#include "storage/storage_keys.h"
#include "tools/spades-sim/autopilot.h"
#include "tools/spades-sim/history_tally.h"

namespace {

// A match with more rounds than this is ended by the simulator: the end test must have
// gone wrong, and one match must not eat the whole run.
constexpr int kMaxRoundsPerMatch = 200;
// How long a match must have nothing pending, and the autopilot nothing to tap, before the
// simulator ends it: long enough for a popup that opens after a wait to show up.
constexpr double kIdleGraceSeconds = 2;

// The preferences a table reads, written before it starts: the first-run values, then
// the options on top, with the session counted so the table's own first-run step leaves
// them alone.
void WriteStoredOptions(const SimOptions& options) {
  if (!Engine::Current().Store().HasKey(std::string(StorageKeys::APP_SESSION.key))) {
    for (const StoredKey* entry : StorageKeys::kFirstRunWrites)
      PlayerPrefsManager::Write(*entry, entry->afterFirstRun);
  }
  PlayerPrefsManager::SetAppSession();
  PlayerPrefsManager::SetGameType(options.mode);
  PlayerPrefsManager::SetGameLenght(options.length);
  PlayerPrefsManager::SetGameFlow(options.flow);
  PlayerPrefsManager::SetMercyRule(options.mercy);
  house_rules::StoreHouseRules(options.rules);
}

// Nothing of the match is pending: no routine waits and no animation runs whose end
// could start the next step (a trick's box bounce starts the next turn).
bool MatchIdle(Engine& engine) {
  const ScopeId scope = engine.MatchScope();
  return scope == 0 ||
         (engine.Routines().CountInScope(scope) == 0 && engine.Tweens().CountInScope(scope) == 0);
}

// Which routines a stalled table still waits on, so the stall can be traced to its step.
void LogWaitingRoutines(Engine& engine) {
  std::string names;
  for (const std::string& name : engine.Routines().WaitingNames())
    names += (names.empty() ? "" : ", ") + name;
  Log::Write("spades-sim: routines waiting: " + (names.empty() ? std::string("none") : names));
}

}  // namespace

SimSummary RunSimulation(const SimOptions& options) {
  SimSummary summary;
  Engine::Config config;
  config.store = options.makeStore ? options.makeStore() : nullptr;
  if (!config.store)
    config.store = std::make_unique<MemoryStore>();
  config.random = std::make_unique<SeededRandom>(options.seed);
  config.calendar = std::make_unique<FixedCalendar>();
  config.services = std::make_unique<Services>(MakeAbsentServices());
  Engine engine(std::move(config));
  engine.MakeCurrent();
  RegisterGameScenes(engine);

  HistoryTally check(summary);
  // The log's lines are read by no one here: forgotten at each new match, so a long run
  // keeps to the size of one match.
  int logOfMatch = 0;
  Micros lastActivity = engine.Now();
  bool recordFailed = false;
  HandHistory::Current().SetSink([&](const std::string& line) {
    check.Line(line);
    // Only the game's own events count as something happening: taps alone do not.
    lastActivity = engine.Now();
    if (options.record && !recordFailed && !options.record(line))
      recordFailed = true;
  });
  WriteStoredOptions(options);
  GeneralGameSettings::gameDiff() = options.diff;

  engine.LoadScene(kGameSceneName);
  Autopilot pilot(engine, options, summary, check);
  const Micros stallMicros = SecondsToMicros(kStallSeconds);
  // The match the simulator last ended itself, so it is not ended twice.
  int endedMatch = -1;
  // Since when the match has had nothing to do (a flag and a time rather than an optional,
  // which some optimisers take for read before it is set).
  bool idle = false;
  Micros idleSince = 0;
  const Micros idleGrace = SecondsToMicros(kIdleGraceSeconds);
  while (!recordFailed) {
    if (check.match() != logOfMatch) {
      logOfMatch = check.match();
      Log::Clear();
    }
    pilot.Step();
    if (pilot.wantsToFinish())
      break;
    // A match with nothing left to do (a popup the autopilot does not know) is ended by
    // the simulator, and so is one that runs away. Each match is ended once: its number
    // only moves on when the next one is dealt.
    if (MatchIdle(engine) && !pilot.Busy()) {
      if (!idle) {
        idle = true;
        idleSince = engine.Now();
      }
    } else {
      idle = false;
    }
    if (check.match() != endedMatch && !pilot.TapInFlight()) {
      const bool runaway = check.roundsDone() >= kMaxRoundsPerMatch;
      const bool idleLong = idle && engine.Now() - idleSince >= idleGrace;
      if (runaway || idleLong) {
        if (runaway)
          Log::Write("spades-sim: match " + std::to_string(check.match()) + " ran past " +
                     std::to_string(kMaxRoundsPerMatch) + " rounds");
        if (summary.matches >= options.matches)
          break;
        DeckManager* driver = InstanceOf<DeckManager>();
        if (driver == nullptr) {
          Log::Write("spades-sim: the table has no match driver");
          summary.stalled = true;
          break;
        }
        if (check.match() > 0)
          ++summary.matchesEndedBySim;
        endedMatch = check.match();
        pilot.Forget();
        idle = false;
        if (GeneralGameSettings::IsExpert())
          driver->StartExpertGame();
        else if (GeneralGameSettings::IsCompetitive())
          driver->StartCompetativeGame();
        else
          driver->StartRelaxGame();
        lastActivity = engine.Now();
        continue;
      }
    }
    if (engine.Now() - lastActivity > stallMicros) {
      Log::Write("spades-sim: nothing happened for " + std::to_string(kStallSeconds) +
                 " s in match " + std::to_string(check.match()));
      LogWaitingRoutines(engine);
      summary.stalled = true;
      break;
    }
    if (options.skipIdleFrames) {
      std::int64_t idleFrames = engine.SkippableFrames(kFrameMicros);
      if (const auto due = pilot.NextDue()) {
        const auto untilDue =
            static_cast<std::int64_t>(*due) - static_cast<std::int64_t>(engine.Frame()) - 1;
        idleFrames = std::min(idleFrames, std::max<std::int64_t>(0, untilDue));
      }
      // Stop at the frame where the idle match or the stall would be seen, as stepping
      // would.
      if (idle) {
        const std::int64_t untilIdle = (idleSince + idleGrace - engine.Now()) / kFrameMicros;
        idleFrames = std::min(idleFrames, std::max<std::int64_t>(0, untilIdle - 1));
      }
      const std::int64_t untilStall = (lastActivity + stallMicros - engine.Now()) / kFrameMicros;
      idleFrames = std::min(idleFrames, std::max<std::int64_t>(0, untilStall));
      engine.SkipFrames(idleFrames, kFrameMicros);
      summary.frames += idleFrames;
    }
    engine.Tick(kFrameMicros);
    ++summary.frames;
    ++summary.framesStepped;
  }
  summary.virtualSeconds = MicrosToSeconds(engine.Now());
  HandHistory::Current().SetSink(nullptr);
  return summary;
}
