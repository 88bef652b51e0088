#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// Sits on the spades-broken announcement template and names its four parts: the whole
// spade, the broken spade, the caption and the particle burst. Each announcement is a
// fresh copy of the template, so the copy binds its parts again by their object names.
class SpadesBrokenController : public Copyable<SpadesBrokenController, Behaviour> {
 public:
  static constexpr const char* kSpadesAName = "spadesA";
  static constexpr const char* kSpadesBName = "spadesB";
  static constexpr const char* kSpadesTxtName = "spadesTxt";
  static constexpr const char* kSpadesParticleName = "spadesParticle";

  Ref<GameObject> spadesA;         // the whole spade (image)
  Ref<GameObject> spadesB;         // the broken spade (image)
  Ref<GameObject> spadesTxt;       // the caption (image)
  Ref<GameObject> spadesParticle;  // a particle burst

  // Points the four parts at the children of this object with their names. False, and
  // logged, when one is missing.
  bool BindParts();
};
