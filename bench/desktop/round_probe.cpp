// Plays the table headless (software renderer, 540 x 960 unless told, virtual clock) from a first
// start through the layout popup, the deal, the bidding and TRICKS tricks (default: the whole round
// and the next deal), then quits, so a parent can read the peak memory of play from the process's
// usage. Prints the control file's quit line (control_report.h). With a folder it also saves the
// pictures the README shows: the table during play with the last trick opened over it, the
// bid popup and the round-end popup, and the score sheet over the second round end (when
// TRICKS reaches it).
//   spades_round_probe [SEED [TRICKS [PICTURE_FOLDER [WIDTHxHEIGHT [KEY=VALUE,...]]]]]
// The last names stored settings of the fresh start, e.g. "Game Type=solo,House Bags=1".

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/desktop/table_driver.h"
#include "desktop/app/control_report.h"
#include "engine/engine.h"
#include "presentation/last_trick.h"
#include "presentation/score_sheet_popup.h"

int main(int argc, char** argv) {
  const unsigned long long seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const int tricks = argc > 2 ? std::atoi(argv[2]) : 0;
  const std::string pictures = argc > 3 ? argv[3] : "";
  int width = 540;
  int height = 960;
  if (argc > 4 && std::sscanf(argv[4], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "spades_round_probe: the size is WIDTHxHEIGHT, e.g. 1280x720\n");
    return 1;
  }
  std::vector<std::pair<std::string, std::string>> stored;
  if (argc > 5) {
    std::string list = argv[5];
    std::size_t from = 0;
    while (from <= list.size()) {
      const std::size_t comma = std::min(list.find(',', from), list.size());
      const std::string item = list.substr(from, comma - from);
      const std::size_t equals = item.find('=');
      if (equals == std::string::npos) {
        std::fprintf(stderr, "spades_round_probe: a setting is KEY=VALUE, not \"%s\"\n",
                     item.c_str());
        return 1;
      }
      stored.emplace_back(item.substr(0, equals), item.substr(equals + 1));
      from = comma + 1;
    }
  }
  bench::TableDriver table(seed, width, height, stored);
  if (!table.ok()) {
    std::fprintf(stderr, "spades_round_probe: %s\n", table.error().c_str());
    return 1;
  }
  std::set<std::string> saved;
  const auto save = [&](const std::string& name) {
    if (saved.insert(name).second && !table.SavePng(pictures + "/" + name))
      std::fprintf(stderr, "spades_round_probe: could not save %s\n", name.c_str());
  };
  if (!pictures.empty()) {
    table.beforeTap = [&](const std::vector<desktop::TapTarget>& targets) {
      for (const desktop::TapTarget& t : targets) {
        if (t.path == "BiddingPopup/Confirm")
          save("bid-popup.png");
        else if (t.path == "Table/endTurnPopup/finalButton" && table.roundsFinished() >= 1 &&
                 saved.count("score-sheet.png") == 0) {
          table.engine().MakeCurrent();
          if (ScoreSheetPopup* sheet = InstanceOf<ScoreSheetPopup>()) {
            sheet->Open();
            table.Redraw();
            save("score-sheet.png");
            sheet->Close();
            table.Redraw();
          }
        } else if (t.path == "Table/endTurnPopup/finalButton")
          save("round-end.png");
        else if (t.kind == "card" && table.tricks() >= 6 && saved.count("table.png") == 0) {
          save("table.png");
          // And the trick gathered last, opened as the L key opens it.
          table.engine().MakeCurrent();
          if (LastTrick* last = InstanceOf<LastTrick>(); last != nullptr && last->HasTrick()) {
            last->Toggle();
            table.Redraw();
            save("last-trick.png");
            last->Close();
            table.Redraw();
          }
        }
      }
    };
  }
  // A round takes about 2,000 frames; the cap stops a stuck table.
  constexpr std::uint64_t kMaxFrames = 30000;
  const auto done = [&] {
    return tricks > 0 ? table.tricks() >= tricks : table.roundsFinished() >= 1;
  };
  while (!done() && table.frames() < kMaxFrames)
    table.Frame();
  // One more second: the trick's collection, or the next round's deal.
  for (int i = 0; i < 60; ++i)
    table.Frame();
  std::printf("{\"event\":\"quit\",\"frame\":%llu,\"peakMemoryKiB\":%ld}\n",
              static_cast<unsigned long long>(table.frames()), desktop::PeakMemoryKiB());
  return done() ? 0 : 1;
}
