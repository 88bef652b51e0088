// spades-sim: plays the real table headless on the virtual clock, as fast as the CPU
// allows, and prints one JSON summary line at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "scenes/sim_runner.h"

namespace {

constexpr const char* kUsage =
    "usage: spades-sim [options]\n"
    "  --matches N               matches to deal (default 1)\n"
    "  --seed S                  seed of the random source (default 1)\n"
    "  --record PATH             write the hand history (JSON Lines) to PATH\n"
    "  --mode team|solo          stored game type (default team)\n"
    "  --length 0|1              stored match length (default 0)\n"
    "  --flow clock|anticlock    stored direction of play (default clock)\n"
    "  --mercy 0|1               stored mercy rule (default 1)\n"
    "  --diff relax|competative  difficulty of the run (default relax)\n"
    "  --step-every-frame        tick every frame instead of skipping idle ones\n"
    "  --help                    this text\n";

bool ParseNumber(std::string_view text, long long min, long long max, long long& out) {
  if (text.empty())
    return false;
  char* end = nullptr;
  const std::string copy(text);
  const long long value = std::strtoll(copy.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || value < min || value > max)
    return false;
  out = value;
  return true;
}

int Fail(const std::string& message) {
  std::cerr << "spades-sim: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  std::string recordPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--step-every-frame") {
      options.skipIdleFrames = false;
      continue;
    }
    static constexpr std::string_view kValued[] = {"--matches", "--seed", "--record", "--mode",
                                                   "--length",  "--flow", "--mercy",  "--diff"};
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
      return Fail("unknown option " + std::string(arg));
    if (i + 1 >= argc)
      return Fail("missing value after " + std::string(arg));
    const std::string_view value = argv[++i];
    long long number = 0;
    if (arg == "--matches") {
      if (!ParseNumber(value, 0, 1000000000, number))
        return Fail("--matches takes a whole number of 0 or more");
      options.matches = static_cast<int>(number);
    } else if (arg == "--seed") {
      if (!ParseNumber(value, 0, 0x7fffffffffffffffLL, number))
        return Fail("--seed takes a whole number of 0 or more");
      options.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--record") {
      recordPath = value;
    } else if (arg == "--mode") {
      if (value != "team" && value != "solo")
        return Fail("--mode takes team or solo");
      options.mode = value;
    } else if (arg == "--length") {
      if (value != "0" && value != "1")
        return Fail("--length takes 0 or 1");
      options.length = value == "1" ? 1 : 0;
    } else if (arg == "--flow") {
      if (value != "clock" && value != "anticlock")
        return Fail("--flow takes clock or anticlock");
      options.flow = value;
    } else if (arg == "--mercy") {
      if (value != "0" && value != "1")
        return Fail("--mercy takes 0 or 1");
      options.mercy = value == "1" ? 1 : 0;
    } else if (arg == "--diff") {
      if (value != "relax" && value != "competative")
        return Fail("--diff takes relax or competative");
      options.diff = value;
    }
  }

  std::ofstream record;
  if (!recordPath.empty()) {
    record.open(recordPath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!record)
      return Fail("cannot write " + recordPath);
    options.record = [&record](const std::string& line) {
      record << line << '\n';
      record.flush();
    };
  }

  const auto begin = std::chrono::steady_clock::now();
  const SimSummary summary = RunSimulation(options);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - begin;
  std::cout << SimSummaryJson(summary, options, wall.count()) << std::endl;
  if (record.is_open() && !record)
    return Fail("writing " + recordPath + " failed");
  return summary.stalled ? 1 : 0;
}
