#if SPADES_HAVE_DESKTOP && SPADES_HAVE_ART

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/app/letterbox.h"
#include "engine/widgets.h"
#include "tests/desktop/painted_frame.h"
#include "tests/match/table_fixture.h"

// In the smallest window the game is meant for, the figures read at a glance (scores,
// bids, trick counts) are still painted with capitals at least 8 pixels tall.
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 480;
constexpr int kLeastCapPixels = 8;

void LoadSmallTable(GameTable& table, const char* mode) {
  table.world.store().SetInt("App Session", 3);  // past the first run, which writes "team"
  table.world.store().SetString("Game Type", mode);
  table.world.engine().SetViewSize(desktop::ComputeLetterbox(kWidth, kHeight).view);
  table.Load(3);
  table.world.RunFor(2.5);
  // The bid popup's shade would dim the table; the figures are read without it.
  if (GameObject* popup = table.world.Find("BiddingPopup"))
    popup->SetActive(false);
}

// How many pixel rows a "0" of the text covers: painted once with it and once empty, the
// rows that differ around the text's place are the digit's (as tall as a capital).
int DigitHeight(GameTable& table, Text& text) {
  const std::string kept = text.text;
  text.text = "0";
  const PaintedFrame shown(table.world.engine(), kWidth, kHeight);
  text.text.clear();
  const PaintedFrame hidden(table.world.engine(), kWidth, kHeight);
  text.text = kept;
  if (!shown.Valid() || !hidden.Valid())
    return -1;
  // A figure may grow past its box in a small window: look a little around it.
  PaintedFrame::Rect area = shown.RectOf(*text.gameObject());
  area.x0 = std::max(0, area.x0 - 10);
  area.y0 = std::max(0, area.y0 - 10);
  area.x1 = std::min(kWidth, area.x1 + 10);
  area.y1 = std::min(kHeight, area.y1 + 10);
  int top = kHeight;
  int bottom = -1;
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      if (PaintedFrame::Distance(shown.At(x, y), hidden.At(x, y)) > 150) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return bottom >= top ? bottom - top + 1 : 0;
}

void ExpectLegible(GameTable& table, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    GameObject* object = table.world.Find(path);
    ASSERT_NE(object, nullptr);
    // A bubble shows only once its seat has bid: shown here as it is then.
    for (GameObject* o = object; o != nullptr && !o->ActiveInHierarchy(); o = o->parent())
      o->SetActive(true);
    ASSERT_TRUE(object->ActiveInHierarchy());
    Text* text = object->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_GE(DigitHeight(table, *text), kLeastCapPixels);
  }
}

TEST(SmallWindowFigures, TeamScoreboardBidsAndTrickCountsStayLegibleAt320x480) {
  GameTable table;
  LoadSmallTable(table, "team");
  ExpectLegible(table, {
                           "Table/Scoreboard/TeamBoard/TeamA/ScoreTxt",
                           "Table/Scoreboard/TeamBoard/TeamA/BidTxt",
                           "Table/Scoreboard/TeamBoard/TeamB/PointTxt",
                           "Table/SeatA/PointIndicator",
                           "Table/SeatC/PointIndicator",
                           "Table/SeatB/BidBubble/Txt",
                           "Table/SeatA/TrickBox/Count",
                           "Table/SeatD/TrickBox/Count",
                       });
}

TEST(SmallWindowFigures, SoloScoreboardStaysLegibleAt320x480) {
  GameTable table;
  LoadSmallTable(table, "solo");
  ExpectLegible(table, {"Table/Scoreboard/SoloA/Txt", "Table/Scoreboard/SoloD/Txt"});
}

TEST(SmallWindowFigures, TheDefaultWindowDrawsThemAtTheirDesignSize) {
  // At 540 x 960 every figure is already over the floor: none grows past its design.
  GameTable table;
  table.Load(3);
  table.world.RunFor(2.5);
  GameObject* object = table.world.Find("Table/Scoreboard/TeamBoard/TeamA/BidTxt");
  ASSERT_NE(object, nullptr);
  Text* text = object->GetComponent<Text>();
  const std::string kept = text->text;
  text->text = "0";
  const PaintedFrame withFloor(table.world.engine());
  const float floor = text->minCapHeight;
  text->minCapHeight = 0;
  const PaintedFrame withoutFloor(table.world.engine());
  text->minCapHeight = floor;
  text->text = kept;
  ASSERT_TRUE(withFloor.Valid() && withoutFloor.Valid());
  EXPECT_GT(floor, 0);
  const PaintedFrame::Rect r = withFloor.RectOf(*object);
  int differing = 0;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x)
      differing += PaintedFrame::Distance(withFloor.At(x, y), withoutFloor.At(x, y)) > 0 ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP && SPADES_HAVE_ART
