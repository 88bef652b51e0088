#if SPADES_HAVE_DESKTOP

#include "desktop/app/frame_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/app/renderer_choice.h"

namespace {

using desktop::PaceFrame;
using desktop::RefreshPeriodMicros;

TEST(FramePacing, ThePeriodIsTheDisplaysOrSixtyAFrameWhereItIsNotKnown) {
  const struct {
    int hz;
    Micros period;
  } cases[] = {
      {60, 16667}, {144, 6944}, {50, 20000}, {0, 16667}, {-1, 16667}, {1, 16667}, {100000, 16667},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RefreshPeriodMicros(c.hz), c.period) << c.hz << " Hz";
}

TEST(FramePacing, APresentThatCameBackEarlySleepsToTheFramesDeadline) {
  constexpr Micros kPeriod = 16667;
  // Released at 1,000,000; the present came back 2 ms later (it did not wait).
  const desktop::PaceStep step = PaceFrame(1000000, 1002000, kPeriod);
  EXPECT_EQ(step.sleepUntil, 1016667);
  EXPECT_EQ(step.released, 1016667);
  // Frame after frame the deadlines stay a period apart, whatever each frame cost.
  Micros released = step.released;
  for (const Micros cost : {500, 3000, 9000, 1}) {
    const desktop::PaceStep next = PaceFrame(released, released + cost, kPeriod);
    EXPECT_EQ(next.sleepUntil, released + kPeriod) << cost;
    released = next.released;
  }
}

TEST(FramePacing, APresentThatReallyWaitedOrASlowFrameIsNotDelayed) {
  constexpr Micros kPeriod = 16667;
  const struct {
    Micros now;
    const char* what;
  } cases[] = {
      {1016667, "came back on the vsync"},
      {1016000, "a real vsync's jitter, a little before the deadline"},
      {1013000, "within a quarter period of the deadline"},
      {1030000, "a slow frame, past the deadline"},
      {5000000, "the first frame after an idle wait"},
  };
  for (const auto& c : cases) {
    const desktop::PaceStep step = PaceFrame(1000000, c.now, kPeriod);
    EXPECT_EQ(step.sleepUntil, c.now) << c.what;
    // The next frame is measured from when this one really went out.
    EXPECT_EQ(step.released, c.now) << c.what;
  }
}

TEST(FramePacing, ANeverWaitingPresentDrawsNoMoreFramesThanTheDisplayShows) {
  // A renderer whose present returns at once, and a loop whose frames cost 300 us: one
  // simulated second of frames.
  constexpr Micros kPeriod = 16667;
  Micros clock = 0;
  Micros released = -kPeriod;
  int frames = 0;
  while (clock < 1000000) {
    clock += 300;
    const desktop::PaceStep step = PaceFrame(released, clock, kPeriod);
    clock = std::max(clock, step.sleepUntil);
    released = step.released;
    ++frames;
  }
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
}

TEST(RendererChoice, TheSoftwareRendererAskedForByNameGetsAWindowWithoutGl) {
  EXPECT_TRUE(desktop::UseSoftwareRenderer("software"));
  EXPECT_TRUE(desktop::UseSoftwareRenderer("Software"));
  EXPECT_FALSE(desktop::UseSoftwareRenderer("opengl"));
  EXPECT_FALSE(desktop::UseSoftwareRenderer("opengles2"));
  // Not asked for: the machine decides.
  EXPECT_EQ(desktop::UseSoftwareRenderer(nullptr), desktop::OnlySoftwareGl());
  EXPECT_EQ(desktop::UseSoftwareRenderer(""), desktop::OnlySoftwareGl());
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
