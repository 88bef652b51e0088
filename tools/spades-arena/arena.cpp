#include "tools/spades-arena/arena.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "bidding/bid_estimate.h"
#include "bots/card_choice.h"
#include "engine/json_line.h"
#include "engine/random.h"
#include "match/card.h"
#include "match/deal_rules.h"
#include "match/history_lines.h"
#include "match/match_model.h"
#include "match/scoring.h"
#include "match/trick_rules.h"
#include "match/turn_order.h"
#include "tools/spades-arena/pipe_seats.h"

namespace arena {

namespace {

constexpr int kMaxRounds = 300;  // a match still undecided by then is given up
// The virtual clock of a recorded match: a step per event, as the table roughly paces them.
constexpr long long kStepMillis = 500;
constexpr std::uint64_t kDealStream = 0xDEA1;
constexpr std::uint64_t kBotStream = 0xB075;

using CardList = std::vector<std::string>;

std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream, int index) {
  return expert::MixSeed(expert::MixSeed(seed, stream), static_cast<std::uint64_t>(index));
}

bool IsRule(Policy policy) {
  return policy == Policy::kRuleRelax || policy == Policy::kRuleCompetitive;
}

// Number of consecutive matches that replay the same deals. Four rotations bring a dealt hand to
// each solo seat; in team mode two are enough, since moving the hands by one seat already gives
// them to the other team.
int GroupSize(const ArenaOptions& options) {
  return options.mode == scoring::kSoloMode ? cards::kSeats : 2;
}

// The process clock adds up the CPU time of all threads, so with several workers the difference of
// two readings can exceed the wall time.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The table's difficulty that the seats amount to, for the match line.
std::string DiffOf(const std::array<Policy, 4>& seats) {
  if (seats[1] == Policy::kRuleRelax || seats[3] == Policy::kRuleRelax)
    return "relax";
  if (seats[1] == Policy::kExpert && seats[2] == Policy::kExpert && seats[3] == Policy::kExpert)
    return "expert";
  return "competative";
}

// One match at the arena's table: its deals and each seat's decisions (the one place seats
// are told apart by who plays them) go to the match model as commands; the model's events
// are the record and the tallies.
class ArenaTable {
 public:
  ArenaTable(const ArenaOptions& options, int index, PipeSeats* pipes)
      : options_(options),
        pipes_(pipes),
        index_(index),
        solo_(options.mode == scoring::kSoloMode),
        rotation_(index % GroupSize(options)),
        deals_(StreamSeed(options.seed, kDealStream, index / GroupSize(options))),
        bots_(PlayStreamSeed(options, index)),
        model_(ConfigOf(options,
                        (turn_order::PickStartingSeat(deals_) + rotation_) % cards::kSeats)) {}

  MatchResult Run() {
    try {
      for (int round = 1; round <= kMaxRounds && model_.state().phase != match::Phase::kOver;
           ++round) {
        Deal();
        while (model_.state().phase == match::Phase::kBidding)
          Bid(model_.state().turn);
        while (model_.state().phase == match::Phase::kPlaying)
          Throw(model_.state().turn);
      }
    } catch (PipeSeatFailure& failure) {
      failure.match = index_ + 1;
      failure.round = model_.state().round;
      throw;
    }
    result_.endMillis = clock_;
    return std::move(result_);
  }

 private:
  static match::MatchConfig ConfigOf(const ArenaOptions& options, int start) {
    match::MatchConfig config =
        match::MatchConfig::For(options.mode, DiffOf(options.seats), options.length, options.flow,
                                options.mercy, start, options.rules);
    for (std::size_t s = 0; s < options.seats.size(); ++s) {
      const Policy policy = options.seats[s];
      config.policies.push_back(policy == Policy::kPipe
                                    ? std::string(kPipePrefix) + options.pipeCommands[s]
                                    : std::string(PolicyName(policy)));
    }
    return config;
  }

  // Which tally a seat's round counts in.
  std::size_t SideOf(int seat) const {
    return solo_ ? static_cast<std::size_t>(seat) : static_cast<std::size_t>(cards::IsTeamB(seat));
  }

  Policy PolicyOf(int seat) const { return options_.seats[static_cast<std::size_t>(seat)]; }

