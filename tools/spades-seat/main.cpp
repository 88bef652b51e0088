// spade-table-seat: one of the table's players served over the seat protocol. It reads one
// request a line on standard input and writes one reply a line on standard output, until
// its input ends. Exit 0 at the end of the input, 2 for a bad command line, 5 for a request
// it cannot read (the reason on standard error; nothing is guessed).
#include <iostream>
#include <string>
#include <string_view>

#include "engine/option_number.h"
#include "engine/program_info.h"
#include "tools/seat-protocol/seat_request.h"
#include "tools/spades-seat/seat_policy.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitBadRequest = 5;

const std::string kUsage =
    "Usage: spade-table-seat --policy POLICY [options]\n"
    "Plays one seat of Spades for another program: reads one request a line (JSON) on\n"
    "standard input and writes one reply a line on standard output, until the input ends.\n"
    "\n"
    "  --policy P          expert, rule-competative, rule-relax or random\n"
    "  --seed S            seed of the player's random source (default 1); each reply\n"
    "                      depends only on the seed and its request\n"
    "  --play-samples N    the expert's sampled deals per card (default " +
    std::to_string(expert::Budget{}.playSamples) +
    ")\n"
    "  --bid-samples N     the expert's sampled deals per bid (default " +
    std::to_string(expert::Budget{}.bidSamples) +
    ")\n"
    "  --help              this text\n"
    "  --version           the version\n"
    "exit codes: 0 at the end of the input, 2 bad options, 5 a request it cannot read\n";

int Fail(const std::string& message) {
  std::cerr << "spade-table-seat: " << message << "\n" << kUsage;
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  seat_policy::Options options;
  bool policyGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return kExitOk;
    }
    if (arg == "--version") {
      std::cout << VersionText("spade-table-seat");
      return kExitOk;
    }
    if (i + 1 >= argc)
      return Fail(std::string(arg) + " needs a value, or is no option");
    const std::string_view value = argv[++i];
    long long number = 0;
    if (arg == "--policy") {
      const std::optional<seat_policy::Kind> kind = seat_policy::ParseKind(value);
      if (!kind)
        return Fail("unknown policy \"" + std::string(value) + "\"");
      options.kind = *kind;
      policyGiven = true;
    } else if (arg == "--seed" && ParseOptionNumber(value, 0, INT64_MAX, number)) {
      options.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--play-samples" && ParseOptionNumber(value, 1, 100000, number)) {
      options.budget.playSamples = static_cast<int>(number);
    } else if (arg == "--bid-samples" && ParseOptionNumber(value, 1, 100000, number)) {
      options.budget.bidSamples = static_cast<int>(number);
    } else {
      return Fail("bad option " + std::string(arg) + " " + std::string(value));
    }
  }
  if (!policyGiven)
    return Fail("--policy is needed");
  std::ios::sync_with_stdio(false);
  std::string line;
  long long number = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::string error;
    const std::optional<seat_protocol::SeatRequest> request =
        seat_protocol::ParseRequest(line, error);
    if (!request) {
      std::cerr << "spade-table-seat: request " << number << " refused: " << error << "\n";
      return kExitBadRequest;
    }
    // Each reply goes out at once: the other side waits for it.
    std::cout << seat_policy::Answer(*request, options) << std::endl;
  }
  return kExitOk;
}
