// What a player gets from the game's window, beside the same binary with its frame pacing
// turned off (SPADES_FRAME_PACING=off: it then trusts the renderer's vsync flag, as it once
// did) in the same run: the frames per second and the share of a core that one round played
// in real time takes in a real window (an X server of the benchmark's own), at 540 x 960 and
// 1920 x 1080, and the share the window takes while nothing moves. The round is played by
// clicks (xdotool) on what the window's control report says is on screen; the control file
// itself costs the game nothing.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/playthrough/child_process.h"

namespace {

namespace fs = std::filesystem;
using playthrough::ChildProcess;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto kRoundDeadline = seconds(150);

struct Target {
  std::string path;
  std::string kind;
  int x = 0;
  int y = 0;
};

struct Report {
  int seq = 0;
  std::vector<Target> targets;
  const Target* Find(const std::string& path) const {
    for (const Target& t : targets) {
      if (t.path == path)
        return &t;
    }
    return nullptr;
  }
  const Target* FirstCard() const {
    for (const Target& t : targets) {
      if (t.kind == "card")
        return &t;
    }
    return nullptr;
  }
};

std::optional<std::string> Field(const std::string& line, const std::string& key, char end,
                                 std::size_t& from) {
  const std::size_t at = line.find(key, from);
  if (at == std::string::npos)
    return std::nullopt;
  const std::size_t begin = at + key.size();
  const std::size_t stop = line.find(end, begin);
  if (stop == std::string::npos)
    return std::nullopt;
  from = stop;
  return line.substr(begin, stop - begin);
}

// The last whole idle report of the control file, and the quit line's figures.
struct ControlFile {
  std::optional<Report> last;
  std::optional<long> presents;
};

ControlFile ReadControlFile(const fs::path& path) {
  ControlFile file;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.back() != '}')
      continue;  // still being written
    std::size_t from = 0;
    if (const auto presents = Field(line, "\"presents\":", ',', from)) {
      file.presents = std::stol(*presents);
      continue;
    }
    from = 0;
    const auto seq = Field(line, "\"event\":\"idle\",\"seq\":", ',', from);
    if (!seq)
      continue;
    Report report;
    report.seq = std::stoi(*seq);
    while (auto targetPath = Field(line, "{\"path\":\"", '"', from)) {
      const auto kind = Field(line, "\"kind\":\"", '"', from);
      const auto x = Field(line, "\"x\":", ',', from);
      const auto y = Field(line, "\"y\":", '}', from);
      if (!kind || !x || !y)
        break;
      report.targets.push_back(Target{*targetPath, *kind, std::stoi(*x), std::stoi(*y)});
    }
    file.last = std::move(report);
  }
  return file;
}

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos)
    return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i) {
    if (i >= 12)
      ticks += std::stod(field);
  }
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  in >> one;
  return one;
}

// An X server of the benchmark's own, big enough for a 1920 x 1080 window.
class XServer {
 public:
  static XServer& Get() {
    static XServer server;
    return server;
  }
  bool ok() const { return !display_.empty() && !xdotool_.empty(); }
  const std::string& why() const { return why_; }
  const std::string& display() const { return display_; }
  const std::string& xdotool() const { return xdotool_; }
  pid_t pid() const { return process_.pid(); }
  fs::path scratch() const { return scratch_; }

 private:
  XServer() {
    const std::string xvfb = playthrough::FindOnPath("Xvfb");
    xdotool_ = playthrough::FindOnPath("xdotool");
    if (xvfb.empty() || xdotool_.empty()) {
      why_ = "Xvfb and xdotool are needed (make deps installs them)";
      xdotool_.clear();
      return;
    }
    char pattern[] = "/tmp/spades-window-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
      why_ = "no scratch folder";
      return;
    }
    scratch_ = pattern;
    int fds[2];
    if (::pipe(fds) != 0) {
      why_ = "no pipe";
      return;
    }
    const bool started = process_.Start({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         "1920x1200x24", "-nolisten", "tcp", "-noreset"},
                                        playthrough::EnvironmentWith({}), "");
    ::close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + seconds(20);
    while (started && Clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
          break;
        number += c;
      }
    }
    ::close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + number;
  }
  ~XServer() {
    process_.Stop(seconds(5));
    std::error_code ec;
    if (!scratch_.empty())
      fs::remove_all(scratch_, ec);
  }

  ChildProcess process_;
  std::string display_;
  std::string xdotool_;
  std::string why_;
  fs::path scratch_;
};

