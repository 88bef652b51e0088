/*
 * Ties a component's routines to its lifetime by passing the component as owner to the current
 * engine's scheduler.
 */
#include "engine/behaviour.h"

#include "engine/engine.h"

Behaviour::~Behaviour() {
  // Engine::Current would end the program here if no engine is left.
  if (Engine* current = Engine::CurrentOrNull())
    current->Routines().StopOwner(this);
}

Engine& Behaviour::engine() const {
  return Engine::Current();
}

RoutineId Behaviour::StartRoutine(Routine routine, RoutineName name) {
  return StartRoutine(std::move(routine), engine().AmbientScope(), name);
}

RoutineId Behaviour::StartRoutine(Routine routine, ScopeId scope, RoutineName name) {
  // A component that is no longer alive starts nothing and returns 0.
  if (!IsAlive())
    return 0;
  return engine().Routines().Start(std::move(routine), this, scope, name);
}

void Behaviour::StopRoutine(RoutineId id) {
  engine().Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
  engine().Routines().StopOwner(this);
}
