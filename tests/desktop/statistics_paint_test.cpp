#if SPADES_HAVE_DESKTOP && SPADES_HAVE_ART

#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "tests/desktop/painted_frame.h"
#include "tests/match/table_fixture.h"

namespace {

constexpr const char* kContent = "Table/statsPopup/Viewport/midContent/";

}  // namespace

// The statistics popup's rate dials, painted: round rings that nothing cuts at the sides,
// whose fill stays on the ring and never runs under the number in the middle.
TEST(StatisticsPaint, RateDialsAreRoundAndTheirFillLeavesTheNumberClear) {
  GameTable table;
  table.world.store().SetInt("Win Count", 53);
  table.world.store().SetInt("Win Bid", 40);
  table.world.store().SetInt("Bid Count", 40);
  table.Load(99);  // the deal counts the hundredth match
  table.world.RunFor(2.5);
  if (GameObject* popup = table.world.Find("BiddingPopup"))
    popup->SetActive(false);
  ASSERT_TRUE(table.world.Tap("Table/StatisticsButton"));
  table.world.RunFor(2.5);
  EXPECT_EQ(table.world.TextOf(std::string(kContent) + "winRateTxt"), "53 %");
  EXPECT_EQ(table.world.TextOf(std::string(kContent) + "bidRateTxt"), "100 %");

  for (const char* dial : {"winRate", "bidRate"}) {
    SCOPED_TRACE(dial);
    GameObject* fill = table.world.Find(std::string(kContent) + dial);
    GameObject* track = table.world.Find(std::string(kContent) + dial + "Bg");
    GameObject* number = table.world.Find(std::string(kContent) + dial + "Txt");
    ASSERT_TRUE(fill && track && number);
    const PaintedFrame frame(table.world.engine());
    ASSERT_TRUE(frame.Valid());
    const PaintedFrame::Rect box = frame.RectOf(*track);

    // Round: the dial's painted extent is as wide as it is tall, and it stops short of its
    // rectangle's sides instead of running flat into them.
    fill->SetActive(false);
    number->SetActive(false);
    const PaintedFrame::Ink ring = PaintedFrame::InkOf(table.world.engine(), *track, box, 40);
    fill->SetActive(true);
    number->SetActive(true);
    ASSERT_TRUE(ring.Found());
    EXPECT_NEAR(ring.box.x1 - ring.box.x0, ring.box.y1 - ring.box.y0, 2);
    EXPECT_GT(ring.box.x0, box.x0);
    EXPECT_LT(ring.box.x1, box.x1);

    // The fill paints nothing in the middle, where the number stands.
    number->SetActive(false);
    const int cx = (box.x0 + box.x1) / 2;
    const int cy = (box.y0 + box.y1) / 2;
    const int half = (box.x1 - box.x0) * 22 / 100;
    const PaintedFrame::Rect middle{cx - half, cy - half, cx + half, cy + half};
    const PaintedFrame::Ink wedge = PaintedFrame::InkOf(table.world.engine(), *fill, middle, 40);
    number->SetActive(true);
    EXPECT_FALSE(wedge.Found()) << "the fill shows under the number";
  }
}

#endif
