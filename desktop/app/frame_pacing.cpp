#include "desktop/app/frame_pacing.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace desktop {
namespace {

// Rates outside this range are taken for a display that did not say.
constexpr int kLowestRefreshHz = 20;
constexpr int kHighestRefreshHz = 500;

}  // namespace

Micros RefreshPeriodMicros(int refreshHz) {
  const int hz = refreshHz >= kLowestRefreshHz && refreshHz <= kHighestRefreshHz
                     ? refreshHz
                     : kFallbackRefreshHz;
  return (1000000 + hz / 2) / hz;
}

PaceStep PaceFrame(Micros lastReleased, Micros now, Micros period) {
  const Micros deadline = lastReleased + period;
  if (period <= 0 || now >= deadline - period / 4)
    return {now, now};
  return {deadline, deadline};
}

FramePacer::FramePacer(SDL_Window* window, bool rendererClaimsVsync)
    : window_(window), vsync_(rendererClaimsVsync), period_(RefreshPeriodMicros(0)) {
  if (const char* pacing = std::getenv("SPADES_FRAME_PACING");
      pacing != nullptr && std::strcmp(pacing, "off") == 0) {
    enabled_ = false;
  }
  FollowDisplay();
}

Micros FramePacer::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FramePacer::FollowDisplay() {
  SDL_DisplayMode mode{};
  const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : -1;
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  period_ = RefreshPeriodMicros(known ? mode.refresh_rate : 0);
}

void FramePacer::AfterFrame(bool presented, Micros loopStart) {
  if (presented)
    ++presents_;
  const Micros now = Now();
  if (!enabled_) {
    // The old rule: a presented frame is trusted to have waited when the renderer says so.
    if (presented && vsync_)
      return;
    if (const Micros spent = now - loopStart; spent < kFrameMicros)
      SDL_Delay(static_cast<Uint32>((kFrameMicros - spent) / 1000));
    return;
  }
  const PaceStep step = PaceFrame(lastReleased_, now, period_);
  if (step.sleepUntil > now)
    std::this_thread::sleep_for(std::chrono::microseconds(step.sleepUntil - now));
  lastReleased_ = step.released;
}

}  // namespace desktop
