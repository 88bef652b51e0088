#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "engine/time.h"

class Behaviour;
using RoutineId = std::uint64_t;
using ScopeId = std::uint64_t;

// A timed sequence written as a coroutine: `co_await Wait(0.5)` and `co_await NextFrame()`
// hand control back to the frame loop, which resumes the routine on its virtual clock.
// A routine does nothing until it is started (Behaviour::StartRoutine); from then on the
// scheduler owns it. Keep state in parameters, not in lambda captures: a capturing
// lambda coroutine called as a temporary loses its closure while the frame still runs.
class Routine {
 public:
  struct promise_type {
    RoutineId id = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame over (to the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_ = nullptr;
};

// Suspends the routine until the first frame at or after now + seconds.
struct WaitAwaiter {
  Micros duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};
// Suspends the routine until the next frame.
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) {
  return WaitAwaiter{SecondsToMicros(seconds)};
}
inline NextFrameAwaiter NextFrame() {
  return {};
}

// What a report calls a routine (a stall lists the routines that wait): a name given where
// it is started, else the place it was started from, "match/deck_manager.cpp:131". A given
// name must be a constant (a literal), as only its address is kept.
class RoutineName {
 public:
  // Implicit, so a `std::source_location::current()` default argument names the caller.
  RoutineName(std::source_location where) : where_(where) {}
  consteval RoutineName(const char* given) : given_(given) {}

  std::string Text() const;

 private:
  const char* given_ = nullptr;
  std::source_location where_;
};

// Resumes routines from the frame loop. Routines due in the same frame resume in the
// order they were started; a routine stopped earlier in the frame (even by another
// routine due in that frame) never resumes.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Takes the routine and runs it at once up to its first wait. Returns 0 when the
  // routine finished without waiting.
  RoutineId Start(Routine routine, Behaviour* owner, ScopeId scope,
                  RoutineName name = std::source_location::current());
  void Stop(RoutineId id);
  void StopOwner(const Behaviour* owner);
  void StopScope(ScopeId scope);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  int CountInScope(ScopeId scope) const;
  // The names of the routines that wait to be resumed (not stopped, not running now), in
  // the order they were started: what a stalled table is still waiting on.
  std::vector<std::string> WaitingNames() const;

  // The clock that waits started from now on count from.
  void SetClock(Micros now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }
  // Resumes every routine due at `now` (frame number `frame`).
  void Resume(Micros now, std::uint64_t frame);
  // The earliest time a waiting routine is due, or -1 when none waits on the clock.
  // A routine waiting for the next frame makes it `now`.
  Micros NextDue() const;

  // The scope of the routine that is running now, or 0 when none runs.
  ScopeId RunningScope() const;

  // Called by the awaiters.
  void SuspendUntil(RoutineId id, Micros due);
  void SuspendForFrame(RoutineId id);

  static Scheduler& Current();

 private:
  struct Entry {
    Routine::Handle handle;
    const Behaviour* owner = nullptr;
    ScopeId scope = 0;
    RoutineName name;
    Micros due = 0;
    std::uint64_t registeredFrame = 0;
    bool stopped = false;
  };
  void RunStep(RoutineId id);
  void Destroy(std::map<RoutineId, Entry>::iterator it);

  std::map<RoutineId, Entry> entries_;  // keyed by id, which grows in start order
  RoutineId nextId_ = 1;
  RoutineId running_ = 0;
  std::vector<RoutineId> runningStack_;
  Micros now_ = 0;
  std::uint64_t frame_ = 0;
};
