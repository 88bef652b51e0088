/*
 * Finds the announcement's four parts by name from its own object and reports whether all were
 * there.
 */
#include "presentation/spades_broken_controller.h"

#include <string>

#include "engine/log.h"

bool SpadesBrokenController::BindParts() {
  GameObject* self = gameObject();
  if (self == nullptr)
    return false;
  bool complete = true;
  const auto bind = [&](Ref<GameObject>& part, const char* name) {
    part = self->Find(name);
    if (!part) {
      Log::Write(std::string("SpadesBrokenController: the announcement has no part \"") + name +
                 "\"");
      complete = false;
    }
  };
  // A missing part does not stop the search, so one call logs every name not found.
  bind(spadesA, kSpadesAName);
  bind(spadesB, kSpadesBName);
  bind(spadesTxt, kSpadesTxtName);
  bind(spadesParticle, kSpadesParticleName);
  return complete;
}
