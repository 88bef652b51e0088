#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/widgets.h"
#include "tests/support/fake_services.h"

// The headless test world: a real engine with an in-memory store, a scripted (or seeded)
// random source, a fixed calendar and fake outside services, but no renderer. Tests build
// a scene from its registered builder, step the virtual clock in 60 fps frames, tap
// objects by path through the same hit test a player's taps go through, and read texts,
// colours, sprites and active flags back.
class TestWorld {
 public:
  struct Options {
    std::vector<int> draws;  // scripted random draws, used before the seeded fallback
    std::uint64_t seed = 1;  // the fallback source's seed
    int day = 15;            // the calendar's day of the month
    int year = 2026;
    bool registerGameScenes = true;  // the game's own scenes ("Game", ...)
    std::string storeProblem;        // as the desktop reports a store it could not reach
  };

  TestWorld();
  explicit TestWorld(Options options);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  Engine& engine() { return *engine_; }
  MemoryStore& store() { return *store_; }
  ScriptedRandom& random() { return *random_; }
  FixedCalendar& calendar() { return *calendar_; }
  Services& services();
  // The fakes behind services(), to set their switches and read their records.
  FakeServices& fakes() { return fakes_; }

  // Loads a scene by name (its builder runs, then every created hook, then every start).
  void Load(const std::string& scene);
  // Steps whole frames until at least `seconds` of virtual time have passed.
  void RunFor(double seconds);
  void RunFrames(int frames);
  double Seconds() const { return MicrosToSeconds(engine_->Now()); }

  // Taps the centre of the object at `path` (from the scene root) through the hit test
  // and runs the frame that delivers it. Returns false when no active object is there.
  bool Tap(std::string_view path);
  void TapAt(Vec2 point);

  // Readers. A missing object reads as empty, and the test's expectation then fails.
  GameObject* Find(std::string_view path) const;
  bool IsActive(std::string_view path) const;
  std::string TextOf(std::string_view path) const;
  std::string SpriteOf(std::string_view path) const;
  Color ColorOf(std::string_view path) const;
  Color TextColorOf(std::string_view path) const;
  bool IsInteractable(std::string_view path) const;

 private:
  MemoryStore* store_ = nullptr;
  ScriptedRandom* random_ = nullptr;
  FixedCalendar* calendar_ = nullptr;
  FakeServices fakes_;  // its `services` member is moved into the engine
  std::unique_ptr<Engine> engine_;
};