  std::string RuleDiff(int seat) const {
    return PolicyOf(seat) == Policy::kRuleRelax ? "relax" : "competative";
  }

  // Sends a command the caller has checked and takes in what it made happen.
  void Send(const match::Command& command) {
    const match::Outcome outcome = model_.Apply(command);
    for (const match::MatchEvent& event : outcome.events) {
      // Lines are built only when recorded: the arena's speed is the bots' speed.
      if (options_.record && !match::HistoryEventName(event).empty()) {
        clock_ += kStepMillis;
        result_.lines.push_back(match::HistoryLine(event, index_ + 1, clock_));
      }
      if (const auto* scored = std::get_if<match::RoundScored>(&event)) {
        Tally(*scored);
        ++result_.rounds;
      } else if (const auto* ended = std::get_if<match::MatchEnded>(&event)) {
        result_.decided = true;
        result_.winner = ended->winner;
        Finish(ended->totals);
      }
    }
  }

  void Deal() {
    deal_rules::Deal deal = deal_rules::DealRound(steer_, deals_);
    match::DealCommand command;
    command.pattern = deal.pattern;
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      command.hands[static_cast<std::size_t>((seat + rotation_) % cards::kSeats)] =
          std::move(deal.hands[static_cast<std::size_t>(seat)]);
    }
    Send(command);
  }

  expert::SeatView ExpertView(const match::SeatView& seen) const {
    return expert::ViewOfSeat(seen);
  }

  // Files the duration under the seat's policy, not the seat, so several seats with one policy
  // share a list. What the callable does besides deciding, such as building the expert's view, is
  // part of the measured time.
  template <class F>
  auto Timed(int seat, F decide) {
    const auto begin = std::chrono::steady_clock::now();
    auto choice = decide();
    const auto end = std::chrono::steady_clock::now();
    result_.micros[static_cast<std::size_t>(PolicyOf(seat))].push_back(
        std::chrono::duration<double, std::micro>(end - begin).count());
    ++result_.decisions;
    return choice;
  }

  // The seat's policy decides from the seat's view; this is the one place seats are told
  // apart by who plays them.
  match::BidCommand DecideBid(const match::SeatView& view) {
    switch (PolicyOf(view.seat)) {
      case Policy::kExpert: {
        const expert::SeatView seen = ExpertView(view);
        if (model_.BlindNilAllowed(view.seat)) {
          // Decided before the seat looks at its cards: neither the choice nor its seed
          // reads the hand.
          expert::SeatView unseen = seen;
          unseen.hand.clear();
          if (expert::ExpertBlindNil(unseen, expert::DecisionSeed(options_.seed, unseen),
                                     options_.budget))
            return {view.seat, 0, true};
        }
        return {view.seat, expert::ExpertBid(seen, expert::DecisionSeed(options_.seed, seen),
                                             options_.budget)};
      }
      case Policy::kPipe: {
        const PipeSeats::BidReply reply = pipes_->Bid(ExpertView(view), model_.LegalBids(view.seat),
                                                      model_.BlindNilAllowed(view.seat));
        return {view.seat, reply.bid, reply.blind};
      }
      default: {
        // Rule seats bid as the table's bots; seat A's random player takes the hint's bid.
        // They know no least partnership bid: a bid under it is lifted, as at the table.
        const int bid = bidding::BiddingPredictionAlgorithm(view.seat, view.hand, bots_);
        const int partner = view.config.solo()
                                ? match::kNoBid
                                : view.bids[static_cast<std::size_t>(cards::PartnerOf(view.seat))];
        return {view.seat,
                house_rules::AllowedBid(view.config.rules, view.config.solo(), partner, bid)};
      }
    }
  }

  std::string DecideCard(const match::SeatView& view) {
    switch (PolicyOf(view.seat)) {
      case Policy::kExpert: {
        const expert::SeatView seen = ExpertView(view);
        return expert::ExpertCard(seen, expert::DecisionSeed(options_.seed, seen), options_.budget);
      }
      case Policy::kPipe:
        return pipes_->Card(ExpertView(view), model_.LegalCards(view.seat), view.spadesBroken);
      case Policy::kRandom: {
        const CardList legal = model_.LegalCards(view.seat);
        return legal.empty() ? std::string()
                             : legal[static_cast<std::size_t>(
                                   bots_.Range(0, static_cast<int>(legal.size())))];
      }
      default: {
        bots::BotPosition position;
        position.seat = view.seat;
        position.cardList = view.hand;
        position.trick = view.trick;
        position.thrownCardRecords = view.completed;
        position.bids = view.bids;
        position.points = view.tricks;
        position.gameMode = view.config.mode;
        position.gameDiff = RuleDiff(view.seat);
        position.spadesBroken = view.spadesBroken;
        return bots::PickBotCard(position, bots_);
      }
    }
  }

