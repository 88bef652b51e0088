#include "tools/spades-sim/sim_summary.h"

#include <cmath>

#include "engine/json_line.h"
#include "engine/log.h"

void AddSimViolation(SimSummary& summary, const std::string& what) {
  ++summary.violations;
  // History violations and tap faults share these five places, first come, first kept. A seventh
  // call raises the count to 7 while the list stays at 5, though its text still reaches the log.
  if (summary.firstViolations.size() < kSimViolationsKept)
    summary.firstViolations.push_back(what);
  Log::Write("spades-sim: " + what);
}

std::string SimSummaryJson(const SimSummary& summary, const SimOptions& options,
                           double wallSeconds) {
  JsonLine line;
  line.Field("summary", "spades-sim")
      .Number("seed", static_cast<long long>(options.seed))
      .Field("mode", options.mode)
      .Field("diff", options.diff)
      .Field("length", options.length)
      .Field("flow", options.flow)
      .Field("mercy", options.mercy)
      .Bool("chaos", options.chaos)
      .Bool("undoClaim", options.undoClaim)
      .Field("matches", summary.matches)
      .Field("deals", summary.deals)
      .Field("matchesFinished", summary.matchesFinished)
      .Field("abandoned", summary.abandoned)
      .Field("matchesEndedBySim", summary.matchesEndedBySim)
      .Field("startSeats", std::vector<int>(summary.startSeats.begin(), summary.startSeats.end()))
      .Field("patterns", std::vector<int>(summary.patterns.begin(), summary.patterns.end()))
      .Field("bids", std::vector<int>(summary.bids.begin(), summary.bids.end()))
      .Field("userBids", std::vector<int>(summary.userBids.begin(), summary.userBids.end()))
      .Field("nilBids", summary.nilBids)
      .Field("cardsPlayed", summary.cardsPlayed)
      .Field("userCards", summary.userCards)
      .Field("tricks", summary.tricks)
      .Field("roundsPlayed", summary.roundsPlayed)
      .Field("roundEvents", summary.roundEvents)
      .Field("taps", summary.taps)
      .Field("hintTaps", summary.hintTaps)
      .Field("nilTaps", summary.nilTaps)
      .Field("ignoredTaps", summary.ignoredTaps)
      .Field("tapFaults", summary.tapFaults)
      .Field("roundEndTaps", summary.roundEndTaps)
      .Field("startTaps", summary.startTaps)
      .Field("layoutTaps", summary.layoutTaps)
      .Field("closeTaps", summary.closeTaps)
      .Field("newGameTaps", summary.newGameTaps)
      .Field("emoteTaps", summary.emoteTaps)
      .Field("settingsTaps", summary.settingsTaps)
      .Field("lobbyVisits", summary.lobbyVisits)
      .Field("undoTaps", summary.undoTaps)
      .Field("claimTaps", summary.claimTaps)
      .Field("undos", summary.undos)
      .Field("claims", summary.claims)
      .Field("restarts", summary.restarts)
      .Field("resumes", summary.resumes)
      .Field("violations", summary.violations)
      .Field("firstViolations", summary.firstViolations)
      .Number("frames", summary.frames)
      .Number("framesStepped", summary.framesStepped)
      .Millis("virtualSeconds", std::llround(summary.virtualSeconds * 1000.0))
      .Millis("wallSeconds", std::llround(wallSeconds * 1000.0))
      .Bool("stalled", summary.stalled);
  if (summary.peakMemoryKiB >= 0)
    line.Number("peakMemoryKiB", summary.peakMemoryKiB);
  return line.str();
}
