#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/json_line.h"
#include "engine/run.h"
#include "match/match_events.h"

// The hand history writer: one JSON object per line for every event of every match the
// table plays. It lives in the run, so the match count runs across scene reloads; the
// desktop and the simulator give it a sink, and without one nothing is written.
class HandHistory {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static HandHistory& Current() { return Run::Current().Get<HandHistory>(); }

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Lines written from here on are held, not passed to the sink, until Release: the match
  // keeps them with its journal first, so a kill between the two leaves them to be found.
  void Hold() { holding_ = true; }
  // The held lines go to the sink (returned as well).
  std::vector<std::string> Release();
  const std::vector<std::string>& held() const { return held_; }
  // The local date and time a match is dealt at ("2027-01-03 14:05"), for the Hands list;
  // without one (the simulator, tests) the match line has no "played".
  using WallClock = std::function<std::string()>;
  void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }
  bool HasSink() const { return static_cast<bool>(sink_); }

  // A table scene started: the "table" line. The run's first one also starts the clock:
  // `t` counts from there, across later scene loads.
  void TableStarted();

  int match() const { return match_; }
  int round() const { return round_; }
  bool undecided() const { return undecided_; }

  // One event of the match model, written with the run's match number and clock. A new
  // match first writes off one still undecided as abandoned; a setting changed while no
  // match is undecided is not written (the next "match" line carries the settings).
  void Write(const match::MatchEvent& event);
  // A match left undecided by an earlier run goes on at `round`: the "resume" line, with the
  // number the match now has in this run, which its later events carry.
  void Resumed(std::string_view id, int round);

  // A line with "event" and "t" (seconds since the run's first table scene) already in it;
  // the caller adds the event's fields and passes it to Write.
  static JsonLine Event(std::string_view event);
  void Write(const JsonLine& line);

 private:
  Sink sink_;
  bool holding_ = false;
  std::vector<std::string> held_;
  WallClock wallClock_;
  bool started_ = false;
  std::int64_t originMicros_ = 0;
  std::int64_t lastMillis_ = 0;
  int match_ = 0;
  int round_ = 0;
  bool undecided_ = false;
};
