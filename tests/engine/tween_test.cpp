/*
 * Runs tweens and sequences against a bare engine whose clock moves only when a test asks for
 * seconds or frames, then reads the box's transform or counts callbacks. The fixture gives a test
 * a fresh world and one box under the scene root, so no tween carries over from another test.
 * Checks taken in mid-flight use a tolerance, because time advances in whole frames, while checks
 * past the end expect the exact final value. The ease curves are tested on their own, without an
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "tests/support/bare_engine.h"

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Must stay declared before box: members are initialised in declaration order, and box's
  // initialiser reads world.engine.
  BareEngine world;
  GameObject* box = GameObject::Create("Box", world.engine.SceneRoot());
};

TEST_F(TweenTest, LinearMoveReachesHalfwayAtHalfTime) {
  Tween::LocalMove(box, {100, 0, 0}, 1.0).SetEase(Ease::Linear);
  world.Seconds(0.5);  // 30 frames: the tween's clock is the engine's
  // One frame moves the box 100/60, about 1.7 units, so the tolerance of 1 notices a tween that
  // runs a whole frame early or late.
  EXPECT_NEAR(box->localPosition().x, 50, 1.0);
  world.Seconds(0.6);
  EXPECT_FLOAT_EQ(box->localPosition().x, 100);
}

TEST_F(TweenTest, SecondStepStartsFromWhereTheFirstEnded) {
  // "Grow to 1.2, then shrink to 0": the second step starts from 1.2, not from 1.
  auto seq = Tween::NewSequence();
  seq.Append(Tween::Scale(box, 1.2f, 0.2).SetEase(Ease::Linear))
      .Append(Tween::Scale(box, 0.0f, 0.2).SetEase(Ease::Linear));
  world.Seconds(0.2);
  EXPECT_NEAR(box->localScale().x, 1.2f, 1e-3);
  world.Seconds(0.1);
  // Half of the second step is done: 1.2 * 0.5 = 0.6. A step that had captured its start value
  // when it was created would run from 1 and show 0.5.
  EXPECT_NEAR(box->localScale().x, 0.6f, 0.02);
  world.Seconds(0.2);
  EXPECT_FLOAT_EQ(box->localScale().x, 0.0f);
}

TEST_F(TweenTest, JoinRunsBesideTheLastAppendedStep) {
  auto* image = box->AddComponent<Image>();
  image->color.a = 0;
  auto seq = Tween::NewSequence();
  seq.Append(Tween::Scale(box, 2.0f, 0.4).SetEase(Ease::Linear))
      .Join(Tween::Fade(image, 1.0f, 0.4).SetEase(Ease::Linear));
  // Joined steps share a start time, so the length is the longer of the two, 0.4, and not their
  // sum of 0.8.
  EXPECT_NEAR(seq.DurationSeconds(), 0.4, 1e-9);
  world.Seconds(0.2);
  EXPECT_NEAR(box->localScale().x, 1.5f, 0.05);
  EXPECT_NEAR(image->color.a, 0.5f, 0.05);
}

TEST_F(TweenTest, SequenceEaseRemapsTimeWhileStepsKeepTheirOwn) {
  auto seq = Tween::NewSequence();
  seq.Append(Tween::LocalMove(box, {100, 0, 0}, 1.0).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
  world.Seconds(0.5);
  // The sequence's in-quad puts its time at a quarter when half the time has passed.
  EXPECT_NEAR(box->localPosition().x, 25, 1.5);
}

TEST_F(TweenTest, IntervalAndCallbacksFireOnceInOrder) {
  std::vector<int> order;
  auto seq = Tween::NewSequence();
  seq.AppendInterval(0.3).AppendCallback([&] { order.push_back(1); });
  seq.Append(Tween::Scale(box, 2.0f, 0.1)).AppendCallback([&] { order.push_back(2); });
  seq.OnComplete([&] { order.push_back(3); });
  // Stops short of the 0.3 s interval, so even the first callback must still be waiting.
  world.Seconds(0.25);
  EXPECT_TRUE(order.empty());
  world.Seconds(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, KilledTweenFiresNoCompletionFinishedOneFiresOnce) {
  int killedCalls = 0;
  int finishedCalls = 0;
  auto killed = Tween::Scale(box, 2.0f, 0.5).OnComplete([&] { ++killedCalls; });
  // A second target is needed because KillTarget picks tweens by object: it must report one kill
  // and leave this one running.
  GameObject* other = GameObject::Create("Other", world.engine.SceneRoot());
  Tween::Scale(other, 2.0f, 0.5).OnComplete([&] { ++finishedCalls; });
  world.Seconds(0.2);
  EXPECT_EQ(world.engine.Tweens().KillTarget(box), 1);
  world.Seconds(2);
  EXPECT_EQ(killedCalls, 0);
  EXPECT_EQ(finishedCalls, 1);
  EXPECT_FALSE(killed.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  int calls = 0;
  auto tween = Tween::Scale(box, 3.0f, 1.0).OnComplete([&] { ++calls; });
  // Leaves the tween barely started, so a scale of 3 can only come from the kill itself; no frame
  // runs between the kill and the checks.
  world.Frames(2);
  tween.Kill(/*complete=*/true);
  EXPECT_FLOAT_EQ(box->localScale().x, 3.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EndlessIncrementalLoopKeepsAddingTheStep) {
  // A spin of +1 degree every 0.05 s: after 1 s it has turned 20 degrees.
  Tween::Rotate(box, 1.0f, 0.05)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // 1.0 / 0.05 = 20 loops of one degree; a loop type that restarted from the first angle would
  // stay between 0 and 1.
  world.Seconds(1.0);
  EXPECT_NEAR(box->localRotation(), 20.0f, 0.5f);
  world.Seconds(1.0);
  EXPECT_NEAR(box->localRotation(), 40.0f, 0.5f);
}

TEST_F(TweenTest, TweenOfDestroyedObjectEndsQuietly) {
  int calls = 0;
  Tween::Scale(box, 2.0f, 0.5).OnComplete([&] { ++calls; });
  world.Frames(3);
  Destroy(box);
  // Runs past the tween's 0.5 s, so a completion that still fired would be counted.
  world.Seconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(world.engine.Tweens().Count(), 0);
}

TEST(Ease, CurvesMeetTheirEndsAndShapes) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutCubic,
                 Ease::OutBack, Ease::OutBounce}) {
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6);
  }
  // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
  // The first bounce touches the end value at t = 1/2.75, where 7.5625 * t^2 equals 1.
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-4);
}

}  // namespace
