#include "match/hand_history.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "match/history_lines.h"

void HandHistory::TableStarted() {
  if (!started_) {
    const Engine* engine = Engine::CurrentOrNull();
    started_ = true;
    originMicros_ = engine != nullptr ? engine->Now() : 0;
  }
  // The table's deals start a new cycle of steered patterns here.
  Write(Event("table"));
}

JsonLine HandHistory::Event(std::string_view event) {
  JsonLine line;
  line.Field("event", event);
  const Engine* engine = Engine::CurrentOrNull();
  std::int64_t millis = 0;
  if (engine != nullptr) {
    HandHistory& history = Current();
    // Engine time is in microseconds: 1234567 since the origin becomes 1235 milliseconds.
    const std::int64_t since = engine->Now() - (history.started_ ? history.originMicros_ : 0);
    // Never back in time, whatever the clock did.
    millis = std::max<std::int64_t>(history.lastMillis_,
                                    std::llround(static_cast<double>(since) / 1000.0));
    history.lastMillis_ = millis;
  }
  line.Millis("t", millis);
  return line;
}

void HandHistory::Write(const JsonLine& line) {
  if (holding_)
    held_.push_back(line.str());
  else if (sink_)
    sink_(line.str());
}

std::vector<std::string> HandHistory::Release() {
  holding_ = false;
  std::vector<std::string> lines = std::move(held_);
  held_.clear();
  if (sink_) {
    for (const std::string& line : lines)
      sink_(line);
  }
  return lines;
}

void HandHistory::Resumed(std::string_view id, int round) {
  if (undecided_)
    Write(Event("abandon").Field("match", match_));
  ++match_;
  round_ = round;
  undecided_ = true;
  JsonLine line = Event("resume");
  line.Field("match", match_).Field("id", id);
  Write(line);
}

void HandHistory::Write(const match::MatchEvent& event) {
  if (std::holds_alternative<match::MatchStarted>(event)) {
    if (undecided_)
      Write(Event("abandon").Field("match", match_));
    ++match_;
    round_ = 0;
    undecided_ = true;
  } else if (const auto* dealt = std::get_if<match::Dealt>(&event)) {
    round_ = dealt->round;
  } else if (std::holds_alternative<match::ConfigChanged>(event) ||
             std::holds_alternative<match::Abandoned>(event)) {
    if (!undecided_)
      return;
  }
  const std::string_view name = match::HistoryEventName(event);
  if (name.empty())
    return;
  JsonLine line = Event(name);
  match::AddHistoryFields(line, event, match_);
  if (std::holds_alternative<match::MatchStarted>(event) && wallClock_) {
    if (const std::string played = wallClock_(); !played.empty())
      line.Field("played", played);
  }
  Write(line);
  if (const auto* scored = std::get_if<match::RoundScored>(&event); scored && !scored->end.empty())
    undecided_ = false;
  if (std::holds_alternative<match::Abandoned>(event))
    undecided_ = false;
}