std::vector<std::string> GameEnv(const XServer& x, bool paced) {
  return playthrough::EnvironmentWith({{"DISPLAY", x.display()},
                                       {"SDL_VIDEODRIVER", "x11"},
                                       {"SDL_AUDIODRIVER", "dummy"},
                                       {"SPADES_FRAME_PACING", paced ? "" : "off"}});
}

struct RoundFigures {
  std::string error;
  double wallSeconds = 0;
  double gameCpuPercent = 0;
  double xCpuPercent = 0;
  double fps = 0;
};

// One fresh start played to the end of its first round: the layout popup, the bids (three,
// or the lowest on offer), the first card offered at each turn; the game is closed as the
// round's end shows.
RoundFigures PlayRound(int width, int height, bool paced, int run) {
  RoundFigures figures;
  XServer& x = XServer::Get();
  const fs::path dir = x.scratch() / ("round-" + std::to_string(run));
  fs::create_directories(dir);
  const fs::path controls = dir / "controls.jsonl";
  ChildProcess game;
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const double x0 = CpuSeconds(x.pid());
  const auto started = Clock::now();
  if (!game.Start({SPADES_GAME, "--size", size, "--data-dir", (dir / "data").string(), "--seed",
                   "7", "--control-file", controls.string()},
                  GameEnv(x, paced), (dir / "game.log").string())) {
    figures.error = "the game did not start";
    return figures;
  }
  const pid_t pid = game.pid();
  std::string window;
  const auto xenv = playthrough::EnvironmentWith({{"DISPLAY", x.display()}});
  playthrough::RunToEnd(
      {x.xdotool(), "search", "--sync", "--onlyvisible", "--name", "^Spade Table$"}, xenv, window,
      dir, seconds(30));
  window = window.substr(0, window.find('\n'));
  if (window.empty()) {
    figures.error = "the window never showed";
    return figures;
  }
  const auto click = [&](const Target& t) {
    std::string out;
    playthrough::RunToEnd({x.xdotool(), "mousemove", "--window", window, std::to_string(t.x),
                           std::to_string(t.y), "click", "1"},
                          xenv, out, dir);
  };
  int actedSeq = 0;
  auto actedAt = Clock::now();
  bool bidPicked = false;
  double gameCpu = 0;
  const auto deadline = Clock::now() + kRoundDeadline;
  while (true) {
    if (Clock::now() > deadline || !game.Running()) {
      figures.error = "the round was not played to its end";
      return figures;
    }
    const ControlFile file = ReadControlFile(controls);
    if (!file.last || (file.last->seq == actedSeq && Clock::now() - actedAt < seconds(5))) {
      std::this_thread::sleep_for(milliseconds(40));
      continue;
    }
    const Report& now = *file.last;
    actedSeq = now.seq;
    actedAt = Clock::now();
    const Target* target = nullptr;
    if (now.Find("Table/endTurnPopup/finalButton") != nullptr) {
      gameCpu = CpuSeconds(pid);
      break;
    }
    if (const Target* one = now.Find("alignmentPopup/lineContent/alignmentOne")) {
      target = one;
    } else if (const Target* low = now.Find("alignmentPopup/sortingContent/sortingLow")) {
      target = low;
    } else if (const Target* confirm = now.Find("BiddingPopup/Confirm");
               confirm != nullptr && bidPicked) {
      target = confirm;
      bidPicked = false;
    } else if (now.Find("BiddingPopup/Bid1") != nullptr || now.Find("BiddingPopup/Bid3")) {
      for (int bid : {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        if (const Target* button = now.Find("BiddingPopup/Bid" + std::to_string(bid))) {
          target = button;
          bidPicked = true;
          break;
        }
      }
    } else if (const Target* card = now.FirstCard()) {
      target = card;
    }
    if (target != nullptr)
      click(*target);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  const double x1 = CpuSeconds(x.pid());
  game.Stop(seconds(5));
  const ControlFile end = ReadControlFile(controls);
  if (!end.presents) {
    figures.error = "the game did not say how many frames it presented";
    return figures;
  }
  figures.wallSeconds = wall;
  figures.gameCpuPercent = 100 * gameCpu / wall;
  figures.xCpuPercent = 100 * (x1 - x0) / wall;
  // Presents up to the quit, which came within a few milliseconds of the round's end.
  figures.fps = static_cast<double>(*end.presents) / wall;
  return figures;
}

void BM_RoundInWindow(benchmark::State& state, int width, int height) {
  XServer& x = XServer::Get();
  if (!x.ok()) {
    state.SkipWithError(x.why().c_str());
    return;
  }
  static int runs = 0;
  RoundFigures paced;
  RoundFigures baseline;
  const double load = LoadAverage();
  for (auto _ : state) {
    paced = PlayRound(width, height, true, ++runs);
    baseline = PlayRound(width, height, false, ++runs);
    if (!paced.error.empty() || !baseline.error.empty()) {
      state.SkipWithError((paced.error.empty() ? baseline.error : paced.error).c_str());
      return;
    }
    state.SetIterationTime(paced.wallSeconds);
  }
  state.counters["cpu_pct"] = paced.gameCpuPercent;
  state.counters["fps"] = paced.fps;
  state.counters["x_cpu_pct"] = paced.xCpuPercent;
  state.counters["unpaced_cpu_pct"] = baseline.gameCpuPercent;
  state.counters["unpaced_fps"] = baseline.fps;
  state.counters["unpaced_x_cpu_pct"] = baseline.xCpuPercent;
  state.counters["cpu_ratio"] =
      baseline.gameCpuPercent > 0 ? paced.gameCpuPercent / baseline.gameCpuPercent : 0;
  state.counters["round_s"] = paced.wallSeconds;
  state.counters["load1"] = load;
}
BENCHMARK_CAPTURE(BM_RoundInWindow, 540x960, 540, 960)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RoundInWindow, 1920x1080, 1920, 1080)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The window once its first-start popup has settled, with and without a control file:
// the share of a core over five seconds.
double IdleShare(bool withReport, int run) {
  XServer& x = XServer::Get();
  const fs::path dir = x.scratch() / ("idle-" + std::to_string(run));
  fs::create_directories(dir);
  std::vector<std::string> argv = {
      SPADES_GAME, "--size", "540x960", "--data-dir", (dir / "data").string(), "--seed", "1"};
  if (withReport) {
    argv.push_back("--control-file");
    argv.push_back((dir / "controls.jsonl").string());
  }
  ChildProcess game;
  if (!game.Start(argv, GameEnv(x, true), (dir / "game.log").string()))
    return -1;
  std::this_thread::sleep_for(seconds(3));
  const double cpu0 = CpuSeconds(game.pid());
  const auto wall0 = Clock::now();
  std::this_thread::sleep_for(seconds(5));
  const double cpu1 = CpuSeconds(game.pid());
  const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
  game.Stop(seconds(5));
  return cpu0 < 0 || cpu1 < 0 ? -1 : 100 * (cpu1 - cpu0) / wall;
}

void BM_IdleWindow(benchmark::State& state) {
  XServer& x = XServer::Get();
  if (!x.ok()) {
    state.SkipWithError(x.why().c_str());
    return;
  }
  static int runs = 0;
  double plain = 0;
  double reported = 0;
  for (auto _ : state) {
    plain = IdleShare(false, ++runs);
    reported = IdleShare(true, ++runs);
    if (plain < 0 || reported < 0) {
      state.SkipWithError("the game's CPU clock could not be read");
      return;
    }
    state.SetIterationTime(10);
  }
  state.counters["cpu_pct"] = plain;
  state.counters["with_control_file_cpu_pct"] = reported;
  state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_IdleWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
