#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bots/coach.h"
#include "bots/coach_review.h"
#include "bots/expert_player.h"
#include "match/match_model.h"

namespace {

// Small, so the positions are made quickly; the hints below use the table's own budget.
constexpr expert::Budget kPlayBudget{30, 30, 4};
constexpr int kRounds = 12;

struct Recorded {
  std::vector<expert::SeatView> views;  // seat A's card decisions with a choice
  std::vector<coach::PlayedRound> rounds;
};

// Rounds of four expert seats at a small budget, from shuffled deals; seat A's positions and
// the rounds as played.
const Recorded& Positions() {
  static const Recorded recorded = [] {
    Recorded out;
    std::mt19937 shuffle(2027);
    for (int r = 0; r < kRounds; ++r) {
      match::MatchModel model(match::MatchConfig::For("team", "expert", 0, "clock", 1, r % 4));
      std::vector<std::string> deck;
      for (int card = 0; card < expert::kCards; ++card)
        deck.push_back(expert::NameOf(card));
      std::shuffle(deck.begin(), deck.end(), shuffle);
      match::DealCommand deal;
      for (std::size_t i = 0; i < deck.size(); ++i)
        deal.hands[i % cards::kSeats].push_back(deck[i]);
      model.Apply(deal);
      while (model.state().phase == match::Phase::kBidding) {
        const int seat = model.state().turn;
        const expert::SeatView view = coach::ExpertViewOf(model.ViewOf(seat));
        const std::vector<int> legal = model.LegalBids(seat);
        int bid = expert::ExpertBid(view, expert::DecisionSeed(5, view), kPlayBudget);
        if (std::find(legal.begin(), legal.end(), bid) == legal.end())
          bid = legal.back();
        model.Apply(match::BidCommand{seat, bid});
      }
      while (model.state().phase == match::Phase::kPlaying && model.state().tricksDone < 13) {
        const int seat = model.state().turn;
        const expert::SeatView view = coach::ExpertViewOf(model.ViewOf(seat));
        if (seat == 0 && model.LegalCards(0).size() > 1)
          out.views.push_back(view);
        model.Apply(match::PlayCommand{
            seat, expert::ExpertCard(view, expert::DecisionSeed(5, view), kPlayBudget)});
      }
      out.rounds.push_back(coach::RoundOfModel(model));
    }
    return out;
  }();
  return recorded;
}

double At(std::vector<double> values, double fraction) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// One card hint at the table's budget on each of seat A's positions in turn: the spread of
// the hint's time (p50 and p99, in milliseconds) and how often its card is the one the
// expert itself throws there, on the same deals and on deals of its own.
void BM_CoachCardHint(benchmark::State& state) {
  const std::vector<expert::SeatView>& views = Positions().views;
  std::vector<double> millis;
  int agreed = 0;
  int agreedOtherSeed = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const expert::SeatView& view = views[next++ % views.size()];
    const std::uint64_t seed = expert::DecisionSeed(1, view);
    const auto begin = std::chrono::steady_clock::now();
    coach::CardHint hint = coach::HintCard(view, seed);
    const auto end = std::chrono::steady_clock::now();
    millis.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    state.PauseTiming();
    agreed += hint.card == expert::ExpertCard(view, seed) ? 1 : 0;
    // An expert seat draws its own deals (another seed): how often it still plays the same.
    agreedOtherSeed += hint.card == expert::ExpertCard(view, expert::DecisionSeed(2, view)) ? 1 : 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(hint);
  }
  state.counters["p50_ms"] = At(millis, 0.5);
  state.counters["p99_ms"] = At(millis, 0.99);
  state.counters["agrees"] = millis.empty() ? 0 : static_cast<double>(agreed) / millis.size();
  state.counters["agreesOtherSeed"] =
      millis.empty() ? 0 : static_cast<double>(agreedOtherSeed) / millis.size();
  state.counters["positions"] = static_cast<double>(views.size());
}
BENCHMARK(BM_CoachCardHint)->Unit(benchmark::kMillisecond)->Iterations(200);

// One bid hint on each round's opening hand of seat A.
void BM_CoachBidHint(benchmark::State& state) {
  const std::vector<coach::PlayedRound>& rounds = Positions().rounds;
  std::size_t next = 0;
  for (auto _ : state) {
    const coach::PlayedRound& round = rounds[next++ % rounds.size()];
    expert::SeatView view;
    view.seat = 0;
    view.hand = round.dealt[0];
    view.firstSeat = round.firstSeat;
    view.flow = round.flow;
    coach::BidHint hint = coach::HintBid(view, 1);
    benchmark::DoNotOptimize(hint);
  }
}
BENCHMARK(BM_CoachBidHint)->Unit(benchmark::kMillisecond);

// The review of seat A's round (its bid and thirteen cards) at the review's budget.
void BM_CoachRoundReview(benchmark::State& state) {
  const std::vector<coach::PlayedRound>& rounds = Positions().rounds;
  std::size_t next = 0;
  for (auto _ : state) {
    coach::RoundReview review = coach::ReviewPlayerRound(rounds[next++ % rounds.size()], 0, 1);
    benchmark::DoNotOptimize(review);
  }
}
BENCHMARK(BM_CoachRoundReview)->Unit(benchmark::kMillisecond);

}  // namespace
