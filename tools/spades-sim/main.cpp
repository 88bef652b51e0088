// spades-sim: plays the real table headless on the virtual clock, as fast as the CPU
// allows, with an autopilot tapping for the user, and prints one JSON summary line at the
// end. The exit code tells a clean run from a stuck one or one whose history broke a rule.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/option_number.h"
#include "engine/peak_memory.h"
#include "engine/program_info.h"
#include "engine/rotating_file.h"
#include "engine/sqlite_store.h"
#include "match/history_reconcile.h"
#include "match/house_rules.h"
#include "tools/spades-sim/sim_loop.h"

namespace {

// Scripts can branch on these, and kUsage lists the same numbers for the user, so the two must
// change together. Value 1 is not used here.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitStalled = 3;
constexpr int kExitViolations = 4;
constexpr int kExitWriteFailed = 5;

constexpr const char* kUsage =
    "Usage: spade-table-sim [options]\n"
    "Plays the real table headless with an autopilot in the user's seat and prints one\n"
    "JSON summary line.\n"
    "\n"
    "  --matches N               matches to deal (default 1)\n"
    "  --seed S                  seed of the random source (default 1)\n"
    "  --record PATH             write the hand history (JSON Lines) to PATH\n"
    "  --data-dir DIR            play on the store and hand history kept in DIR, as the\n"
    "                            game does (spades.db, hand-history.jsonl appended to)\n"
    "  --mode team|solo          stored game type (default team)\n"
    "  --length 0|1              stored match length (default 0)\n"
    "  --flow clock|anticlock    stored direction of play (default clock)\n"
    "  --mercy 0|1               stored mercy rule (default 1)\n"
    "  --rules R,R,...           stored house rules, none by default: bags, blind-nil,\n"
    "                            nil-50, nil-100, spades-any-time, min-bid-4, ten-for-200\n"
    "  --diff relax|competative|expert  difficulty of the run (default relax)\n"
    "  --hints                   now and then press the card hint and play its card\n"
    "  --chaos                   also tap the new-game control, emotes, covered or\n"
    "                            locked controls at random moments, and visit the\n"
    "                            settings, avatar and in-match popups (rows tapped\n"
    "                            mid-match, leaving to the Lobby and playing again);\n"
    "                            and close the program at random moments and start it\n"
    "                            again on the same store, checking that the match in\n"
    "                            play comes back exactly as it stood\n"
    "  --undo-claim              also take back a card now and then just after playing\n"
    "                            it, and claim the rest of a round when the table offers it\n"
    "  --step-every-frame        tick every frame instead of skipping idle ones\n"
    "  --log                     print the game's diagnostic log to stderr\n"
    "  --help                    this text\n"
    "  --version                 the version\n"
    "exit codes: 0 clean, 2 bad options, 3 stalled (nothing happened for 600 s of\n"
    "virtual time), 4 the hand history or a tap broke a rule, 5 the record could not be\n"
    "written\n";

int Fail(const std::string& message) {
  std::cerr << "spade-table-sim: " << message << "\n" << kUsage;
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit must fail the write (and so the run, with its exit code), not kill
  // the process.
  std::signal(SIGXFSZ, SIG_IGN);
  SimOptions options;
  std::string recordPath;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << VersionText("spade-table-sim");
      return 0;
    }
    if (arg == "--step-every-frame") {
      options.skipIdleFrames = false;
      continue;
    }
    if (arg == "--log") {
      Log::SetEcho(true);
      continue;
    }
    if (arg == "--chaos") {
      options.chaos = true;
      continue;
    }
    if (arg == "--undo-claim") {
      options.undoClaim = true;
      continue;
    }
    if (arg == "--hints") {
      options.hints = true;
      continue;
    }
    static constexpr std::string_view kValued[] = {"--matches",  "--seed", "--record", "--mode",
                                                   "--length",   "--flow", "--mercy",  "--diff",
                                                   "--data-dir", "--rules"};
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
      return Fail("unknown option " + std::string(arg));
    if (i + 1 >= argc)
      return Fail("missing value after " + std::string(arg));
    const std::string_view value = argv[++i];
    long long number = 0;
    if (arg == "--matches") {
      if (!ParseOptionNumber(value, 0, 1000000000, number))
        return Fail("--matches takes a whole number of 0 or more");
      options.matches = static_cast<int>(number);
    } else if (arg == "--seed") {
      if (!ParseOptionNumber(value, 0, 0x7fffffffffffffffLL, number))
        return Fail("--seed takes a whole number of 0 or more");
      options.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--record") {
      if (value.empty())
        return Fail("--record takes a file path");
      recordPath = value;
    } else if (arg == "--data-dir") {
      if (value.empty())
        return Fail("--data-dir takes a folder");
      dataDir = value;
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
    } else if (arg == "--rules") {
      std::string error;
      if (!house_rules::ParseRuleList(value, options.rules, error))
        return Fail("--rules: " + error);
    } else if (arg == "--diff") {
      if (value != "relax" && value != "competative" && value != "expert")
        return Fail("--diff takes relax, competative or expert");
      options.diff = value;
    }
  }

  if (!dataDir.empty() && !recordPath.empty())
    return Fail("give --record or --data-dir, not both");
  std::unique_ptr<SqliteStore> kept;
  if (!dataDir.empty()) {
    SqliteStore::OpenResult opened = SqliteStore::Open(dataDir + "/spades.db");
    if (opened.store == nullptr) {
      std::cerr << "spade-table-sim: the store in " << dataDir << " cannot be used"
                << (opened.reason.empty() ? "" : " (" + opened.reason + ")") << "\n";
      return kExitWriteFailed;
    }
    kept = std::move(opened.store);
    // The first start plays on the store opened here; a later one opens the folder again.
    options.makeStore = [&kept, dataDir]() -> std::unique_ptr<KeyValueStore> {
      if (kept)
        return std::move(kept);
      return std::move(SqliteStore::Open(dataDir + "/spades.db").store);
    };
    recordPath = dataDir + "/hand-history.jsonl";
  }
  // The record of one run is one file, however long the run: it never rotates. A data
  // folder's history rotates as the game's does.
  RotatingFile record(recordPath, dataDir.empty() ? std::numeric_limits<std::uint64_t>::max()
                                                  : RotatingFile::kDefaultMaxBytes);
  bool recordFailed = false;
  if (!recordPath.empty()) {
    if (!record.Open(dataDir.empty() ? RotatingFile::Start::kFresh
                                     : RotatingFile::Start::kAppend)) {
      std::cerr << "spade-table-sim: cannot write " << recordPath << " (" << record.Error()
                << ")\n";
      return kExitWriteFailed;
    }
    // What the last run's match kept of its history and the file did not get.
    if (!dataDir.empty() && kept)
      history_reconcile::Reconcile(
          *kept, recordPath, [&record](const std::string& line) { return record.Append(line); });
    options.record = [&record, &recordFailed](const std::string& line) {
      if (!record.Append(line))
        recordFailed = true;
      return !recordFailed;
    };
  }

  const auto begin = std::chrono::steady_clock::now();
  SimSummary summary = RunSimulation(options);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - begin;
  summary.peakMemoryKiB = PeakMemoryKiB();
  std::cout << SimSummaryJson(summary, options, wall.count()) << std::endl;
  if (recordFailed) {
    std::cerr << "spade-table-sim: writing " << recordPath << " failed (" << record.Error()
              << "); the run stopped there\n";
    return kExitWriteFailed;
  }
  if (summary.stalled)
    return kExitStalled;
  return summary.violations > 0 ? kExitViolations : kExitOk;
}
