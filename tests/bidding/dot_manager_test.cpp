/*
 * Checks the row of dots beside a seat, which shows first the bid and then the tricks taken.
 * GenerateDots lays out a dark dot per bid trick, IncreaseDots recolours the next one or appends
 * another once the bid is used up, GenerateNewDots adds a dot at once with a bounce, and CleanDots
 * empties the row. Growth and bounces run on the engine's clock, so the tests advance time before
 * they read scales.
 */
#include "bidding/dot_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "tests/bidding/bidding_table.h"

namespace {

using bidding_test::SameColour;
using bidding_test::Table;

TEST(DotManager, BidDotsGrowInOneAfterTheOther) {
  Table table;
  DotManager& row = table.dots(1);
  const double t0 = table.world().Seconds();
  row.GenerateDots(4);
  ASSERT_EQ(row.dots.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(row.dots[static_cast<std::size_t>(i)]->name(), "dot" + std::to_string(i + 1));
    EXPECT_TRUE(SameColour(row.dots[static_cast<std::size_t>(i)]->GetComponent<Image>()->color,
                           Color::Rgb255(0, 0, 0, 150)));
    EXPECT_FLOAT_EQ(row.dots[static_cast<std::size_t>(i)]->localScale().x, 0.0f);
  }
  // The k-th dot starts growing 0.15 + 0.05 k s after the call and takes 0.1 s.
  table.RunUntil(t0, 0.19);
  EXPECT_FLOAT_EQ(row.dots[0]->localScale().x, 0.0f);
  // With k counted from 1, the first dot grows from 0.20 to 0.30 s and the second from 0.25 to
  // 0.35 s. At 0.31 s one is full, the next is partway, and the fourth, due at 0.35 s, is still at
  // zero.
  table.RunUntil(t0, 0.31);
  EXPECT_FLOAT_EQ(row.dots[0]->localScale().x, 1.0f);
  EXPECT_GT(row.dots[1]->localScale().x, 0.0f);
  EXPECT_LT(row.dots[1]->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(row.dots[3]->localScale().x, 0.0f);
  // The fourth dot is the last to finish, at 0.35 + 0.1 = 0.45 s.
  table.RunUntil(t0, 0.5);
  for (const Ref<GameObject>& dot : row.dots)
    EXPECT_FLOAT_EQ(dot->localScale().x, 1.0f);
  // Bid dots are not tricks taken, so laying them out leaves the count at zero.
  EXPECT_EQ(row.dotState, 0);
}

TEST(DotManager, BidFourTakeSixGivesFourGreenThenTwoAmber) {
  Table table;
  DotManager& row = table.dots(3);
  row.GenerateDots(4);
  table.world().RunFor(0.5);
  for (int trick = 0; trick < 6; ++trick)
    row.IncreaseDots();
  table.world().RunFor(0.3);
  ASSERT_EQ(row.dots.size(), 6u);
  // The count runs past the bid: calls 1 to 4 recolour bid dots, calls 5 and 6 append dot5 and
  // dot6.
  EXPECT_EQ(row.dotState, 6);
  for (std::size_t i = 0; i < 6; ++i) {
    const Color expected = i < 4 ? DotManager::kDotTaken : DotManager::kDotOvertrick;
    EXPECT_TRUE(SameColour(row.dots[i]->GetComponent<Image>()->color, expected)) << i;
    EXPECT_FLOAT_EQ(row.dots[i]->localScale().x, 1.0f) << i;
  }
  EXPECT_EQ(row.dots[4]->name(), "dot5");
  EXPECT_EQ(row.dots[5]->name(), "dot6");
  // Laid out evenly along the row.
  EXPECT_LT(row.dots[0]->localPosition().x, row.dots[5]->localPosition().x);
}

TEST(DotManager, PopBouncesToTwoAndBack) {
  Table table;
  DotManager& row = table.dots(0);
  row.GenerateNewDots(1);
  ASSERT_EQ(row.dots.size(), 1u);
  EXPECT_EQ(row.dots[0]->name(), "dot0");  // a Nil bidder's row counts no dots
  EXPECT_TRUE(SameColour(row.dots[0]->GetComponent<Image>()->color, DotManager::kDotNil));
  // The bounce ends where it began, at 1, so the peak has to be sampled after each frame.
  float peak = 0;
  for (int frame = 0; frame < 14; ++frame) {
    table.world().RunFrames(1);
    peak = std::max(peak, row.dots[0]->localScale().x);
  }
  EXPECT_NEAR(peak, 2.0f, 0.01f);
  EXPECT_FLOAT_EQ(row.dots[0]->localScale().x, 1.0f);
}

TEST(DotManager, CleanDotsEmptiesTheRowEvenWhileDotsGrow) {
  Table table;
  DotManager& row = table.dots(2);
  row.GenerateDots(5);
  // At 0.2 s the first dot is only just due and the other four still wait, so the row is emptied
  // with growth pending.
  table.world().RunFor(0.2);
  row.IncreaseDots();
  row.CleanDots();
  EXPECT_TRUE(row.dots.empty());
  EXPECT_EQ(row.dotState, 0);
  // Runs past 0.5 s after GenerateDots, when the fifth dot would have finished, to show that no
  // pending step brings a dot back.
  table.world().RunFor(0.6);
  EXPECT_EQ(table.world().Find("Table/SeatC/Dots")->ChildCount(), 0);
  row.GenerateDots(2);
  table.world().RunFor(0.5);
  EXPECT_EQ(table.world().Find("Table/SeatC/Dots")->ChildCount(), 2);
  EXPECT_FLOAT_EQ(table.world().Find("Table/SeatC/Dots/dot2")->localScale().x, 1.0f);
}

TEST(DotManager, BadDotCountsAreClamped) {
  Table table;
  table.dots(1).GenerateDots(-3);
  EXPECT_TRUE(table.dots(1).dots.empty());
  table.dots(1).GenerateDots(40);
  EXPECT_EQ(static_cast<int>(table.dots(1).dots.size()), DotManager::kMaxDots);
  EXPECT_TRUE(Log::Contains("DotManager: 40 bid dots asked for"));
  // Asking for zero new dots leaves the full row as it is.
  table.dots(1).GenerateNewDots(0);
  EXPECT_EQ(static_cast<int>(table.dots(1).dots.size()), DotManager::kMaxDots);
}

}  // namespace