  void Bid(int seat) {
    match::BidCommand bid = Timed(seat, [&] { return DecideBid(model_.ViewOf(seat)); });
    if (!model_.BidRefusal(seat, bid.bid, bid.blind).empty()) {
      ++result_.illegal;
      bid.blind = false;
      const std::vector<int> legal = model_.LegalBids(seat);
      // The legal bid nearest to the one refused, the lower on a tie.
      int nearest = legal.front();
      for (int one : legal) {
        if (std::abs(one - bid.bid) < std::abs(nearest - bid.bid))
          nearest = one;
      }
      bid.bid = nearest;
    }
    Send(bid);
  }

  void Throw(int seat) {
    std::string card = Timed(seat, [&] { return DecideCard(model_.ViewOf(seat)); });
    if (!model_.PlayRefusal(seat, card).empty()) {
      ++result_.illegal;
      const CardList legal = model_.LegalCards(seat);
      card = legal.empty() ? std::string() : legal.front();
    }
    Send(match::PlayCommand{seat, card});
  }

  void Tally(const match::RoundScored& round) {
    for (int seat = 0; seat < cards::kSeats; ++seat) {
      const auto at = static_cast<std::size_t>(seat);
      SideTally& side = result_.sides[SideOf(seat)];
      if (round.bids[at] == 0) {
        ++side.nilBids;
        ++(round.tricks[at] == 0 ? side.nilMade : side.nilBroken);
      }
    }
    const int groups = solo_ ? cards::kSeats : 2;
    for (int g = 0; g < groups; ++g) {
      int bid = 0;
      int tricks = 0;
      for (int seat = 0; seat < cards::kSeats; ++seat) {
        if (static_cast<int>(SideOf(seat)) != g)
          continue;
        bid += round.bids[static_cast<std::size_t>(seat)];
        tricks += round.tricks[static_cast<std::size_t>(seat)];
      }
      SideTally& side = result_.sides[static_cast<std::size_t>(g)];
      if (tricks < bid)
        ++side.sets;
      else
        side.bags += tricks - bid;
      // The count the round leaves is the one before, plus the round's bags, less ten for
      // each penalty paid.
      if (static_cast<std::size_t>(g) < round.bags.size()) {
        const auto at = static_cast<std::size_t>(g);
        const int before = bagsHeld_[at] + scoring::RoundBags(bid, tricks);
        side.bagPenalties += std::max(0, before - round.bags[at]) / house_rules::kBagsPerPenalty;
        bagsHeld_[at] = round.bags[at];
      }
    }
  }

  // Margin is the lead over the best other side, negative for a side that trails. Solo totals 100,
  // 250, 180, 40 give margins -150, 70, -70 and -210. With two teams the margins are each other's
  // negatives.
  void Finish(const std::vector<int>& totals) {
    const std::size_t groups = totals.size();
    for (std::size_t g = 0; g < groups; ++g) {
      SideTally& side = result_.sides[g];
      side.matches = 1;
      const std::string name = solo_ ? cards::SeatLetter(static_cast<int>(g))
                                     : std::string(1, static_cast<char>('A' + g));
      side.wins = result_.winner == name ? 1 : 0;
      int bestOther = INT32_MIN;
      for (std::size_t o = 0; o < groups; ++o) {
        if (o != g)
          bestOther = std::max(bestOther, totals[o]);
      }
      side.margin = totals[g] - bestOther;
    }
  }

  const ArenaOptions& options_;
  PipeSeats* const pipes_;
  const int index_;
  const bool solo_;
  const int rotation_;
  SeededRandom deals_;
  SeededRandom bots_;
  deal_rules::SteerState steer_;
  match::MatchModel model_;

  MatchResult result_;
  long long clock_ = 0;
  std::array<int, 4> bagsHeld_{};  // under the bags rule, per side, before the round
};

