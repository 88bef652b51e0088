// The desktop game's figures, each beside the same figure for a bare SDL program:
// - the CPU time of one frame (update and draw, software renderer, 540 x 960) in the
//   table's busiest moments, median and 99th percentile;
// - the time from process start to the first drawn frame, in a real window;
// - the peak memory (resident set) of a process;
// - the CPU the game's window takes while nothing on it moves.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/desktop/process_cpu.h"
#include "bench/desktop/table_driver.h"
#include "desktop/app/control_report.h"
#include "desktop/app/offscreen_target.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty())
    return 0;
  std::sort(samples.begin(), samples.end());
  const double rank = p / 100 * static_cast<double>(samples.size() - 1);
  const auto lo = static_cast<std::size_t>(rank);
  const std::size_t hi = std::min(lo + 1, samples.size() - 1);
  return samples[lo] + (samples[hi] - samples[lo]) * (rank - static_cast<double>(lo));
}

// Median, 99th percentile and slowest in milliseconds, beside the benchmark's mean.
void ReportSpread(benchmark::State& state, const std::vector<double>& micros) {
  state.counters["median_ms"] = Percentile(micros, 50) / 1000;
  state.counters["p99_ms"] = Percentile(micros, 99) / 1000;
  state.counters["max_ms"] = Percentile(micros, 100) / 1000;
}

double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// ---- frames ----

// One scripted table, run once for both figures: from a first start through the layout
// popup, the first deal and bidding, until kTricks tricks have been collected. Every frame
// is updated and drawn; the frames of the busy stretches are kept.
struct TableSamples {
  std::vector<double> dealIn;
  std::vector<double> collection;
  std::string error;
  std::uint64_t frames = 0;
};
constexpr int kTricks = 3;

const TableSamples& Samples() {
  static const TableSamples samples = [] {
    TableSamples s;
    bench::TableDriver table(1, 540, 960);
    if (!table.ok()) {
      s.error = table.error();
      return s;
    }
    constexpr std::uint64_t kMaxFrames = 20000;
    while (table.frames() < kMaxFrames) {
      const double spent = table.Frame();
      if (table.phase() == bench::Phase::kDealIn)
        s.dealIn.push_back(spent);
      else if (table.phase() == bench::Phase::kTrickCollection)
        s.collection.push_back(spent);
      else if (table.tricks() >= kTricks)
        break;
    }
    s.frames = table.frames();
    if (s.dealIn.empty() || table.tricks() < kTricks)
      s.error = "the scripted table did not get through the deal and three tricks";
    return s;
  }();
  return samples;
}

// The frames of one busy stretch: the benchmark's time is their median; the counters give
// the median, the 99th percentile, the mean and how many frames there were.
void BM_TableFrame(benchmark::State& state, bench::Phase phase) {
  const TableSamples& samples = Samples();
  if (!samples.error.empty()) {
    state.SkipWithError(samples.error.c_str());
    return;
  }
  const std::vector<double>& frames =
      phase == bench::Phase::kDealIn ? samples.dealIn : samples.collection;
  for (auto _ : state)
    state.SetIterationTime(Percentile(frames, 50) / 1e6);
  ReportSpread(state, frames);
  double sum = 0;
  for (double f : frames)
    sum += f;
  state.counters["mean_ms"] = sum / static_cast<double>(frames.size()) / 1000;
  state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK_CAPTURE(BM_TableFrame, DealIn, bench::Phase::kDealIn)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableFrame, TrickCollection, bench::Phase::kTrickCollection)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The bare program's frame on the same renderer and target: clear, one filled rectangle.
