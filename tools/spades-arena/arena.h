#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bots/expert_player.h"
#include "match/house_rules.h"
#include "tools/spades-arena/decision_times.h"

// The core of spades-arena: whole matches played headless by a policy per seat, through the
// table's own match model (match/match_model.h) with the table's deal rules and bots,
// without a scene.
// Deals come from a random stream of their own, independent of play; each deal is played
// once per rotation of the hands (two in a partnership match, the second with every hand one
// seat on; four in solo), so every side plays every side's cards. A match depends only on
// the seed and its number, so the results are the same whatever the thread count.
namespace arena {

// kPipe: a seat played by another program (`pipe:COMMAND`), asked through the seat protocol.
enum class Policy { kRuleRelax, kRuleCompetitive, kExpert, kRandom, kPipe };
inline constexpr std::size_t kPolicies = 5;
inline constexpr std::string_view kPipePrefix = "pipe:";

// A policy name; "pipe:COMMAND" reads as kPipe with the command in `command`.
std::optional<Policy> ParsePolicy(std::string_view name, std::string* command = nullptr);
std::string_view PolicyName(Policy policy);

struct ArenaOptions {
  int matches = 100;
  std::uint64_t seed = 1;
  std::string mode = "team";  // "team" or "solo"
  int length = 0;             // 0 or 1: the match targets and the Nil value
  std::string flow = "clock";
  int mercy = 1;
  house_rules::HouseRules rules;  // the house rules every match is played by
  std::array<Policy, 4> seats = {Policy::kExpert, Policy::kRuleCompetitive, Policy::kExpert,
                                 Policy::kRuleCompetitive};
  std::array<std::string, 4> pipeCommands;  // the command of each kPipe seat
  double pipeTimeout = 10;                  // seconds a pipe seat may take to reply
  int threads = 1;
  expert::Budget budget;
  bool record = false;  // keep every match's hand history
};

// Checks what the table demands of the seats: seat A is never a rule policy.
std::string CheckOptions(const ArenaOptions& options);

// One side's (team) or seat's (solo) tallies over the matches.
struct SideTally {
  int matches = 0;
  int wins = 0;
  long long margin = 0;  // final score less the best other final score, summed
  int bags = 0;          // overtricks
  int bagPenalties = 0;  // under the bags rule: the penalties paid
  int sets = 0;          // rounds that fell short of the bid
  int nilBids = 0;
  int nilMade = 0;
  int nilBroken = 0;
};

struct MatchResult {
  int rounds = 0;
  bool decided = false;
  std::string winner;                // "A"/"B" (team) or "A".."D" (solo); empty when undecided
  std::array<SideTally, 4> sides{};  // team: [0] side a, [1] side b; solo: seats
  int illegal = 0;                   // throws or bids the table would not take (replaced)
  int decisions = 0;
  // Decision times in microseconds per policy (measured, never acted on).
  std::array<std::vector<double>, kPolicies> micros;
  // Hand-history lines, their "t" counted from the match's own start.
  std::vector<std::string> lines;
  long long endMillis = 0;
};

class PipeSeats;
// `pipes` plays the kPipe seats (a thread's own); a pipe seat that fails throws
// PipeSeatFailure (tools/spades-arena/pipe_seats.h).
MatchResult PlayMatch(const ArenaOptions& options, int index, PipeSeats* pipes = nullptr);

// The seed of match `index`'s play stream: the rule bots' and the random player's draws,
// in the order the table's bots take them.
std::uint64_t PlayStreamSeed(const ArenaOptions& options, int index);

struct Summary {
  int matches = 0;
  std::array<SideTally, 4> sides{};
  std::array<double, 4> winRate{};
  std::array<std::array<double, 2>, 4> winRate95{};
  int rounds = 0;
  int undecided = 0;
  int illegal = 0;
  long long decisions = 0;
  std::array<DecisionTimes, kPolicies> times;  // decision times, per policy
  double cpuSeconds = 0;
  double wallSeconds = 0;
  // Why the run stopped early (a pipe seat failed): the seat, the match, the round, what
  // was wrong and the request, as one line; empty when every match was played.
  std::string failure;
};

// Plays the matches on `options.threads` threads; with `record`, every line in match order.
// The summary is gathered as the matches end, so the run's memory does not grow with it.
Summary RunArena(const ArenaOptions& options,
                 const std::function<void(const std::string& line)>& record = {});

// The summary as one JSON line (no line end).
std::string SummaryJson(const Summary& summary, const ArenaOptions& options);

}  // namespace arena
