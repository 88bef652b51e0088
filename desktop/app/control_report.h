#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/app/input_mapper.h"
#include "engine/math.h"

class Engine;
class GameObject;

namespace desktop {

// Something a click would act on right now: an interactable button, or a card of the
// user's that may be thrown this turn.
struct TapTarget {
  std::string path;  // from the scene root, e.g. "BiddingPopup/Bid3"
  std::string kind;  // "button" or "card"
  Vec2 design;       // a point of it that no other tap target covers
};

// Every tap target whose tap would reach it (not covered by a dimming layer, a popup or a
// neighbouring card), in drawing order. Buttons that are not interactable are left out.
std::vector<TapTarget> FindTapTargets(const Engine& engine);

// The window point (SDL window coordinates, y down from the top left) of a design point.
Vec2 DesignToWindow(const PointerMapping& mapping, Vec2 design);

// The window's report for scripts (--control-file): JSON lines, flushed as written.
//   {"event":"firstFrame","frame":1,"monotonicUs":...}
//     once, right after the first frame is presented; monotonicUs is the steady clock
//     (CLOCK_MONOTONIC), so a parent can subtract the moment it started the process.
//   {"event":"idle","seq":N,"frame":F,"monotonicUs":...,"window":[W,H],"targets":[
//     {"path":"BiddingPopup/Bid3","kind":"button","x":X,"y":Y},...],"hand":[[L,T,R,B],...]}
//     each time the tap targets and their places have stayed the same for kSteadyFrames
//     frames and differ from the last report: the table has settled after a deal, a
//     popup's entrance, a turn coming to the user. x and y are window points. The last
//     entry may be of kind "focus": the control or card the keyboard focus is on (x and y
//     its centre), so a script playing by keys knows where the keys will act. "hand" lists
//     the window rectangle [left,top,right,bottom] of every card in the user's hand,
//     playable or not, so a script can tell whether the whole hand is on screen.
//   {"event":"quit","frame":F,"peakMemoryKiB":K}
//     as the window closes; K is the process's peak resident memory (omitted where the
//     system does not tell).
class ControlReport {
 public:
  explicit ControlReport(const std::string& path);
  ~ControlReport();
  ControlReport(const ControlReport&) = delete;
  ControlReport& operator=(const ControlReport&) = delete;

  // False (with error()) when the file cannot be written; the game then plays unreported.
  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }

  // Called after every presented frame, with what the keyboard focus is on (null: nothing).
  void AfterFrame(const Engine& engine, const PointerMapping& mapping,
                  const GameObject* focused = nullptr);

  // Called once as the window closes.
  void AtQuit(const Engine& engine);

  int reportsWritten() const { return seq_; }

  static constexpr int kSteadyFrames = 12;

 private:
  struct Placed {
    std::string path;
    std::string kind;
    int x = 0;
    int y = 0;
    bool operator==(const Placed&) const = default;
  };
  void WriteLine(const std::string& line);

  std::FILE* file_ = nullptr;
  std::string error_;
  bool firstWritten_ = false;
  // The report's picture of the window: the tap targets and the user's cards.
  struct Snapshot {
    std::vector<Placed> targets;
    std::vector<std::array<int, 4>> hand;
    bool operator==(const Snapshot&) const = default;
  };
  std::vector<std::array<int, 4>> HandBoxes(const PointerMapping& mapping) const;

  Snapshot candidate_;
  int steadyFrames_ = 0;
  bool reported_ = false;
  Snapshot lastReported_;
  int seq_ = 0;
};

// A JSON string literal of text (quotes, backslashes and control characters escaped).
std::string JsonString(const std::string& text);

// The steady clock in microseconds, the clock of monotonicUs.
std::int64_t MonotonicMicros();

// This process's peak resident memory in KiB (VmHWM), or -1 where it cannot be read.
long PeakMemoryKiB();

}  // namespace desktop
