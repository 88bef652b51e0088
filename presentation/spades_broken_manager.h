#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// Plays the spades-broken announcement in the middle of the table (a spade pops in,
// cracks, and the caption lands with a burst of particles) and holds the bots' play while
// it runs: `animProtection` is set for the 1.6 s that a copy of the template lives.
// Card play starts it at the moment spades break, at most once a round.
class SpadesBrokenManager : public Behaviour {
 public:
  static constexpr double kPopDelay = 0.25;
  static constexpr double kPopStepSeconds = 0.2;
  static constexpr double kHoldSeconds = 1.2;
  static constexpr double kOutSeconds = 0.15;
  static constexpr double kCaptionDelay = 0.1;
  static constexpr double kCaptionFadeSeconds = 0.15;
  static constexpr double kCaptionShrinkSeconds = 0.2;
  static constexpr double kCaptionSettleSeconds = 0.1;
  // The caption lands from this scale: large enough to strike, small enough that even as it
  // fades in it lies over no card of the hand or the trick.
  static constexpr float kCaptionLandingScale = 1.4f;
  // and swells to this one as it fades out, for the same reason.
  static constexpr float kCaptionLeavingScale = 1.3f;
  static constexpr double kParticleDelay = 0.2;
  static constexpr double kCrackDelay = 0.3;
  static constexpr double kCrackFadeSeconds = 0.15;
  static constexpr double kCrackGrowSeconds = 0.1;
  static constexpr double kCrackSettleSeconds = 0.15;
  // The whole announcement, from the start to the destruction of its copy.
  static constexpr double kAnnouncementSeconds = kPopDelay + kHoldSeconds + kOutSeconds;

  Ref<GameObject> spadesBrokenTemplate;  // every announcement is a fresh copy of it
  Ref<GameObject> spadesAnimHolder;      // the copy's parent while it plays
  bool animProtection = false;

  void Awake() override;
  void OnDestroy() override;

  // Starts the announcement; the caller does not wait for it.
  void SpadesBrokenAnim();
  void SpadesTxtAnim(Ref<GameObject> chosen, Ref<GameObject> chosenParticle);
  void SpadesBreakingAnim(Ref<GameObject> chosenA, Ref<GameObject> chosenB);

  // Whether the bots must hold their play. An announcement of a match that has since been
  // replaced no longer holds them: its guard is put back on the spot.
  bool AnimProtectionHeld();
  // A new match: stops the announcement where it stands, destroys its copy and releases
  // the guard its last step would have released.
  void ResetAnimProtection();

  // The copy playing now, if any.
  GameObject* CurrentAnnouncement() const { return copy_.get(); }

 private:
  Routine SpadesBrokenAnimRoutine();
  Routine SpadesTxtAnimRoutine(Ref<GameObject> chosen, Ref<GameObject> chosenParticle);
  Routine SpadesBreakingAnimRoutine(Ref<GameObject> chosenA, Ref<GameObject> chosenB);

  Ref<GameObject> copy_;
  ScopeId protectionScope_ = 0;  // the match whose announcement holds the guard
};
