/*
 * Runs coroutines on a virtual clock. Start() takes over a routine's frame and runs its first
 * step; an awaiter then records a due time through the id in the promise, and Resume() runs the
 * routines whose time has come. RunStep() is the one place a frame is resumed, and it keeps the
 * stack of running ids that lets Stop() tell a waiting frame, destroyed at once, from an executing
 * one, which is only marked.
 */
#include "engine/routine.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"

// The frame held so far is destroyed first; without the self-check that would be the very frame
// being moved.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_)
      handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_)
    handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle handle) const {
  Scheduler::Current().SuspendUntil(handle.promise().id, Engine::Current().Paced(duration));
}

void NextFrameAwaiter::await_suspend(Routine::Handle handle) const {
  Scheduler::Current().SuspendForFrame(handle.promise().id);
}

namespace {

// The folder the sources were compiled from, found from this file's own path, so names
// read "match/deck_manager.cpp:131" whichever checkout built them.
std::string_view SourceRoot() {
  // If this file was compiled as "/src/engine/routine.cpp", the root is "/src/" and
  // "/src/match/a.cpp" reads as "match/a.cpp". When the path doesn't end this way the root is
  // empty and names keep their full path.
  constexpr std::string_view kThisFile = "engine/routine.cpp";
  const std::string_view here = std::source_location::current().file_name();
  if (here.size() < kThisFile.size() || here.substr(here.size() - kThisFile.size()) != kThisFile)
    return {};
  return here.substr(0, here.size() - kThisFile.size());
}

}  // namespace

std::string RoutineName::Text() const {
  if (given_ != nullptr)
    return given_;
  std::string_view file = where_.file_name();
  if (const std::string_view root = SourceRoot(); !root.empty() && file.starts_with(root))
    file.remove_prefix(root.size());
  return std::string(file) + ":" + std::to_string(where_.line());
}

Scheduler& Scheduler::Current() {
  return Engine::Current().Routines();
}

// Coroutine handles don't free their frames, so the waiting ones must be destroyed here.
Scheduler::~Scheduler() {
  StopAll();
}

RoutineId Scheduler::Start(Routine routine, Behaviour* owner, ScopeId scope, RoutineName name) {
  // Empties the parameter, so its destructor can't destroy the frame the entry now owns.
  Routine::Handle handle = routine.Release();
  if (!handle)
    return 0;
  const RoutineId id = nextId_++;
  // Must be set before the first step, as the awaiters find the entry by this id.
  handle.promise().id = id;
  entries_.emplace(
      id, Entry{.handle = handle, .owner = owner, .scope = scope, .name = name, .due = -1});
  RunStep(id);
  // The entry is already gone if the routine finished, or was stopped, during its first step.
  return entries_.count(id) != 0 ? id : 0;
}

void Scheduler::RunStep(RoutineId id) {
  auto it = entries_.find(id);
  if (it == entries_.end())
    return;
  // Steps nest when a routine starts another: if 1 starts 2, the stack holds 0 and 1 while
  // running_ is 2, so both count as executing.
  runningStack_.push_back(running_);
  running_ = id;
  // -1 means no wait is registered; the awaiter sets a new time if the routine suspends again.
  it->second.due = -1;
  it->second.handle.resume();
  running_ = runningStack_.back();
  runningStack_.pop_back();
  // The entry may have been stopped while it ran; the frame is only destroyed now that
  // it is suspended again.
  it = entries_.find(id);
  if (it == entries_.end())
    return;
  if (it->second.stopped || it->second.handle.done())
    Destroy(it);
}

void Scheduler::Destroy(std::map<RoutineId, Entry>::iterator it) {
  // The handle is copied and the entry erased before the frame goes, so a Stop() on this id from a
  // local's destructor finds nothing and can't destroy it twice.
  Routine::Handle handle = it->second.handle;
  entries_.erase(it);
  // Destroying the frame runs the destructors of its locals, which may stop routines.
  handle.destroy();
}

