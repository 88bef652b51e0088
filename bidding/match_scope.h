#pragma once

#include "engine/engine.h"

// The bidding, the Nil markers, the dots and the scoreboard animate for the match in play:
// their routines and tweens join the match's cancellation scope, so a new match ends them
// all at once. A tap handler runs outside any routine, so it names the scope explicitly.
namespace bidding {

// The scope of the match in play, opening one when none is open yet (a table that has
// not dealt, a test scene).
inline ScopeId CurrentMatchScope(Engine& engine) {
  const ScopeId scope = engine.MatchScope();
  return scope != 0 ? scope : engine.BeginMatchScope();
}

}  // namespace bidding
