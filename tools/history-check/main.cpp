// history-check: reads a hand history (JSON Lines) and checks every match in it against the
// rules of the table, knowing nothing but the file: legal cards, each seat's own cards
// played once, the turn order, the trick winners, the bids, the round scores, the totals
// and the match results. It shares no code with the game, so it can catch the game's
// own rule faults.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/bounded_lines.h"
#include "engine/program_info.h"
#include "history_checker.h"

namespace {

constexpr int kExitClean = 0;
constexpr int kExitViolations = 1;
constexpr int kExitUnreadable = 2;
constexpr int kDefaultShown = 10;
constexpr int kMaxShown = 100000;
// The reader's bounds: a line longer than any event is checked by its start only, and a
// file is read up to --max-mb (an endless one would otherwise never end).
constexpr std::size_t kMaxLineBytes = 1024 * 1024;
constexpr long kDefaultMaxMb = 512;
constexpr long kMostMaxMb = 1024 * 1024;

constexpr const char* kUsage =
    "Usage: spade-table-history-check [--show N] [--max-mb N] FILE\n"
    "Checks a Spade Table hand history against the rules of the table.\n"
    "\n"
    "  FILE       the hand history to check, one JSON object a line; - reads stdin;\n"
    "             only a regular file is read (not a pipe or a device)\n"
    "  --show N   violations to list in full (default 10); all are counted\n"
    "  --max-mb N read at most N MB of the file (default 512); a line is read up to 1 MB\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Prints one JSON summary line on stdout (matches, rounds, tricks, plays, violations\n"
    "by kind, the first violations with their line numbers) and the same violations as\n"
    "text on stderr. Lines before the file's first match event (the tail of a rotated\n"
    "history) are counted as skipped; unknown events and fields are ignored.\n"
    "exit codes: 0 clean, 1 violations found, 2 bad options or unreadable input (no such\n"
    "file, not a regular file, a read error, a file cut at --max-mb, or no event at all)\n";

int Usage(const std::string& message) {
  std::cerr << "spade-table-history-check: " << message << "\n" << kUsage;
  return kExitUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  long shown = kDefaultShown;
  long maxMb = kDefaultMaxMb;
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
    if (arg == "--max-mb") {
      if (i + 1 >= argc)
        return Usage("missing value after --max-mb");
      char* end = nullptr;
      maxMb = std::strtol(argv[++i], &end, 10);
      if (end == nullptr || *end != '\0' || maxMb < 1 || maxMb > kMostMaxMb)
        return Usage("--max-mb takes a whole number from 1 to 1048576");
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

  history_check::HistoryChecker checker(static_cast<std::size_t>(shown));
  long lineNumber = 0;
  const bounded_lines::Limits limits{static_cast<std::uint64_t>(maxMb) * 1024 * 1024,
                                     kMaxLineBytes};
  const auto onLine = [&](const bounded_lines::Line& line) {
    const std::string text(line.text);
    // A last line without its line end may be torn.
    if (line.terminated)
      checker.CheckLine(text, ++lineNumber);
    else
      checker.CheckUnterminatedLastLine(text, ++lineNumber);
  };
  const bounded_lines::Result read =
      path == "-" ? bounded_lines::ReadDescriptor(STDIN_FILENO, limits, onLine)
                  : bounded_lines::Read(path, limits, onLine);
  switch (read.status) {
    case bounded_lines::Result::Status::kRead:
      break;
    case bounded_lines::Result::Status::kMissing:
      std::cerr << "spade-table-history-check: cannot open " << path << "\n";
      return kExitUnreadable;
    case bounded_lines::Result::Status::kRefused:
      std::cerr << "spade-table-history-check: " << path << " is not a regular file; not read\n";
      return kExitUnreadable;
    case bounded_lines::Result::Status::kFailed:
      std::cerr << "spade-table-history-check: reading " << path << " failed after line "
                << lineNumber << ": " << read.error << "\n";
      return kExitUnreadable;
  }
  if (read.overlongLines > 0)
    std::cerr << "spade-table-history-check: " << read.overlongLines
              << " line(s) longer than 1 MB were checked by their first MB only\n";
  if (read.cutShort) {
    std::cerr << "spade-table-history-check: read only the first " << maxMb << " MB of " << path
              << " (line " << lineNumber << "); the rest was not checked\n";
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
  if (read.cutShort) {
    std::cerr << "spade-table-history-check: read only the first " << maxMb << " MB of " << path
              << " (line " << lineNumber << "); the rest was not checked\n";
    return kExitUnreadable;
  }
  return checker.violationCount() == 0 ? kExitClean : kExitViolations;
}