// Writes the `"t":` of a line anew, moved on by `offsetMillis`.
std::string ShiftTime(const std::string& line, long long offsetMillis) {
  // The leading quote keeps the search from stopping inside "event":, which also ends in t":. The
  // time must be followed by another field, because its end is found by the next comma.
  const std::string key = "\"t\":";
  const std::size_t at = line.find(key);
  if (at == std::string::npos)
    return line;
  const std::size_t from = at + key.size();
  const std::size_t to = line.find(',', from);
  const std::string number = line.substr(from, to - from);
  // Seconds and the three decimals are read as separate integers, which avoids floating-point
  // rounding: 12.050 becomes 12 * 1000 + 50 = 12050.
  const std::size_t dot = number.find('.');
  const long long millis =
      std::stoll(number.substr(0, dot)) * 1000 + std::stoll(number.substr(dot + 1));
  const std::string shifted = JsonLine().Millis("t", millis + offsetMillis).str();
  // `shifted` is {"t":N.NNN}: keep only the number.
  const std::string value = shifted.substr(key.size() + 1, shifted.size() - key.size() - 2);
  return line.substr(0, from) + value + line.substr(to);
}

}  // namespace

std::optional<Policy> ParsePolicy(std::string_view name, std::string* command) {
  if (name.substr(0, kPipePrefix.size()) == kPipePrefix) {
    if (command != nullptr)
      *command = std::string(name.substr(kPipePrefix.size()));
    return Policy::kPipe;
  }
  for (Policy policy :
       {Policy::kRuleRelax, Policy::kRuleCompetitive, Policy::kExpert, Policy::kRandom}) {
    if (name == PolicyName(policy))
      return policy;
  }
  return std::nullopt;
}

std::string_view PolicyName(Policy policy) {
  switch (policy) {
    case Policy::kRuleRelax:
      return "rule-relax";
    case Policy::kRuleCompetitive:
      return "rule-competative";
    case Policy::kExpert:
      return "expert";
    case Policy::kRandom:
      return "random";
    case Policy::kPipe:
      return "pipe";
  }
  return "random";
}

std::string CheckOptions(const ArenaOptions& options) {
  if (IsRule(options.seats[0]))
    return "seat A plays expert, random or a pipe: the rule bots are written for seats B, C and D";
  for (std::size_t s = 0; s < options.seats.size(); ++s) {
    if (options.seats[s] == Policy::kPipe && options.pipeCommands[s].empty())
      return "a pipe seat needs a command: pipe:COMMAND";
  }
  if (options.mode != "team" && options.mode != scoring::kSoloMode)
    return "--mode is team or solo";
  if (options.length != 0 && options.length != 1)
    return "--length is 0 or 1";
  if (options.matches < 1)
    return "--matches must be at least 1";
  if (options.threads < 1)
    return "--threads must be at least 1";
  if (!(options.pipeTimeout > 0))
    return "--pipe-timeout must be more than 0";
  return {};
}

// Uses the match index rather than the group number, so matches that share deals still draw their
// own random choices for the bots.
std::uint64_t PlayStreamSeed(const ArenaOptions& options, int index) {
  return StreamSeed(options.seed, kBotStream, index);
}

MatchResult PlayMatch(const ArenaOptions& options, int index, PipeSeats* pipes) {
  return ArenaTable(options, index, pipes).Run();
}

namespace {

// The running figures of a run: every match is added once, in match order, and forgotten.
class RunTally {
 public:
  RunTally(const ArenaOptions& options, Summary& summary)
      : summary_(summary),
        sides_(options.mode == scoring::kSoloMode ? cards::kSeats : 2),
        group_(GroupSize(options)) {}

