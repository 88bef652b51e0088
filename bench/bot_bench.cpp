#include <benchmark/benchmark.h>

#include <string>

#include "bots/card_choice.h"
#include "engine/random.h"

namespace {

// Seat C in the sixth trick of a partnership round: five tricks gathered, the partner led
// a low heart and the opponent after it covered with the queen, so the seat weighs its ace
// against the partner's chances. This walks most of the regular cases.
bots::BotPosition MidRoundPosition() {
  bots::BotPosition position;
  position.seat = 2;
  position.cardList = {"H13", "H04", "D12", "D03", "C09", "S10", "S05", "S02"};
  position.trick.chosenSuit = "H";
  position.trick.highest = 11;
  position.trick.highestPlayer = "3";
  position.trick.cards = {{"H07", 0}, {"H11", 3}};
  position.thrownCardRecords = {"C13", "C02", "C05", "C07", "D13", "D02", "D05",
                                "D08", "C12", "C03", "C04", "C06", "D11", "D04",
                                "D06", "D07", "H12", "H02", "H03", "H05"};
  position.bids = {3, 4, 3, 2};
  position.points = {2, 1, 1, 1};
  position.gameMode = "team";
  position.gameDiff = "competative";
  position.spadesBroken = false;
  return position;
}

// One computer seat's card choice, as `BotManager` asks for it on every bot turn.
void BM_BotDecision(benchmark::State& state) {
  const bots::BotPosition position = MidRoundPosition();
  SeededRandom random(7);
  if (bots::PickBotCard(position, random).empty()) {
    state.SkipWithError("the position gives no card");
    return;
  }
  for (auto _ : state) {
    std::string card = bots::PickBotCard(position, random);
    benchmark::DoNotOptimize(card);
  }
}
BENCHMARK(BM_BotDecision);

}  // namespace
