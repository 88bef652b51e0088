/*
 * Checks how the engine's pace factor scales waits and tweens, using a behaviour that records when
 * its wait ended. The factor counts when the wait starts, so the order of SetPace and StartRoutine
 * decides the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/tween.h"
#include "tests/support/bare_engine.h"

namespace {

class Marker : public Behaviour {
 public:
  // -1 means the wait has not ended yet.
  Micros resumedAt = -1;
  Routine WaitOnce(double seconds) {
    co_await Wait(seconds);
    resumedAt = engine().Now();
  }
};

TEST(EnginePace, HalfPaceHalvesWaitsAndTweensStartedAfterIt) {
  BareEngine world;
  auto* marker = world.AddToScene<Marker>("Marker");
  world.engine.SetPace(0.5);
  const Micros start = world.engine.Now();
  marker->StartRoutine(marker->WaitOnce(1.0));
  GameObject* moved = GameObject::Create("Moved", world.engine.SceneRoot());
  bool tweenDone = false;
  Tween::Move(moved, {100, 0, 0}, 1.0).OnComplete([&] { tweenDone = true; });

  // At half pace one second lasts 0.5 s, which the thirtieth frame is the first to reach.
  world.Frames(29);
  EXPECT_EQ(marker->resumedAt, -1);
  EXPECT_FALSE(tweenDone);
  world.Frames(1);
  EXPECT_GE(marker->resumedAt - start, SecondsToMicros(0.5));
  EXPECT_LT(marker->resumedAt - start, SecondsToMicros(0.5) + kFrameMicros);
  EXPECT_TRUE(tweenDone);
  EXPECT_FLOAT_EQ(moved->position().x, 100);
}

TEST(EnginePace, AWaitKeepsThePaceItStartedAt) {
  BareEngine world;
  auto* marker = world.AddToScene<Marker>("Marker");
  marker->StartRoutine(marker->WaitOnce(1.0));
  world.engine.SetPace(0.5);
  // 0.6 s would be enough at half pace, but this wait began at full pace and ends after 1.0 s,
  // within the 1.05 s run in total.
  world.Seconds(0.6);
  EXPECT_EQ(marker->resumedAt, -1);
  world.Seconds(0.45);
  EXPECT_NE(marker->resumedAt, -1);
}

TEST(EnginePace, AFactorOutsideZeroToOneIsReadAsOne) {
  BareEngine world;
  for (double bad : {0.0, -0.5, 1.5, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    // Starting from 0.5 shows that a bad factor resets the pace and is not merely ignored.
    world.engine.SetPace(0.5);
    world.engine.SetPace(bad);
    EXPECT_EQ(world.engine.Pace(), 1.0) << bad;
  }
}

}  // namespace
