#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/program_info.h"
#include "match/house_rules.h"
#include "tools/spades-arena/arena.h"

// spade-table-arena: plays whole matches headless with a policy per seat and prints one JSON
// summary line. Exit 0 on success, 2 for a bad command line, 3 when the record file cannot
// be written, 6 when a seat played by another program fails (the reason on standard error).

namespace {

constexpr int kBadUsage = 2;
constexpr int kWriteFailed = 3;
constexpr int kPipeSeatFailed = 6;

void Usage(std::ostream& out) {
  out << "Usage: spade-table-arena --matches N --seed S [options]\n"
         "Plays whole Spades matches between bot policies on the game's rules, without a\n"
         "table, and prints one JSON summary line.\n"
         "\n"
         "  --matches N        matches to play (1 to 100000000)\n"
         "  --seed S           seed of the deals and the bots\n"
         "  --mode team|solo   partnerships or every seat for itself (default team)\n"
         "  --length 0|1       the short or the long match (default 0)\n"
         "  --a POLICY         seats A and C; --b POLICY seats B and D\n"
         "  --seats P,P,P,P    a policy for each seat, A to D\n"
         "  --threads N        matches played at once (1 to 256)\n"
         "  --record PATH      write every match's hand history (JSON Lines) to PATH\n"
         "  --flow clock|anticlock   the direction of play\n"
         "  --mercy N          the stored mercy rule (default 1: on)\n"
         "  --rules R,R,...    house rules every match is played by, none by default:\n"
         "                     "
      << house_rules::RuleListNames()
      << "\n"
         "  --play-samples N, --bid-samples N   the expert's sampling budget\n"
         "  --pipe-timeout S   seconds a pipe seat may take to reply (default 10)\n"
         "  --help             this text\n"
         "  --version          the version\n"
         "  POLICY: rule-relax, rule-competative, expert, random or pipe:COMMAND (seat A:\n"
         "          expert, random or pipe:COMMAND)\n"
         "  pipe:COMMAND: the seat is played by another program, run with /bin/sh -c\n"
         "          COMMAND once per seat and thread and asked one JSON line per decision\n"
         "          (the seat protocol); a reply that is not one JSON line or names an\n"
         "          illegal bid or card, one later than --pipe-timeout, or the program's\n"
         "          exit stops the run with exit code 6\n"
         "exit codes: 0 played, 2 bad options, 3 the record could not be written, 6 a pipe\n"
         "seat failed (the seat, match, round and request on standard error)\n";
}

// Accepts the text only when stoll consumes all of it: "12x" stops after two characters and is
// refused. Empty or out-of-range text makes stoll throw, which also ends as false. On false, value
// may already have been overwritten, so test the result first.
bool ParseInt(std::string_view text, long long& value) {
  try {
    std::size_t used = 0;
    value = std::stoll(std::string(text), &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

bool ParsePolicyInto(std::string_view name, arena::ArenaOptions& options, std::size_t seat) {
  std::string command;
  const std::optional<arena::Policy> parsed = arena::ParsePolicy(name, &command);
  if (!parsed) {
    std::cerr << "spade-table-arena: unknown policy \"" << name << "\"\n";
    return false;
  }
  options.seats[seat] = *parsed;
  options.pipeCommands[seat] = command;
  return true;
}

// The four policies of --seats. A command may hold commas of its own: a piece that names
// no policy belongs to the pipe command before it.
std::vector<std::string> SplitSeats(const std::string& list) {
  std::vector<std::string> pieces;
  std::stringstream in(list);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    const bool policy = arena::ParsePolicy(piece).has_value();
    if (!policy && !pieces.empty() && pieces.back().rfind(arena::kPipePrefix, 0) == 0)
      pieces.back() += "," + piece;
    else
      pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace

int main(int argc, char** argv) {
  arena::ArenaOptions options;
  std::string recordPath;
  bool sidesGiven = false;
  bool seatsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) {
        std::cerr << "spade-table-arena: " << arg << " needs a value\n";
        std::exit(kBadUsage);
      }
      return argv[++i];
    };
    const auto number = [&](long long low, long long high) {
      const std::string_view text = value();
      long long n = 0;
      if (!ParseInt(text, n) || n < low || n > high) {
        std::cerr << "spade-table-arena: " << arg << " takes a number from " << low << " to "
                  << high << ", not \"" << text << "\"\n";
        std::exit(kBadUsage);
      }
      return n;
    };
    if (arg == "--matches") {
      options.matches = static_cast<int>(number(1, 100000000));
    } else if (arg == "--seed") {
      options.seed = static_cast<std::uint64_t>(number(0, INT64_MAX));
    } else if (arg == "--mode") {
      options.mode = std::string(value());
    } else if (arg == "--length") {
      options.length = static_cast<int>(number(0, 1));
    } else if (arg == "--flow") {
      options.flow = std::string(value());
    } else if (arg == "--mercy") {
      options.mercy = static_cast<int>(number(-1000, 1000));
    } else if (arg == "--threads") {
      options.threads = static_cast<int>(number(1, 256));
    } else if (arg == "--play-samples") {
      options.budget.playSamples = static_cast<int>(number(1, 100000));
    } else if (arg == "--bid-samples") {
      options.budget.bidSamples = static_cast<int>(number(1, 100000));
    } else if (arg == "--pipe-timeout") {
      const std::string text(value());
      char* end = nullptr;
      const double seconds = std::strtod(text.c_str(), &end);
      if (end == text.c_str() || *end != '\0' || !(seconds > 0) || seconds > 86400) {
        std::cerr
            << "spade-table-arena: --pipe-timeout takes seconds above 0 and up to 86400, not \""
            << text << "\"\n";
        return kBadUsage;
      }
      options.pipeTimeout = seconds;
    } else if (arg == "--rules") {
      std::string error;
      if (!house_rules::ParseRuleList(value(), options.rules, error)) {
        std::cerr << "spade-table-arena: --rules: " << error << "\n";
        return kBadUsage;
      }
    } else if (arg == "--record") {
      recordPath = std::string(value());
    } else if (arg == "--a" || arg == "--b") {
      const std::size_t first = arg == "--a" ? 0 : 1;
      const std::string_view name = value();
      if (!ParsePolicyInto(name, options, first) || !ParsePolicyInto(name, options, first + 2))
        return kBadUsage;
      sidesGiven = true;
    } else if (arg == "--seats") {
      const std::vector<std::string> names = SplitSeats(std::string(value()));
      std::size_t seat = 0;
      for (const std::string& name : names) {
        if (seat >= 4 || !ParsePolicyInto(name, options, seat))
          return kBadUsage;
        ++seat;
      }
      if (seat != 4) {
        std::cerr << "spade-table-arena: --seats takes four policies\n";
        return kBadUsage;
      }
      seatsGiven = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else if (arg == "--version") {
      std::cout << VersionText("spade-table-arena");
      return 0;
    } else {
      std::cerr << "spade-table-arena: unknown option \"" << arg << "\"\n";
      Usage(std::cerr);
      return kBadUsage;
    }
  }
  if (sidesGiven && seatsGiven) {
    std::cerr << "spade-table-arena: give --a and --b, or --seats, not both\n";
    return kBadUsage;
  }
  if (const std::string problem = arena::CheckOptions(options); !problem.empty()) {
    std::cerr << "spade-table-arena: " << problem << "\n";
    return kBadUsage;
  }
  options.record = !recordPath.empty();
  std::ofstream record;
  if (options.record) {
    record.open(recordPath, std::ios::out | std::ios::trunc);
    if (!record) {
      std::cerr << "spade-table-arena: cannot write " << recordPath << "\n";
      return kWriteFailed;
    }
  }
  const arena::Summary summary =
      arena::RunArena(options, [&](const std::string& line) { record << line << '\n'; });
  if (options.record) {
    record.flush();
    if (!record) {
      std::cerr << "spade-table-arena: writing " << recordPath << " failed\n";
      return kWriteFailed;
    }
  }
  if (!summary.failure.empty()) {
    std::cerr << "spade-table-arena: " << summary.failure << std::endl;
    return kPipeSeatFailed;
  }
  std::cout << arena::SummaryJson(summary, options) << std::endl;
  return 0;
}
