#include "match/hand_history.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

void HandHistory::TableStarted() {
  if (started_)
    return;
  const Engine* engine = Engine::CurrentOrNull();
  started_ = true;
  originMicros_ = engine != nullptr ? engine->Now() : 0;
}

JsonLine HandHistory::Event(std::string_view event) {
  JsonLine line;
  line.Field("event", event);
  const Engine* engine = Engine::CurrentOrNull();
  std::int64_t millis = 0;
  if (engine != nullptr) {
    HandHistory& history = Current();
    const std::int64_t since = engine->Now() - (history.started_ ? history.originMicros_ : 0);
    // Never back in time, whatever the clock did.
    millis = std::max<std::int64_t>(history.lastMillis_,
                                    std::llround(static_cast<double>(since) / 1000.0));
    history.lastMillis_ = millis;
  }
  line.Millis("t", millis);
  return line;
}

void HandHistory::LengthChanged(int length, int target, int nil) {
  if (!undecided_)
    return;
  Write(Event("config")
            .Field("match", match_)
            .Field("length", length)
            .Field("target", target)
            .Field("nil", nil));
}

void HandHistory::MercyChanged(int mercy) {
  if (!undecided_)
    return;
  Write(Event("config").Field("match", match_).Field("mercy", mercy));
}

void HandHistory::Write(const JsonLine& line) {
  if (sink_)
    sink_(line.str());
}

void HandHistory::Match(const MatchInfo& info) {
  if (undecided_)
    Write(Event("abandon").Field("match", match_));
  ++match_;
  round_ = 0;
  undecided_ = true;
  JsonLine line = Event("match");
  line.Field("match", match_)
      .Field("mode", info.mode)
      .Field("diff", info.diff)
      .Field("length", info.length)
      .Field("target", info.target)
      .Field("nil", info.nil)
      .Field("flow", info.flow)
      .Field("mercy", info.mercy)
      .Field("start", info.start);
  if (info.names.size() == 4)
    line.Field("names", info.names);
  if (const std::string played = wallClock_ ? wallClock_() : std::string(); !played.empty())
    line.Field("played", played);
  Write(line);
}

void HandHistory::Deal(int pattern, const std::array<std::vector<std::string>, 4>& hands) {
  ++round_;
  const std::vector<std::vector<std::string>> seats(hands.begin(), hands.end());
  Write(Event("deal")
            .Field("match", match_)
            .Field("round", round_)
            .Field("pattern", pattern)
            .Field("hands", seats));
}
