#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The celebration of a won match on the round-end popup: two light bursts that spin for the
// rest of the scene, three bursts of confetti one after the other, and the win title's
// decorations bouncing in. The round-end popup starts it; reached through
// InstanceOf<EndGameManager>().
//
// The confetti and the title belong to the match in play: a new match stops them and
// DestroyCelebrationCopies removes the confetti copies still on the table. The spins belong
// to the scene.
class EndGameManager : public Behaviour {
 public:
  // Scene references.
  Ref<GameObject> burstA;
  Ref<GameObject> burstB;
  Ref<GameObject> firework;  // the confetti template
  Ref<GameObject> pos1;
  Ref<GameObject> pos2;
  Ref<GameObject> pos3;
  Ref<GameObject> goldSpades;
  Ref<GameObject> oliveCrown;
  Ref<GameObject> trumpetLeft;
  Ref<GameObject> trumpetRight;
  bool burstStarted = false;

  static constexpr float kBurstAStepDegrees = 1;
  static constexpr double kBurstAStepSeconds = 0.05;
  static constexpr float kBurstBStepDegrees = -1;
  static constexpr double kBurstBStepSeconds = 0.07;
  static constexpr double kFireworkStep = 0.25;
  static constexpr double kFireworkLinger = 1.0;
  static constexpr double kTitleFirstWait = 0.6;
  static constexpr double kTitleStepWait = 0.3;
  static constexpr float kBounceOvershoot = 1.2f;
  static constexpr double kBounceStepSeconds = 0.2;

  void Awake() override;
  void OnDestroy() override;

  // The bursts' endless spins, started once in the life of the table scene.
  void BurstAnim();
  // Three confetti copies at pos1, pos2 and pos3, 0.25 s apart, gone 1 s after the last.
  void FireWorksAnim();
  // The decorations of the win title bounce in one after the other.
  void WinTitleAnim();
  // 1.2 and then 1, 0.2 s each.
  void BounceAnims(GameObject* chosen);

  // A new match: destroys the confetti copies of the old one and shows the decorations at
  // rest.
  void DestroyCelebrationCopies();

  // The confetti copies on the table now.
  int FireworkCopies() const;

 private:
  Routine FireWorksRoutine();
  Routine WinTitleRoutine();

  std::vector<Ref<GameObject>> copies_;
  RoutineId fireworksRoutine_ = 0;
  RoutineId titleRoutine_ = 0;
};
