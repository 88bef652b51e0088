// What a player gets from the game's window, beside the same binary with its frame pacing
// turned off (SPADES_FRAME_PACING=off: it then trusts the renderer's vsync flag, as it once
// did) in the same run: the frames per second and the share of a core that one round played
// in real time takes in a real window (an X server of the benchmark's own), at 540 x 960 and
// 1920 x 1080, and the share the window takes while nothing moves with a control file open.
// The round is played by clicks (xdotool) on what the window's control report says is on
// screen; the control file itself costs the game nothing.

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

#include "bench/desktop/process_cpu.h"
#include "tests/desktop/playthrough/child_process.h"
#include "tests/desktop/playthrough/control_lines.h"

namespace {

namespace fs = std::filesystem;
using playthrough::ChildProcess;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto kRoundDeadline = seconds(150);

using playthrough::Report;
using playthrough::Target;

// The last idle report of the control file, and the frames presented and the peak memory
// that its quit line tells (once the game has closed).
struct ControlFile {
  std::optional<Report> last;
  std::optional<long> presents;
  std::optional<long> peakKiB;
};

ControlFile ReadControlFile(const fs::path& path) {
  ControlFile file;
  std::vector<Report> reports = playthrough::ReadReports(path);
  if (!reports.empty())
    file.last = std::move(reports.back());
  for (const std::string& line : playthrough::ReadLines(path)) {
    std::size_t from = 0;
    if (line.find("\"event\":\"quit\"") == std::string::npos)
      continue;
    if (const auto presents = playthrough::Field(line, "\"presents\":", ',', from))
      file.presents = std::stol(*presents);
    from = 0;
    if (const auto kib = playthrough::Field(line, "\"peakMemoryKiB\":", '}', from))
      file.peakKiB = std::stol(*kib);
  }
  return file;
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
  double peakMiB = 0;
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
  const double x0 = bench::ProcessCpuSeconds(x.pid());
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
      gameCpu = bench::ProcessCpuSeconds(pid);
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
  const double x1 = bench::ProcessCpuSeconds(x.pid());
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
  figures.peakMiB = end.peakKiB ? static_cast<double>(*end.peakKiB) / 1024 : 0;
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
  // The game's peak memory over the round in the window, as the player gets it.
  state.counters["peak_MiB"] = paced.peakMiB;
  state.counters["unpaced_peak_MiB"] = baseline.peakMiB;
}
BENCHMARK_CAPTURE(BM_RoundInWindow, 540x960, 540, 960)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RoundInWindow, 1920x1080, 1920, 1080)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The window once its first-start popup has settled, with a control file open (BM_IdleCpu
// has it without): the share of a core over five seconds.
void BM_IdleWindowWithControlFile(benchmark::State& state) {
  XServer& x = XServer::Get();
  if (!x.ok()) {
    state.SkipWithError(x.why().c_str());
    return;
  }
  const fs::path dir = x.scratch() / "idle";
  fs::create_directories(dir);
  double share = -1;
  for (auto _ : state) {
    ChildProcess game;
    if (!game.Start({SPADES_GAME, "--size", "540x960", "--data-dir", (dir / "data").string(),
                     "--seed", "1", "--control-file", (dir / "controls.jsonl").string()},
                    GameEnv(x, true), (dir / "game.log").string())) {
      state.SkipWithError("the game did not start");
      return;
    }
    std::this_thread::sleep_for(seconds(3));
    const double cpu0 = bench::ProcessCpuSeconds(game.pid());
    const auto wall0 = Clock::now();
    std::this_thread::sleep_for(seconds(5));
    const double cpu1 = bench::ProcessCpuSeconds(game.pid());
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    game.Stop(seconds(5));
    if (cpu0 < 0 || cpu1 < 0) {
      state.SkipWithError("the game's CPU clock could not be read");
      return;
    }
    share = 100 * (cpu1 - cpu0) / wall;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_pct"] = share;
  state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_IdleWindowWithControlFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
