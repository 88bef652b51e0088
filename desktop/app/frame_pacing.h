#pragma once

#include <SDL.h>

#include "engine/time.h"

namespace desktop {

// ---- the rule, on plain numbers (microseconds of a steady clock) ----

// What a display shows in a second when SDL does not know (or reports nonsense).
inline constexpr int kFallbackRefreshHz = 60;

// One frame of a display refreshing `refreshHz` times a second; the fallback's for 0, a
// negative rate or one no display has.
Micros RefreshPeriodMicros(int refreshHz);

struct PaceStep {
  Micros sleepUntil = 0;  // sleep until then; no sleep when it is not after `now`
  Micros released = 0;    // the frame's moment, from which the next one is measured
};

// After a frame whose present returned at `now`, the previous frame released at
// `lastReleased`: a present that really waited for the display comes back about a period
// after the last one (or later, for a slow frame) and is not delayed further; one that
// came back early (a renderer that claims vsync and does not wait, or none at all) sleeps
// to the frame's deadline, so no more frames are drawn than the display shows. A quarter
// period of slack keeps a real vsync's jitter from ever costing a frame; a deadline far
// behind (after an idle wait) starts afresh from now.
PaceStep PaceFrame(Micros lastReleased, Micros now, Micros period);

// ---- the window's pacer ----

// Holds the window's loop to the display's rate, whatever the renderer says of vsync.
// SPADES_FRAME_PACING=off in the environment turns it off (the loop then trusts the
// renderer's vsync flag, as it once did: the benchmarks' yardstick).
class FramePacer {
 public:
  FramePacer(SDL_Window* window, bool rendererClaimsVsync);

  bool enabled() const { return enabled_; }
  Micros period() const { return period_; }
  // Reads the display's rate again (the window may have moved to another display).
  void FollowDisplay();
  // After a frame of the loop (`presented`: one was drawn and presented): sleeps as long as
  // the pace asks. `loopStart` is when the loop's iteration began (the old rule's measure).
  void AfterFrame(bool presented, Micros loopStart);
  // Frames presented since the pacer was made.
  long presents() const { return presents_; }

  // The steady clock the pacer reads, in microseconds.
  static Micros Now();

 private:
  SDL_Window* window_;
  bool vsync_;
  bool enabled_ = true;
  Micros period_;
  Micros lastReleased_ = 0;
  long presents_ = 0;
};

}  // namespace desktop
