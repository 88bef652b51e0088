#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "desktop/app/input_mapper.h"
#include "engine/math.h"
#include "engine/peak_memory.h"
#include "engine/time.h"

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
//     each time the table has settled after a deal, a popup's entrance, a turn coming to
//     the user, and its tap targets differ from the last report: nothing on screen has
//     changed for kSettleMicros of game time (or, where something moves on for ever, the
//     tap targets and their places have held that long). Scripts wait for a new seq; the
//     report costs the game nothing between settles. x and y are window points. The last
//     entry may be of kind "focus": the control or card the keyboard focus is on (x and y
//     its centre), so a script playing by keys knows where the keys will act. "hand" lists
//     the window rectangle [left,top,right,bottom] of every card in the user's hand,
//     playable or not, so a script can tell whether the whole hand is on screen.
//   {"event":"quit","frame":F,"presents":P,"peakMemoryKiB":K}
//     as the window closes; P is the frames the window presented (omitted where not
//     told), K the process's peak resident memory (omitted where the system does not tell).
class ControlReport {
 public:
  explicit ControlReport(const std::string& path);
  ~ControlReport();
  ControlReport(const ControlReport&) = delete;
  ControlReport& operator=(const ControlReport&) = delete;

  // False (with error()) when the file cannot be written; the game then plays unreported.
  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }

  // Called after every frame the loop runs, with what the keyboard focus is on (null:
  // nothing) and the frame's Engine::DrawnState() (worked out here when not given).
  void AfterFrame(const Engine& engine, const PointerMapping& mapping,
                  const GameObject* focused = nullptr,
                  std::optional<std::uint64_t> drawnState = std::nullopt);
  // The game time by which the report wants to see a frame again (the table may have
  // settled by then), or -1 when it waits for nothing: a loop asleep wakes by then.
  Micros NextLookDue() const;

  // Called once as the window closes, with the frames presented (negative: not told).
  void AtQuit(const Engine& engine, long presents = -1);

  int reportsWritten() const { return seq_; }
  // How often the tap targets were worked out (each time costs a walk of the scene).
  int looks() const { return looks_; }

  // Nothing changed on screen for this long: the table has settled.
  static constexpr Micros kSettleMicros = 200000;
  // While something moves, the tap targets are worked out this often (a popup whose
  // sparks never stop still settles once its controls hold still).
  static constexpr Micros kMovingLookMicros = 100000;

 private:
  struct Placed {
    std::string path;
    std::string kind;
    int x = 0;
    int y = 0;
    bool operator==(const Placed&) const = default;
  };
  void WriteLine(const std::string& line);
  // Works out the tap targets; writes them when they have held (`settled`: the whole
  // screen has) and differ from the last report.
  void Look(const Engine& engine, const PointerMapping& mapping, const GameObject* focused,
            bool settled);

  std::FILE* file_ = nullptr;
  std::string error_;
  bool firstWritten_ = false;
  // What was on screen, and since when (game time).
  bool screenSeen_ = false;
  std::uint64_t screen_ = 0;
  Micros screenSince_ = 0;
  bool lookedAtScreen_ = false;
  Micros lastLook_ = 0;
  int looks_ = 0;
  // The report's picture of the window: the tap targets and the user's cards.
  struct Snapshot {
    std::vector<Placed> targets;
    std::vector<std::array<int, 4>> hand;
    bool operator==(const Snapshot&) const = default;
  };
  std::vector<std::array<int, 4>> HandBoxes(const PointerMapping& mapping) const;

  Snapshot candidate_;
  Micros candidateSince_ = 0;
  bool reported_ = false;
  Snapshot lastReported_;
  int seq_ = 0;
};

// A JSON string literal of text (quotes, backslashes and control characters escaped).
std::string JsonString(const std::string& text);

// The steady clock in microseconds, the clock of monotonicUs.
std::int64_t MonotonicMicros();

// This process's peak resident memory in KiB, or -1 (engine/peak_memory.h).
using ::PeakMemoryKiB;

}  // namespace desktop