  void Add(const MatchResult& result, int index) {
    summary_.rounds += result.rounds;
    summary_.undecided += result.decided ? 0 : 1;
    summary_.illegal += result.illegal;
    summary_.decisions += result.decisions;
    for (std::size_t p = 0; p < kPolicies; ++p) {
      for (double micros : result.micros[p])
        summary_.times[p].Add(micros);
    }
    for (std::size_t s = 0; s < sides_; ++s) {
      SideTally& total = summary_.sides[s];
      const SideTally& one = result.sides[s];
      total.matches += 1;
      total.wins += one.wins;
      total.margin += one.margin;
      total.bags += one.bags;
      total.bagPenalties += one.bagPenalties;
      total.sets += one.sets;
      total.nilBids += one.nilBids;
      total.nilMade += one.nilMade;
      total.nilBroken += one.nilBroken;
      groupWins_[s] += one.wins / static_cast<double>(group_);
    }
    // A deal's rotations make one sample of the win rate: its share of wins.
    if (index % group_ == group_ - 1) {
      for (std::size_t s = 0; s < sides_; ++s) {
        sum_[s] += groupWins_[s];
        squares_[s] += groupWins_[s] * groupWins_[s];
        groupWins_[s] = 0;
      }
      ++groups_;
    }
  }

  void Finish() {
    for (std::size_t s = 0; s < sides_; ++s) {
      // A last deal not played in every rotation counts as a sample of its own.
      double sum = sum_[s];
      double squares = squares_[s];
      double n = static_cast<double>(groups_);
      if (summary_.sides[s].matches % group_ != 0) {
        sum += groupWins_[s];
        squares += groupWins_[s] * groupWins_[s];
        n += 1;
      }
      const double mean = n > 0 ? sum / n : 0;
      const double variance = n > 1 ? std::max(0.0, (squares - n * mean * mean) / (n - 1)) : 0;
      const double half = n > 0 ? 1.96 * std::sqrt(variance / n) : 0;
      const int matches = summary_.sides[s].matches;
      summary_.winRate[s] = matches ? summary_.sides[s].wins / static_cast<double>(matches) : 0;
      summary_.winRate95[s] = {std::max(0.0, mean - half), std::min(1.0, mean + half)};
    }
  }

 private:
  Summary& summary_;
  const std::size_t sides_;
  const int group_;
  std::array<double, 4> groupWins_{};
  std::array<double, 4> sum_{};
  std::array<double, 4> squares_{};
  long long groups_ = 0;
};

std::string FailureLine(const PipeSeatFailure& failure, const ArenaOptions& options) {
  std::string line = "seat " + std::to_string(failure.seat) + " (" + std::string(kPipePrefix) +
                     options.pipeCommands[static_cast<std::size_t>(failure.seat)] + ")";
  if (failure.match > 0)
    line += ", match " + std::to_string(failure.match) + ", round " + std::to_string(failure.round);
  line += ": " + failure.problem;
  if (!failure.request.empty())
    line += "; asked: " + failure.request.substr(0, 200);
  return line;
}

}  // namespace

