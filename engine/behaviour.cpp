#include "engine/behaviour.h"

#include "engine/engine.h"

Behaviour::~Behaviour() {
  if (Engine* current = Engine::CurrentOrNull())
    current->Routines().StopOwner(this);
}

Engine& Behaviour::engine() const {
  return Engine::Current();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  return StartRoutine(std::move(routine), engine().AmbientScope());
}

RoutineId Behaviour::StartRoutine(Routine routine, ScopeId scope) {
  if (!IsAlive())
    return 0;
  return engine().Routines().Start(std::move(routine), this, scope);
}

void Behaviour::StopRoutine(RoutineId id) {
  engine().Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
  engine().Routines().StopOwner(this);
}
