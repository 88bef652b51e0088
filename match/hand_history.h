#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/json_line.h"
#include "engine/run.h"

// The hand history writer: one JSON object per line for every event of every match the
// table plays. It lives in the run, so the match count runs across scene reloads; the
// desktop and the simulator give it a sink, and without one nothing is written.
class HandHistory {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static HandHistory& Current() { return Run::Current().Get<HandHistory>(); }

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // The local date and time a match is dealt at ("2027-01-03 14:05"), for the Hands list;
  // without one (the simulator, tests) the match line has no "played".
  using WallClock = std::function<std::string()>;
  void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }
  bool HasSink() const { return static_cast<bool>(sink_); }

  struct MatchInfo {
    std::string mode;  // "team" or "solo"
    std::string diff;  // "relax" or "competative"
    int length = 0;
    int target = 0;
    int nil = 0;
    std::string flow;  // "clock" or "anticlock"
    int mercy = 0;
    int start = 0;  // the seat that bids first in round 1
    // The names the table shows at the four seats, seat order; none: not written.
    std::vector<std::string> names;
  };

  // A new match is dealt. A match still undecided is first written off as abandoned.
  void Match(const MatchInfo& info);
  // The cards of a round, seat order, each hand in the order its seat received it.
  void Deal(int pattern, const std::array<std::vector<std::string>, 4>& hands);
  // A setting the scoring reads changed while a match is undecided: the length (with the
  // target and Nil value it gives the match in play) or the stored mercy rule. Nothing is
  // written between matches, where the next "match" line carries the settings.
  void LengthChanged(int length, int target, int nil);
  void MercyChanged(int mercy);
  // The run's first table scene started: `t` counts from here, across later scene loads.
  void TableStarted();
  // The current match has ended with a result: a new one no longer abandons it.
  void MatchDecided() { undecided_ = false; }

  int match() const { return match_; }
  int round() const { return round_; }
  bool undecided() const { return undecided_; }

  // A line with "event" and "t" (seconds since the run's first table scene) already in it;
  // the caller adds the event's fields and passes it to Write.
  static JsonLine Event(std::string_view event);
  void Write(const JsonLine& line);

 private:
  Sink sink_;
  WallClock wallClock_;
  bool started_ = false;
  std::int64_t originMicros_ = 0;
  std::int64_t lastMillis_ = 0;
  int match_ = 0;
  int round_ = 0;
  bool undecided_ = false;
};
