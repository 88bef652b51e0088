// spades-sim's peak memory over a short and a ten times longer run, as the program reports
// it in its summary: a run keeps running figures, not lists, so the two should be the same.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The peak memory the run reports, in KiB, or -1.
long SimPeakKiB(int matches) {
  char pattern[] = "/tmp/spades-sim-bench-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd < 0)
    return -1;
  ::close(fd);
  const std::string command = std::string("'") + SPADES_SIM + "' --matches " +
                              std::to_string(matches) + " --seed 1 > '" + pattern + "' 2>/dev/null";
  const int rc = std::system(command.c_str());
  std::ifstream in(pattern);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(pattern);
  const std::string line = text.str();
  const std::string key = "\"peakMemoryKiB\":";
  const auto at = line.find(key);
  if (rc != 0 || at == std::string::npos)
    return -1;
  return std::atol(line.c_str() + at + key.size());
}

void BM_SimPeakMemory(benchmark::State& state) {
  long shortRun = -1;
  long longRun = -1;
  for (auto _ : state) {
    shortRun = SimPeakKiB(100);
    longRun = SimPeakKiB(1000);
  }
  if (shortRun <= 0 || longRun <= 0) {
    state.SkipWithError("spades-sim did not report its peak memory");
    return;
  }
  state.counters["100_matches_MiB"] = static_cast<double>(shortRun) / 1024;
  state.counters["1000_matches_MiB"] = static_cast<double>(longRun) / 1024;
  state.counters["ratio"] = static_cast<double>(longRun) / static_cast<double>(shortRun);
}
BENCHMARK(BM_SimPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
