#include "match/match_keeper.h"

#include <gtest/gtest.h>

#include "bots/expert_seat.h"
#include "match/deal_manager.h"
#include "match/journal_store.h"
#include "match/match_equality.h"
#include "presentation/seat_labels.h"
#include "tests/match/quick_player.h"
#include "tests/match/table_fixture.h"

namespace {

// The table keeps its match in the store as it plays: what the store holds after any
// command restores the driver's match exactly, with the bots' names and the random source.
TEST(MatchKeeper, TheTableKeepsItsMatchInTheStoreAsItPlays) {
  QuickTable table;
  table.Load(3);
  std::size_t seen = 0;
  const double end = table.world.Seconds() + 300;
  while (table.world.Seconds() < end && table.Events("round").empty()) {
    if (!table.Step())
      table.world.RunFrames(1);
    const match::MatchModel* model = table.driver().model();
    if (model == nullptr || model->journal().size() == seen)
      continue;
    seen = model->journal().size();
    const match::StoredJournal stored = match::LoadJournal(table.world.store());
    ASSERT_TRUE(stored.journal) << stored.line;
    EXPECT_TRUE(match::RestoreMatch(*stored.journal).state() == model->state());
    EXPECT_EQ(stored.journal->config.id, model->config().id);
    const SeatLabels::Chosen& names = SeatLabels::chosen();
    EXPECT_EQ(stored.journal->Get("names"),
              names.names[0] + "," + names.names[1] + "," + names.names[2]);
    EXPECT_EQ(stored.journal->Get("random"), table.world.engine().Rand().State());
  }
  EXPECT_GT(seen, 40u);
}

// What the table keeps beside the model comes back as it was: the bots' names, the expert's
// seed and the deal cycle; a deal cycle that is not sound is refused whole. (The test
// world's scripted source has no state to keep; the seeded source's own test restores one.)
TEST(MatchKeeper, TheTablesOwnValuesComeBack) {
  QuickTable table;
  table.Load(3);
  table.world.RunFor(3);
  match::MatchJournal journal;
  match_keeper::AddTableValues(journal);
  const SeatLabels::Chosen names = SeatLabels::chosen();
  const DealManager& dealer = *InstanceOf<DealManager>();
  const std::vector<int> picks = dealer.pickList;
  const std::vector<std::string> spades = dealer.spadesList;
  const std::uint64_t seed = expert_seat::values().matchSeed;
  EXPECT_EQ(journal.Get("random"), table.world.engine().Rand().State());

  SeatLabels::chosen().names = {"X", "Y", "Z"};
  InstanceOf<DealManager>()->pickList = {4};
  InstanceOf<DealManager>()->spadesList.clear();
  expert_seat::values().matchSeed = seed + 1;
  match_keeper::RestoreTableValues(journal);
  EXPECT_EQ(SeatLabels::chosen().names, names.names);
  EXPECT_EQ(dealer.pickList, picks);
  EXPECT_EQ(dealer.spadesList, spades);
  EXPECT_EQ(expert_seat::values().matchSeed, seed);

  journal.Set("picks", "1,9");
  InstanceOf<DealManager>()->pickList = {4};
  match_keeper::RestoreTableValues(journal);
  EXPECT_EQ(dealer.pickList, std::vector<int>{4});
}

// Closing is not losing: a table that goes away mid-match (the program quit or was
// killed) leaves every statistic as it was, and the match waiting in the store.
TEST(MatchKeeper, AClosedTableCountsNothing) {
  TestWorld::Options options;
  MemoryStore* store = nullptr;
  std::string journal;
  {
    GameTable table;
    store = &table.world.store();
    store->SetInt("Win Streak", 2);
    store->SetString("Last Matches", "W,W");
    table.Load(7);
    table.world.RunFor(3);
    journal = store->GetString("Match Journal");
    EXPECT_FALSE(journal.empty());
    EXPECT_EQ(store->GetInt("Game Count"), 7);
    EXPECT_EQ(store->GetInt("Win Streak"), 2);
    EXPECT_EQ(store->GetString("Last Matches"), "W,W");
    EXPECT_TRUE(table.Events("abandon").empty());
  }
  EXPECT_TRUE(match::DecodeJournal(journal).journal);
}

// A match counts as played once, at its end; then nothing of it waits in the store.
TEST(MatchKeeper, AFinishedMatchCountsOnceAndLeavesNoJournal) {
  QuickTable table;
  table.Load(3);
  const auto over = [&] {
    const match::MatchModel* model = table.driver().model();
    return model != nullptr && model->state().phase == match::Phase::kOver;
  };
  const double end = table.world.Seconds() + 3000;
  while (!over() && table.world.Seconds() < end) {
    if (!table.Step() && !table.TapRoundEndControls())
      table.world.RunFrames(1);
  }
  ASSERT_TRUE(over());
  EXPECT_EQ(table.world.store().GetInt("Game Count"), 4);
  EXPECT_EQ(table.world.store().GetString("Match Journal", "x"), "");
  // The result itself is kept as the round-end popup shows it.
  table.world.RunFor(5);
  EXPECT_EQ(table.world.store().GetString("Last Matches").size(), 1u);
  EXPECT_EQ(table.world.store().GetInt("Game Count"), 4);
}

}  // namespace