Summary RunArena(const ArenaOptions& options,
                 const std::function<void(const std::string& line)>& record) {
  Summary summary;
  const double cpuStart = CpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  RunTally tally(options, summary);
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::mutex writing;
  int written = 0;
  long long clock = 0;
  // Matches done ahead of an earlier one still in play: at most about one per thread.
  std::map<int, MatchResult> waiting;
  // Lines and figures are taken in match order as soon as every earlier match is done.
  const auto flush = [&] {
    for (auto at = waiting.find(written); at != waiting.end(); at = waiting.find(written)) {
      const MatchResult& result = at->second;
      if (record) {
        for (const std::string& line : result.lines)
          record(ShiftTime(line, clock));
      }
      clock += result.endMillis;
      tally.Add(result, written);
      waiting.erase(at);
      ++written;
    }
  };
  const bool anyPipe =
      std::find(options.seats.begin(), options.seats.end(), Policy::kPipe) != options.seats.end();
  const auto fail = [&](const PipeSeatFailure& failure) {
    const std::lock_guard<std::mutex> lock(writing);
    if (summary.failure.empty())
      summary.failure = FailureLine(failure, options);
    stop = true;
  };
  const auto work = [&] {
    std::array<std::string, 4> commands;
    for (std::size_t s = 0; s < commands.size(); ++s) {
      if (options.seats[s] == Policy::kPipe)
        commands[s] = options.pipeCommands[s];
    }
    // Each thread's own programs, ended when it has no more matches to play.
    std::unique_ptr<PipeSeats> pipes;
    try {
      if (anyPipe) {
        pipes = std::make_unique<PipeSeats>(commands, options.pipeTimeout);
        pipes->Start();
      }
      while (!stop) {
        const int index = next.fetch_add(1);
        if (index >= options.matches)
          return;
        MatchResult result = PlayMatch(options, index, pipes.get());
        const std::lock_guard<std::mutex> lock(writing);
        waiting.emplace(index, std::move(result));
        flush();
      }
    } catch (const PipeSeatFailure& failure) {
      fail(failure);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 1; t < options.threads; ++t)
    threads.emplace_back(work);
  work();
  for (std::thread& thread : threads)
    thread.join();
  summary.cpuSeconds = CpuSeconds() - cpuStart;
  summary.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  summary.matches = written;
  tally.Finish();
  return summary;
}

std::string SummaryJson(const Summary& summary, const ArenaOptions& options) {
  std::ostringstream out;
  out.precision(4);
  out << std::fixed;
  const bool solo = options.mode == scoring::kSoloMode;
  out << "{\"summary\":\"spades-arena\",\"matches\":" << summary.matches
      << ",\"seed\":" << options.seed << ",\"mode\":\"" << options.mode
      << "\",\"length\":" << options.length << ",\"threads\":" << options.threads
      << ",\"policies\":[";
  for (std::size_t s = 0; s < 4; ++s) {
    const std::string name = options.seats[s] == Policy::kPipe
                                 ? std::string(kPipePrefix) + options.pipeCommands[s]
                                 : std::string(PolicyName(options.seats[s]));
    out << (s ? "," : "") << JsonLine::Quote(name);
  }
  out << "],\"playSamples\":" << options.budget.playSamples
      << ",\"bidSamples\":" << options.budget.bidSamples;
  const auto side = [&](std::size_t s) {
    const SideTally& t = summary.sides[s];
    std::ostringstream o;
    o.precision(4);
    o << std::fixed;
    o << "{\"matches\":" << t.matches << ",\"wins\":" << t.wins
      << ",\"winRate\":" << summary.winRate[s] << ",\"winRate95\":[" << summary.winRate95[s][0]
      << "," << summary.winRate95[s][1]
      << "],\"avgMargin\":" << (t.matches ? static_cast<double>(t.margin) / t.matches : 0.0)
      << ",\"bags\":" << t.bags;
    if (options.rules.bags)
      o << ",\"bagPenalties\":" << t.bagPenalties;
    o << ",\"sets\":" << t.sets << ",\"nilBids\":" << t.nilBids << ",\"nilMade\":" << t.nilMade
      << ",\"nilBroken\":" << t.nilBroken << "}";
    return o.str();
  };
  if (solo) {
    out << ",\"seats\":{";
    for (std::size_t s = 0; s < cards::kSeats; ++s)
      out << (s ? "," : "") << "\"" << cards::SeatLetter(static_cast<int>(s)) << "\":" << side(s);
    out << "}";
  } else {
    out << ",\"a\":" << side(0) << ",\"b\":" << side(1);
  }
  out << ",\"rounds\":" << summary.rounds << ",\"undecided\":" << summary.undecided
      << ",\"illegal\":" << summary.illegal << ",\"decisions\":" << summary.decisions
      << ",\"cpuSeconds\":" << summary.cpuSeconds << ",\"wallSeconds\":" << summary.wallSeconds
      << ",\"matchesPerCpuSecond\":"
      << (summary.cpuSeconds > 0 ? summary.matches / summary.cpuSeconds : 0.0)
      << ",\"decisionsPerSecond\":"
      << (summary.cpuSeconds > 0 ? static_cast<double>(summary.decisions) / summary.cpuSeconds
                                 : 0.0)
      << ",\"decisionMs\":{";
  bool first = true;
  for (Policy policy : {Policy::kRuleRelax, Policy::kRuleCompetitive, Policy::kExpert,
                        Policy::kRandom, Policy::kPipe}) {
    const DecisionTimes& times = summary.times[static_cast<std::size_t>(policy)];
    if (times.count() == 0)
      continue;
    out << (first ? "" : ",") << "\"" << PolicyName(policy) << "\":{\"count\":" << times.count()
        << ",\"p50\":" << times.QuantileMicros(0.5) / 1000
        << ",\"p99\":" << times.QuantileMicros(0.99) / 1000
        << ",\"max\":" << times.maxMicros() / 1000 << "}";
    first = false;
  }
  out << "}}";
  return out.str();
}

}  // namespace arena
