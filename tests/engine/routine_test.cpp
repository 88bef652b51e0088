/*
 * Drives coroutine routines on a test engine that is stepped by hand, then compares what they
 * recorded with the expected order and frame numbers. A component's routines append to its own
 * lists, so a test starts them, advances the world by frames or seconds, and reads the lists back.
 * Further tests cover scopes, which end a group of routines and tweens together, and the names
 * under which waiting routines are listed. The last test jumps over frames in which nothing is
 * due. Expected frame numbers rest on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/bare_engine.h"

namespace {

// A component that records when its routines reach each step.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> events;
  // Written only after a wait has ended, so an empty list means the routine is still waiting.
  std::vector<std::uint64_t> frames;

  // The label is taken by value because a coroutine keeps its parameters in its own frame. A
  // reference to the caller's temporary would dangle once the first wait suspends.
  Routine WaitThenMark(double seconds, std::string label) {
    events.push_back(label + ":start");
    co_await Wait(seconds);
    events.push_back(label);
    frames.push_back(engine().Frame());
  }
  Routine Forever(std::string label) {
    for (;;) {
      co_await NextFrame();
      events.push_back(label);
    }
  }
  // Takes a pointer because the other routine's id is not known yet when this one starts. It is
  // read after the wait, so the variable must outlive the routine.
  Routine StopOther(RoutineId* other) {
    co_await Wait(0.1);
    events.push_back("stopper");
    StopRoutine(*other);
  }
  // Stopping does not unwind the running body: it goes on to its next co_await and is dropped
  // there, so the last label is not recorded.
  Routine StopSelfThenWait() {
    co_await Wait(0.1);
    StopAllRoutines();
    events.push_back("after-stop");
    co_await Wait(0.1);
    events.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Must stay declared before recorder, whose initialiser uses it; members are initialised in
  // declaration order.
  BareEngine world;
  Recorder* recorder = world.AddToScene<Recorder>("Recorder");
};

TEST_F(RoutineTest, StartRunsAtOnceToFirstWait) {
  recorder->StartRoutine(recorder->WaitThenMark(0.5, "a"));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"a:start"}));
}

// 0.5 s at 60 frames a second is 30 frames. After 29 the list still holds just the start label.
TEST_F(RoutineTest, HalfSecondWaitResumesOnFrameThirty) {
  recorder->StartRoutine(recorder->WaitThenMark(0.5, "a"));
  world.Frames(29);
  EXPECT_EQ(recorder->events.size(), 1u);
  world.Frames(1);
  ASSERT_EQ(recorder->frames.size(), 1u);
  EXPECT_EQ(recorder->frames[0], 30u);
}

// 0.2 s is 12 frames, counted from frame 7, so the wait ends on frame 19. Eleven more frames reach
// only 18.
TEST_F(RoutineTest, WaitStartedMidRunCountsFromItsStart) {
  world.Frames(7);
  recorder->StartRoutine(recorder->WaitThenMark(0.2, "a"));
  world.Frames(11);
  EXPECT_TRUE(recorder->frames.empty());
  world.Frames(1);
  ASSERT_EQ(recorder->frames.size(), 1u);
  EXPECT_EQ(recorder->frames[0], 7u + 12u);
}

TEST_F(RoutineTest, EqualDeadlinesResumeInStartOrder) {
  recorder->StartRoutine(recorder->WaitThenMark(0.3, "first"));
  recorder->StartRoutine(recorder->WaitThenMark(0.3, "second"));
  recorder->StartRoutine(recorder->WaitThenMark(0.3, "third"));
  world.Seconds(0.3);
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"first:start", "second:start", "third:start", "first",
                                      "second", "third"}));
}

// Both waits end on the same frame. The stopper was started first and so resumes first, which
// leaves the victim stopped although it was already due.
TEST_F(RoutineTest, StoppedByRoutineDueInSameFrameNeverResumes) {
  RoutineId victim = 0;
  recorder->StartRoutine(recorder->StopOther(&victim));
  // The stopper is already waiting here, so the id arrives before it is read.
  victim = recorder->StartRoutine(recorder->WaitThenMark(0.1, "victim"));
  world.Seconds(1);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"victim:start", "stopper"}));
}

TEST_F(RoutineTest, StopAllFromInsideARoutineEndsItAtItsNextWait) {
  recorder->StartRoutine(recorder->StopSelfThenWait());
  world.Seconds(1);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"after-stop"}));
  EXPECT_EQ(world.engine.Routines().Count(), 0);
}

// The routine waits before it records, so starting it adds nothing and three frames give exactly
// three entries.
TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  recorder->StartRoutine(recorder->Forever("tick"));
  world.Frames(3);
  EXPECT_EQ(recorder->events.size(), 3u);
}

// One second runs well past the 0.2 s wait, so a routine that had outlived its owner would have
// had its turn.
TEST_F(RoutineTest, DestroyedOwnerTakesItsRoutinesAlong) {
  recorder->StartRoutine(recorder->WaitThenMark(0.2, "a"));
  Destroy(recorder->gameObject());
  world.Seconds(1);
  EXPECT_EQ(world.engine.Routines().Count(), 0);
}

TEST_F(RoutineTest, EndedMatchScopeLeavesNothingRunningSceneLoopKeeps) {
  const ScopeId match = world.engine.BeginMatchScope();
  // Started without a scope from outside any routine, so it does not join the open match and
  // outlives it.
  recorder->StartRoutine(recorder->Forever("scene"));
  recorder->StartRoutine(recorder->WaitThenMark(0.5, "match"), match);
  GameObject* box = GameObject::Create("Box", world.engine.SceneRoot());
  {
    // The tween call takes no scope argument; it joins whichever scope is current, and this guard
    // makes that the match until the block closes.
    InScope inMatch(match);
    Tween::Scale(box, 2.0f, 1.0);
  }
  EXPECT_EQ(world.engine.Tweens().CountInScope(match), 1);
  // Opening a new match ends the previous one, along with its routines and tweens.
  world.engine.BeginMatchScope();
  EXPECT_EQ(world.engine.Routines().CountInScope(match), 0);
  EXPECT_EQ(world.engine.Tweens().CountInScope(match), 0);
  world.Seconds(1);
  // Counts the label pushed after the wait. The "match:start" entry is a different string and does
  // not disturb the zero.
  EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "match"), 0);
  EXPECT_GT(std::count(recorder->events.begin(), recorder->events.end(), "scene"), 50);
}

// Scope 0 stands for no open match. CurrentMatchScope opens a match only in that case, whereas
// BeginMatchScope ends the open one and returns a new id.
TEST(RoutineScope, CurrentMatchScopeOpensOneOnlyWhenNoneIsOpen) {
  BareEngine world;
  auto* recorder = world.AddToScene<Recorder>("Recorder");
  EXPECT_EQ(world.engine.MatchScope(), 0u);
  const ScopeId opened = world.engine.CurrentMatchScope();
  EXPECT_NE(opened, 0u);
  EXPECT_NE(opened, Engine::kSceneScope);
  recorder->StartRoutine(recorder->WaitThenMark(1.0, "a"), opened);
  // Asking again joins the open match instead of ending it.
  EXPECT_EQ(world.engine.CurrentMatchScope(), opened);
  EXPECT_EQ(world.engine.Routines().CountInScope(opened), 1);
  const ScopeId next = world.engine.BeginMatchScope();
  EXPECT_EQ(world.engine.CurrentMatchScope(), next);
  EXPECT_EQ(world.engine.Routines().CountInScope(opened), 0);
}

// Routines started from inside a match routine join the match scope.
class Nester : public Behaviour {
 public:
  // Kept so the test can ask about the inner routine after the match has ended.
  RoutineId inner = 0;
  Routine Inner() { co_await Wait(5); }
  Routine Outer() {
    inner = StartRoutine(Inner());
    co_await Wait(5);
  }
};

TEST(RoutineScope, RoutineStartedInsideMatchRoutineJoinsTheMatch) {
  BareEngine world;
  auto* nester = world.AddToScene<Nester>("Nester");
  const ScopeId match = world.engine.BeginMatchScope();
  nester->StartRoutine(nester->Outer(), match);
  // Already two without a frame passing: Outer runs at once to its first wait and starts Inner on
  // the way, with no scope named.
  EXPECT_EQ(world.engine.Routines().CountInScope(match), 2);
  world.engine.EndScope(match);
  EXPECT_FALSE(world.engine.Routines().IsRunning(nester->inner));
}

// The size check comes first because the subtraction is unsigned and would wrap for a tail longer
// than the text. With "a.cpp:7" and ".cpp:7" the sizes are 7 and 6, so the comparison starts at
// index 1.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(RoutineNames, AWaitingRoutineIsNamedByTheLineThatStartedIt) {
  BareEngine world;
  auto* recorder = world.AddToScene<Recorder>("Recorder");
  // The start call must stay on the very next line, since its line number becomes the routine's
  // name. The same holds for scopedLine below.
  const int ambientLine = __LINE__ + 1;
  recorder->StartRoutine(recorder->WaitThenMark(1.0, "ambient"));
  const int scopedLine = __LINE__ + 1;
  recorder->StartRoutine(recorder->WaitThenMark(1.0, "scoped"), Engine::kSceneScope);
  const std::vector<std::string> names = world.engine.Routines().WaitingNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(EndsWith(names[0], "tests/engine/routine_test.cpp:" + std::to_string(ambientLine)))
      << names[0];
  EXPECT_TRUE(EndsWith(names[1], "tests/engine/routine_test.cpp:" + std::to_string(scopedLine)))
      << names[1];
  // Shown from the source folder down, not as the absolute path of one checkout.
  EXPECT_NE(names[0].front(), '/') << names[0];
}

// A stopped routine leaves the list at once, a finished one after its last resume, and a scoped
// one when its scope ends. "poll" was started outside the match, so it remains to the end.
TEST(RoutineNames, OnlyRoutinesStillWaitingAreListedInStartOrder) {
  BareEngine world;
  auto* recorder = world.AddToScene<Recorder>("Recorder");
  const ScopeId match = world.engine.BeginMatchScope();
  recorder->StartRoutine(recorder->WaitThenMark(0.1, "soon"), match, "soon");
  const RoutineId stopped = recorder->StartRoutine(recorder->Forever("f"), match, "stopped");
  recorder->StartRoutine(recorder->WaitThenMark(5.0, "late"), match, "late");
  recorder->StartRoutine(recorder->Forever("poll"), "poll");
  recorder->StopRoutine(stopped);
  EXPECT_EQ(world.engine.Routines().WaitingNames(),
            (std::vector<std::string>{"soon", "late", "poll"}));
  world.Seconds(1);  // "soon" is done
  EXPECT_EQ(world.engine.Routines().WaitingNames(), (std::vector<std::string>{"late", "poll"}));
  world.engine.EndScope(match);
  EXPECT_EQ(world.engine.Routines().WaitingNames(), (std::vector<std::string>{"poll"}));
}

// A routine asking while it runs does not count itself as waiting.
class SelfReporter : public Behaviour {
 public:
  std::vector<std::string> seen;
  // Waits one frame first, so the list is taken during a resume by the engine and not inside the
  // StartRoutine call.
  Routine Report() {
    co_await NextFrame();
    seen = engine().Routines().WaitingNames();
  }
};

TEST(RoutineNames, TheRunningRoutineIsNotWaiting) {
  BareEngine world;
  auto* reporter = world.AddToScene<SelfReporter>("Reporter");
  auto* recorder = world.AddToScene<Recorder>("Recorder");
  recorder->StartRoutine(recorder->Forever("other"), "other");
  reporter->StartRoutine(reporter->Report(), "reporter");
  world.Frames(2);
  EXPECT_EQ(reporter->seen, (std::vector<std::string>{"other"}));
}

TEST(FrameSkip, SkippableFramesStopBeforeTheDueFrame) {
  BareEngine world;
  auto* recorder = world.AddToScene<Recorder>("Recorder");
  world.Frames(1);  // its start hook runs; a frame with hooks pending is never skipped
  recorder->StartRoutine(recorder->WaitThenMark(1.0, "a"));
  const auto skip = world.engine.SkippableFrames(kFrameMicros);
  // Started on frame 1, 1 s at 60 fps is due on frame 61; the 59 frames between can be jumped.
  EXPECT_EQ(skip, 59);
  // Moves the clock from frame 1 to frame 60 without resuming the waiting routine, so the next
  // ordinary frame is 61, the one it is due on.
  world.engine.SkipFrames(skip, kFrameMicros);
  EXPECT_TRUE(recorder->frames.empty());
  world.Frames(1);
  ASSERT_EQ(recorder->frames.size(), 1u);
  EXPECT_EQ(recorder->frames[0], 61u);
}

}  // namespace