bool Scheduler::IsRunning(RoutineId id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && !it->second.stopped;
}

void Scheduler::Stop(RoutineId id) {
  auto it = entries_.find(id);
  if (it == entries_.end())
    return;
  const bool executing = id == running_ || std::find(runningStack_.begin(), runningStack_.end(),
                                                     id) != runningStack_.end();
  // An executing frame must not be destroyed. The routine carries on to its next suspension or its
  // end, where RunStep() removes it.
  if (executing) {
    it->second.stopped = true;
    return;
  }
  Destroy(it);
}

void Scheduler::StopOwner(const Behaviour* owner) {
  // Ids are gathered first because Stop() erases entries, and a destroyed frame may stop others on
  // the list; Stop() ignores ids that are gone.
  std::vector<RoutineId> ids;
  for (const auto& [id, entry] : entries_) {
    if (entry.owner == owner)
      ids.push_back(id);
  }
  for (RoutineId id : ids)
    Stop(id);
}

void Scheduler::StopScope(ScopeId scope) {
  std::vector<RoutineId> ids;
  for (const auto& [id, entry] : entries_) {
    if (entry.scope == scope)
      ids.push_back(id);
  }
  for (RoutineId id : ids)
    Stop(id);
}

void Scheduler::StopAll() {
  std::vector<RoutineId> ids;
  for (const auto& [id, entry] : entries_)
    ids.push_back(id);
  for (RoutineId id : ids)
    Stop(id);
}

int Scheduler::CountInScope(ScopeId scope) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [scope](const auto& e) {
    // A stopped routine still executing is left out here, though Count() includes it.
    return e.second.scope == scope && !e.second.stopped;
  }));
}

std::vector<std::string> Scheduler::WaitingNames() const {
  std::vector<std::string> names;
  for (const auto& [id, entry] : entries_) {
    const bool executing = id == running_ || std::find(runningStack_.begin(), runningStack_.end(),
                                                       id) != runningStack_.end();
    if (!entry.stopped && !executing)
      names.push_back(entry.name.Text());
  }
  return names;
}

void Scheduler::SuspendUntil(RoutineId id, Micros duration) {
  auto it = entries_.find(id);
  if (it == entries_.end())
    return;
  // With now_ at 2000000, a duration of 500000 is due at 2500000; a negative one counts as 0.
  it->second.due = now_ + std::max<Micros>(0, duration);
  it->second.registeredFrame = frame_;
}

void Scheduler::SuspendForFrame(RoutineId id) {
  SuspendUntil(id, 0);
}

void Scheduler::Resume(Micros now, std::uint64_t frame) {
  now_ = now;
  frame_ = frame;
  std::vector<RoutineId> due;
  for (const auto& [id, entry] : entries_) {
    // The frame check makes even a zero wait last until a later frame, so a routine can't resume
    // twice in one frame.
    if (!entry.stopped && entry.due >= 0 && entry.due <= now && entry.registeredFrame < frame) {
      due.push_back(id);
    }
  }
  // Ids grow in start order, so `due` is already in start order.
  for (RoutineId id : due) {
    // Looked up again, as a routine resumed earlier in this loop may have stopped this one.
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.stopped)
      continue;
    if (it->second.due < 0 || it->second.due > now || it->second.registeredFrame >= frame) {
      continue;
    }
    RunStep(id);
  }
}

Micros Scheduler::NextDue() const {
  Micros best = -1;
  for (const auto& [id, entry] : entries_) {
    // A routine in the middle of its step has due -1 and is skipped.
    if (entry.stopped || entry.due < 0)
      continue;
    if (best < 0 || entry.due < best)
      best = entry.due;
  }
  return best;
}

ScopeId Scheduler::RunningScope() const {
  if (running_ == 0)
    return 0;
  // With nested steps this is the innermost routine's scope.
  auto it = entries_.find(running_);
  return it == entries_.end() ? 0 : it->second.scope;
}
