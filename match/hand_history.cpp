#include "match/hand_history.h"

#include <cmath>

#include "engine/engine.h"

JsonLine HandHistory::Event(std::string_view event) {
  JsonLine line;
  line.Field("event", event);
  const Engine* engine = Engine::CurrentOrNull();
  const double seconds = engine != nullptr ? engine->SceneSeconds() : 0.0;
  line.Millis("t", std::llround(seconds * 1000.0));
  return line;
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
  Write(Event("match")
            .Field("match", match_)
            .Field("mode", info.mode)
            .Field("diff", info.diff)
            .Field("length", info.length)
            .Field("target", info.target)
            .Field("nil", info.nil)
            .Field("flow", info.flow)
            .Field("mercy", info.mercy)
            .Field("start", info.start));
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
