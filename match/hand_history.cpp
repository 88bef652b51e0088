#include "match/hand_history.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/engine.h"
#include "engine/log.h"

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

namespace {

std::string RotatedName(const std::string& path) {
  const std::filesystem::path file(path);
  std::filesystem::path rotated = file.parent_path() / file.stem();
  rotated += ".1";
  rotated += file.extension();
  return rotated.string();
}

struct FileSinkState {
  std::string path;
  std::uintmax_t rotateBytes = 0;
  std::ofstream out;
  std::uintmax_t written = 0;
  bool failed = false;

  bool Open() {
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!out) {
      if (!failed)
        Log::Write("HandHistory: cannot write " + path + "; the history is not recorded");
      failed = true;
      return false;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    written = error ? 0 : size;
    return true;
  }

  void Append(const std::string& line) {
    if (!out.is_open() && !Open())
      return;
    if (written > 0 && written + line.size() + 1 > rotateBytes) {
      out.close();
      std::error_code error;
      std::filesystem::rename(path, RotatedName(path), error);
      if (error)
        Log::Write("HandHistory: cannot rotate " + path + ": " + error.message());
      if (!Open())
        return;
    }
    out << line << '\n';
    out.flush();
    written += line.size() + 1;
  }
};

}  // namespace

HandHistory::Sink HandHistory::AppendingFileSink(const std::string& path,
                                                 std::uintmax_t rotateBytes) {
  auto state = std::make_shared<FileSinkState>();
  state->path = path;
  state->rotateBytes = rotateBytes;
  return [state](const std::string& line) { state->Append(line); };
}
