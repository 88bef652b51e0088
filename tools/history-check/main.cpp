// history-check: reads a hand history (JSON Lines) and checks every match in it against the
// rules of the table, knowing nothing but the file: legal cards, each seat's own cards
// played once, the turn order, the trick winners, the bids, the round scores, the totals
// and the match results. It shares no code with the game, so it can catch the game's
// own rule faults.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/program_info.h"
#include "history_checker.h"

namespace {

constexpr int kExitClean = 0;
constexpr int kExitViolations = 1;
constexpr int kExitUnreadable = 2;
constexpr int kDefaultShown = 10;
constexpr int kMaxShown = 100000;

constexpr const char* kUsage =
    "Usage: spade-table-history-check [--show N] FILE\n"
    "Checks a Spade Table hand history against the rules of the table.\n"
    "\n"
    "  FILE       the hand history to check, one JSON object a line; - reads stdin\n"
    "  --show N   violations to list in full (default 10); all are counted\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Prints one JSON summary line on stdout (matches, rounds, tricks, plays, violations\n"
    "by kind, the first violations with their line numbers) and the same violations as\n"
    "text on stderr. Lines before the file's first match event (the tail of a rotated\n"
    "history) are counted as skipped; unknown events and fields are ignored.\n"
    "exit codes: 0 clean, 1 violations found, 2 bad options or unreadable input (no such\n"
    "file, a read error, or no event at all)\n";

int Usage(const std::string& message) {
  std::cerr << "spade-table-history-check: " << message << "\n" << kUsage;
  return kExitUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  long shown = kDefaultShown;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return kExitClean;
    }
    if (arg == "--version") {
      std::cout << VersionText("spade-table-history-check");
      return kExitClean;
    }
    if (arg == "--show") {
      if (i + 1 >= argc)
        return Usage("missing value after --show");
      char* end = nullptr;
      shown = std::strtol(argv[++i], &end, 10);
      if (end == nullptr || *end != '\0' || shown < 0 || shown > kMaxShown)
        return Usage("--show takes a whole number from 0 to 100000");
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-' && arg != "-")
      return Usage("unknown option " + std::string(arg));
    if (!path.empty())
      return Usage("give one file");
    path = arg;
  }
  if (path.empty())
    return Usage("no file given");

  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::in | std::ios::binary);
    if (!file) {
      std::cerr << "spade-table-history-check: cannot open " << path << "\n";
      return kExitUnreadable;
    }
    in = &file;
  }

  history_check::HistoryChecker checker(static_cast<std::size_t>(shown));
  std::string line;
  long lineNumber = 0;
  while (std::getline(*in, line)) {
    // End of file reached inside getline: this line had no line end after it.
    if (in->eof())
      checker.CheckUnterminatedLastLine(line, ++lineNumber);
    else
      checker.CheckLine(line, ++lineNumber);
  }
  if (in->bad()) {
    std::cerr << "spade-table-history-check: reading " << path << " failed after line "
              << lineNumber << "\n";
    return kExitUnreadable;
  }

  std::cout << checker.SummaryJson(path) << std::endl;
  if (checker.counts().events == 0) {
    std::cerr << "spade-table-history-check: " << path << " holds no event\n";
    return kExitUnreadable;
  }
  for (const history_check::Violation& warning : checker.warnings())
    std::cerr << path << ":" << warning.line << ": warning: " << warning.kind << ": "
              << warning.detail << "\n";
  for (const history_check::Violation& violation : checker.firstViolations())
    std::cerr << path << ":" << violation.line << ": " << violation.kind << ": " << violation.detail
              << "\n";
  if (checker.violationCount() > static_cast<long>(checker.firstViolations().size()))
    std::cerr << "spade-table-history-check: "
              << checker.violationCount() - static_cast<long>(checker.firstViolations().size())
              << " more violations not listed\n";
  return checker.violationCount() == 0 ? kExitClean : kExitViolations;
}