void BM_BareSdlFrame(benchmark::State& state) {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Init(0);
  {
    desktop::OffscreenTarget target(540, 960);
    if (!target.Valid()) {
      state.SkipWithError(target.Error().c_str());
      SDL_Quit();
      return;
    }
    SDL_Renderer* r = target.Renderer();
    const SDL_Rect table{0, 0, 540, 960};
    std::vector<double> samples;
    for (auto _ : state) {
      const double start = CpuMicros();
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_SetRenderDrawColor(r, 30, 110, 70, 255);
      SDL_RenderFillRect(r, &table);
      SDL_RenderFlush(r);
      const double spent = CpuMicros() - start;
      state.SetIterationTime(spent / 1e6);
      samples.push_back(spent);
    }
    ReportSpread(state, samples);
  }
  SDL_Quit();
}
BENCHMARK(BM_BareSdlFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// ---- processes ----

std::int64_t NowMicros() {
  return desktop::MonotonicMicros();
}

// Where the programs open their windows: this desktop's display, else an X server of the
// benchmark's own, else SDL's offscreen video driver.
class Display {
 public:
  static Display& Get() {
    static Display display;
    return display;
  }
  const std::string& label() const { return label_; }
  std::vector<std::string> Environment() const {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0)
        env.push_back(entry);
    }
    if (!display_.empty())
      env.push_back("DISPLAY=" + display_);
    else
      env.push_back("SDL_VIDEODRIVER=offscreen");
    return env;
  }
  ~Display() {
    if (xvfb_ > 0) {
      ::kill(xvfb_, SIGTERM);
      ::waitpid(xvfb_, nullptr, 0);
    }
  }

 private:
  Display() {
    if (const char* d = std::getenv("DISPLAY"); d != nullptr && *d != '\0') {
      display_ = d;
      label_ = "x11 on " + display_;
      return;
    }
    if (StartXvfb())
      return;
    label_ = "offscreen video driver (no X server)";
  }
  bool StartXvfb() {
    if (::access("/usr/bin/Xvfb", X_OK) != 0)
      return false;
    int fds[2];
    if (::pipe(fds) != 0)
      return false;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", fd.c_str(), "-screen",  "0",
                          "1280x1200x24",  "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc =
        posix_spawn(&xvfb_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (rc == 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(fds[0]);
    if (rc != 0 || number.empty()) {
      xvfb_ = -1;
      return false;
    }
    display_ = ":" + number;
    label_ = "x11 on Xvfb " + display_;
    return true;
  }

  std::string display_;
  std::string label_;
  pid_t xvfb_ = -1;
};

struct Finished {
  bool ok = false;
  std::int64_t startedUs = 0;
  std::int64_t endedUs = 0;
};

// Runs a program to its end (killing it after two minutes), its output into outputPath.
Finished RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    const std::string& outputPath = "/dev/null") {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Finished result;
  pid_t pid = -1;
  result.startedUs = NowMicros();
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
    return result;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  pid_t done = 0;
  while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (done == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return result;
  }
  result.endedUs = NowMicros();
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// A number from the line of a report that has the event, e.g. the first frame's
// monotonicUs. The programs report their own peak memory: the usage wait returns would
// count this process's memory from before the exec too.
std::optional<std::int64_t> ReportedNumber(const fs::path& report, const std::string& event,
                                           const std::string& field) {
  std::ifstream in(report);
  std::string line;
  const std::string key = "\"" + field + "\":";
  while (std::getline(in, line)) {
    if (line.find("\"event\":\"" + event + "\"") == std::string::npos)
      continue;
    const auto at = line.find(key);
    if (at != std::string::npos)
      return std::stoll(line.substr(at + key.size()));
  }
  return std::nullopt;
}

// The benchmark's own files, removed as it ends.
struct Scratch {
  fs::path dir;
  Scratch() {
    char pattern[] = "/tmp/spades-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    dir = made != nullptr ? fs::path(made) : fs::temp_directory_path();
  }
  ~Scratch() {
    std::error_code ec;
    if (dir.filename().string().rfind("spades-bench-", 0) == 0)
      fs::remove_all(dir, ec);
  }
};

fs::path ScratchDir() {
  static const Scratch scratch;
  return scratch.dir;
}

// From the moment the process is started to its first presented frame, and its peak
// memory, for the game (its saved game already there, as on any start but the first) or
// the bare program.
void BM_StartToFirstFrame(benchmark::State& state, bool game) {
  Display& display = Display::Get();
  const fs::path report =
      ScratchDir() / (game ? "game-first-frame.jsonl" : "bare-first-frame.jsonl");
  const fs::path data = ScratchDir() / "data";
  std::vector<std::string> argv;
  if (game) {
    // The window's default size, whatever the display; the bare program's is the same.
    argv = {SPADES_GAME, "--data-dir",     data.string(),   "--seed",   "1", "--size",
            "540x960",   "--control-file", report.string(), "--frames", "1"};
  } else {
    argv = {SPADES_BARE_SDL, "--report", report.string()};
  }
  // Once unmeasured: the saved game is created and the files are in the page cache.
  RunProgram(argv, display.Environment());
  std::vector<double> samples;
  double peak = 0;
  for (auto _ : state) {
    fs::remove(report);
    const Finished run = RunProgram(argv, display.Environment());
    const std::optional<std::int64_t> first = ReportedNumber(report, "firstFrame", "monotonicUs");
    const std::optional<std::int64_t> kib = ReportedNumber(report, "quit", "peakMemoryKiB");
    if (!run.ok || !first || !kib) {
      state.SkipWithError("the program did not report its first frame and its quit");
      return;
    }
    const double micros = static_cast<double>(*first - run.startedUs);
    state.SetIterationTime(micros / 1e6);
    samples.push_back(micros);
    peak = std::max(peak, static_cast<double>(*kib) / 1024);
  }
  ReportSpread(state, samples);
  state.counters["peak_MiB"] = peak;
  state.SetLabel(display.label());
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, Game, true)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, BareSdl, false)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Peak memory of play (the headless table on the software renderer, from a first start to
// the fourth trick) beside the bare program drawing its one frame into the same kind of
// target, software renderer and no window.
void BM_PeakMemory(benchmark::State& state, bool game) {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (std::string(*e).rfind("SDL_VIDEODRIVER=", 0) != 0)
      env.emplace_back(*e);
  }
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  const fs::path report = ScratchDir() / (game ? "probe.jsonl" : "bare-offscreen.jsonl");
  const std::vector<std::string> argv =
      game ? std::vector<std::string>{SPADES_ROUND_PROBE, "1", "4"}
           : std::vector<std::string>{SPADES_BARE_SDL, "--offscreen", "--report", report.string()};
  double peak = 0;
  for (auto _ : state) {
    fs::remove(report);
    const Finished run = RunProgram(argv, env, game ? report.string() : "/dev/null");
    const std::optional<std::int64_t> kib = ReportedNumber(report, "quit", "peakMemoryKiB");
    if (!run.ok || !kib) {
      state.SkipWithError(game ? "the table did not get to the fourth trick"
                               : "the bare program failed");
      return;
    }
    state.SetIterationTime(static_cast<double>(run.endedUs - run.startedUs) / 1e6);
    peak = std::max(peak, static_cast<double>(*kib) / 1024);
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK_CAPTURE(BM_PeakMemory, GamePlay, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, BareSdl, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The share of one core the game's window takes once the table has settled (the first
// start's layout popup, waiting for the player), from the process's own CPU clock over a
// few seconds.
using bench::ProcessCpuSeconds;

void BM_IdleCpu(benchmark::State& state) {
  Display& display = Display::Get();
  const fs::path data = ScratchDir() / "idle-data";
  const std::vector<std::string> argv = {SPADES_GAME, "--data-dir", data.string(), "--seed",
                                         "1",         "--size",     "540x960"};
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::vector<std::string> env = display.Environment();
  std::vector<char*> envp;
  for (const std::string& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  double share = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    // The popup's entrance is over well within three seconds.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double cpu0 = ProcessCpuSeconds(pid);
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cpu1 = ProcessCpuSeconds(pid);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (cpu0 < 0 || cpu1 < 0) {
      state.SkipWithError("the game's CPU clock could not be read");
      return;
    }
    share = (cpu1 - cpu0) / wall;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_percent"] = share * 100;
  state.SetLabel(display.label());
}
BENCHMARK(BM_IdleCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
