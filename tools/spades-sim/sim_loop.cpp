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
#include "match/match_equality.h"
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

// The run's store as each start of the program sees it: the one store outlives every start
// (--chaos closes the program and starts it again on it, as a player's data folder does).
class BorrowedStore : public KeyValueStore {
 public:
  explicit BorrowedStore(KeyValueStore& store) : store_(store) {}
  void SetInt(const std::string& key, std::int32_t value) override { store_.SetInt(key, value); }
  std::int32_t GetInt(const std::string& key, std::int32_t absent) const override {
    return store_.GetInt(key, absent);
  }
  void SetString(const std::string& key, const std::string& value) override {
    store_.SetString(key, value);
  }
  std::string GetString(const std::string& key, const std::string& absent) const override {
    return store_.GetString(key, absent);
  }
  bool HasKey(const std::string& key) const override { return store_.HasKey(key); }
  void Flush() override { store_.Flush(); }
  std::string SaveProblem() const override { return store_.SaveProblem(); }
  std::size_t UnsavedKeys() const override { return store_.UnsavedKeys(); }

 private:
  KeyValueStore& store_;
};

// With --chaos the program closes and starts again after this much virtual time, drawn anew
// each time.
constexpr double kRestartLeast = 20;
constexpr double kRestartMost = 240;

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
  std::unique_ptr<KeyValueStore> store = options.makeStore ? options.makeStore() : nullptr;
  if (!store)
    store = std::make_unique<MemoryStore>();
  // One start of the program on the store: its engine (the run's random source seeded anew
  // for each start; a resumed match puts back where its own stream stood).
  const auto start = [&](int session) {
    Engine::Config config;
    config.store = std::make_unique<BorrowedStore>(*store);
    config.random = std::make_unique<SeededRandom>(
        options.seed + static_cast<std::uint64_t>(session) * 0x9E3779B9ULL);
    config.calendar = std::make_unique<FixedCalendar>();
    config.services = std::make_unique<Services>(MakeAbsentServices());
    auto made = std::make_unique<Engine>(std::move(config));
    made->MakeCurrent();
    RegisterGameScenes(*made);
    return made;
  };
  std::unique_ptr<Engine> engineOwner = start(0);

  HistoryTally check(summary);
  // The log's lines are read by no one here: forgotten at each new match, so a long run
  // keeps to the size of one match.
  int logOfMatch = 0;
  Micros lastActivity = engineOwner->Now();
  bool recordFailed = false;
  const auto listen = [&] {
    HandHistory::Current().SetSink([&](const std::string& line) {
      check.Line(line);
      // Only the game's own events count as something happening: taps alone do not.
      lastActivity = engineOwner->Now();
      if (options.record && !recordFailed && !options.record(line))
        recordFailed = true;
    });
  };
  listen();
  WriteStoredOptions(options);
  GeneralGameSettings::gameDiff() = options.diff;

  engineOwner->LoadScene(kGameSceneName);
  auto pilotOwner = std::make_unique<Autopilot>(*engineOwner, options, summary, check);
  // When --chaos next closes the program, on a stream of its own.
  SeededRandom restartRandom(options.seed * 0xD1B54A32D192ED03ULL + 0xC105E);
  const auto restartAfter = [&] {
    const int steps = 1000;
    const double seconds =
        kRestartLeast + (kRestartMost - kRestartLeast) * restartRandom.Range(0, steps + 1) / steps;
    return engineOwner->Now() + SecondsToMicros(seconds);
  };
  Micros nextRestart = restartAfter();
  double secondsBefore = 0;  // the virtual time of the starts before this one
  const Micros stallMicros = SecondsToMicros(kStallSeconds);
  // The match the simulator last ended itself, so it is not ended twice.
  int endedMatch = -1;
  // Since when the match has had nothing to do (a flag and a time rather than an optional,
  // which some optimisers take for read before it is set).
  bool idle = false;
  Micros idleSince = 0;
  const Micros idleGrace = SecondsToMicros(kIdleGraceSeconds);
  while (!recordFailed) {
    Engine& engine = *engineOwner;
    Autopilot& pilot = *pilotOwner;
    // The last match is played to its end on one start: the run deals just its matches.
    if (options.chaos && engine.Now() >= nextRestart && !pilot.TapInFlight() &&
        summary.matches < options.matches) {
      // The program closes between two frames, as a quit or a kill leaves the store, and
      // starts again on it: a match in play must come back exactly as it stood.
      const DeckManager* driver = InstanceOf<DeckManager>();
      const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
      const bool inPlay = model != nullptr && model->InPlay();
      const match::MatchState before = inPlay ? model->state() : match::MatchState{};
      secondsBefore += MicrosToSeconds(engine.Now());
      HandHistory::Current().SetSink(nullptr);
      pilotOwner.reset();
      engineOwner.reset();
      if (options.makeStore) {
        // A data folder is closed with the program and opened again by the next start.
        store.reset();
        store = options.makeStore();
        if (!store) {
          AddSimViolation(summary, "restart: the data folder's store could not be opened again");
          store = std::make_unique<MemoryStore>();
        }
      }
      ++summary.restarts;
      engineOwner = start(summary.restarts);
      listen();
      GeneralGameSettings::gameDiff() = options.diff;
      engineOwner->LoadScene(kGameSceneName);
      pilotOwner = std::make_unique<Autopilot>(*engineOwner, options, summary, check,
                                               static_cast<std::uint64_t>(summary.restarts));
      const DeckManager* again = InstanceOf<DeckManager>();
      const match::MatchModel* resumed = again != nullptr ? again->model() : nullptr;
      if (inPlay) {
        if (resumed != nullptr && resumed->InPlay() && resumed->state() == before)
          ++summary.resumes;
        else
          AddSimViolation(summary, "restart " + std::to_string(summary.restarts) + ": match " +
                                       std::to_string(check.match()) +
                                       " did not come back as it stood");
      }
      lastActivity = engineOwner->Now();
      idle = false;
      endedMatch = -1;
      nextRestart = restartAfter();
      continue;
    }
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
      // And at the frame where the program closes, as stepping would.
      if (options.chaos) {
        const std::int64_t untilRestart =
            (nextRestart - engine.Now() + kFrameMicros - 1) / kFrameMicros;
        idleFrames = std::min(idleFrames, std::max<std::int64_t>(0, untilRestart - 1));
      }
      engine.SkipFrames(idleFrames, kFrameMicros);
      summary.frames += idleFrames;
    }
    engine.Tick(kFrameMicros);
    ++summary.frames;
    ++summary.framesStepped;
  }
  summary.virtualSeconds = secondsBefore + MicrosToSeconds(engineOwner->Now());
  HandHistory::Current().SetSink(nullptr);
  return summary;
}
