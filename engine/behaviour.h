#pragma once

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/run.h"

class Engine;

// Base of the game's components. The engine calls Awake ("when created") for every
// component of a new scene before it calls any Start ("when its scene starts"); a
// component on an inactive object gets both once its object first becomes active.
// Routines started here belong to this component and die with it.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  // A copy (Instantiate) is a fresh component: it has not been created or started.
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnDestroy() {}

  // Runs the routine at once up to its first wait. It belongs to `scope`, or by default
  // to the scope of the routine that is running now (the scene when none runs). Reports
  // call it by `name`: by default the line that started it.
  RoutineId StartRoutine(Routine routine, RoutineName name = std::source_location::current());
  RoutineId StartRoutine(Routine routine, ScopeId scope,
                         RoutineName name = std::source_location::current());
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  Engine& engine() const;

 private:
  friend class Engine;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyHookRan_ = false;
};

// The `Instance` convention: a manager publishes itself when created and clears the
// reference when destroyed, only if it still points at itself. The reference lives in
// the run, so it is class-level yet never leaks from one test or simulator run to the next.
template <class T>
struct InstanceSlot {
  Ref<T> instance;
};

template <class T>
T* InstanceOf() {
  return Run::Current().Get<InstanceSlot<T>>().instance.get();
}

template <class T>
void PublishInstance(T* self) {
  Run::Current().Get<InstanceSlot<T>>().instance = self;
}

template <class T>
void ClearInstance(T* self) {
  auto& slot = Run::Current().Get<InstanceSlot<T>>();
  if (slot.instance.get() == self)
    slot.instance = Ref<T>();
}
