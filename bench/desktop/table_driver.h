#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/app/control_report.h"
#include "desktop/app/desktop_app.h"

class Engine;

namespace desktop {
class OffscreenTarget;
class SceneRenderer;
}  // namespace desktop

namespace bench {

// What the table is doing in a frame, as its hand history tells: from a deal until the
// first bid is declared (the cards fly out, fan and flip), and from a resolved trick until
// the next card is played or the round is added up (the four cards gather and fly to the
// winner's box).
enum class Phase { kOther, kDealIn, kTrickCollection };

// The table as the window runs it (a fresh first start, the same renderer and paint budget)
// but on SDL's software renderer into an offscreen target and on the 60 fps virtual clock,
// with a scripted user who clicks as soon as the table settles: the first-match layout,
// a bid of 3 (or the lowest on offer), a permitted card each turn, and the round-end
// popup's control. Rounds follow one another for as long as frames are asked for.
class TableDriver {
 public:
  // `stored`: settings the fresh store holds before the first start ("Game Type" = "solo",
  // "House Bags" = "1"); a value of digits only is stored as a number.
  TableDriver(std::uint64_t seed, int width, int height,
              const std::vector<std::pair<std::string, std::string>>& stored = {});
  ~TableDriver();
  TableDriver(const TableDriver&) = delete;
  TableDriver& operator=(const TableDriver&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // One frame: the update (Engine::Tick) and the draw, flushed to the target's pixels.
  // Returns the CPU time it took, in microseconds. The scripted user then looks at the
  // table, outside the measured part.
  double Frame();
  // The phase of the frame just run.
  Phase phase() const { return framePhase_; }
  // Round-end popups clicked away, and tricks resolved so far.
  int roundsFinished() const { return roundsFinished_; }
  int tricks() const { return tricks_; }

  // Called with what can be tapped just before the scripted user taps (the table has
  // settled), e.g. to save a picture of it.
  std::function<void(const std::vector<desktop::TapTarget>&)> beforeTap;
  // Saves the last drawn frame as a PNG.
  bool SavePng(const std::string& path) const;
  // Draws the table as it stands, without a tick (a popup opened by hand, for a picture).
  void Redraw();
  std::uint64_t frames() const { return frames_; }
  // Ticks without drawing (for drawing the engine elsewhere, as the pixel test does).
  void SetDrawing(bool on) { drawing_ = on; }
  Engine& engine() { return *engine_; }

 private:
  void OnHistory(const std::string& line);
  void Look();
  void Tap(const desktop::TapTarget& target);
  std::vector<desktop::TapTarget> targets_;

  bool ok_ = false;
  std::string error_;
  bool sdlStarted_ = false;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<desktop::OffscreenTarget> target_;
  std::unique_ptr<desktop::SceneRenderer> renderer_;
  desktop::PopupArtAhead popupsAhead_;

  Phase phase_ = Phase::kOther;
  Phase framePhase_ = Phase::kOther;
  std::uint64_t frames_ = 0;
  int roundsFinished_ = 0;
  int tricks_ = 0;

  struct Seen {
    std::string path;
    int x = 0;
    int y = 0;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> candidate_;
  int steadyFrames_ = 0;
  std::vector<Seen> actedOn_;
  std::uint64_t actedAtFrame_ = 0;
  bool bidPicked_ = false;
  bool drawing_ = true;
};

}  // namespace bench
