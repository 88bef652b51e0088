#if SPADES_HAVE_DESKTOP && SPADES_HAVE_ART

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/widgets.h"
#include "match/new_game_popup.h"
#include "tests/desktop/painted_frame.h"
#include "tests/match/table_fixture.h"

// Small things of the table's art, read on painted 540 x 960 frames: what the player must
// read is large enough and nothing covers it.
namespace {

using Rgb = PaintedFrame::Rgb;
using Rect = PaintedFrame::Rect;
using Ink = PaintedFrame::Ink;

void LoadTable(GameTable& table) {
  table.Load(3);
  table.world.RunFor(2.5);
  // The user's bid popup, when it is the user's turn, shades the whole table.
  if (GameObject* popup = table.world.Find("BiddingPopup"))
    popup->SetActive(false);
}

}  // namespace

// The Nil marker's word is painted large enough to read (capitals of 14 px or more at
// 540 x 960), and the value beside it ("+50") is drawn clear of it.
TEST(SmallArtPaint, TheNilMarkersWordIsLargeAndClearOfItsValue) {
  GameTable table;
  LoadTable(table);
  GameObject* marker = table.world.Find("Table/SeatB/NilMarker");
  ASSERT_NE(marker, nullptr);
  marker->SetActive(true);
  GameObject* value = marker->Find("Txt");
  ASSERT_NE(value, nullptr);
  value->GetComponent<Text>()->text = "+50";

  const PaintedFrame frame(table.world.engine());
  ASSERT_TRUE(frame.Valid());
  const Rect r = frame.RectOf(*marker);
  // The word: the light gold letters of the marker's picture.
  const Rgb gold{255, 226, 138};
  Rect word{10000, 10000, -1, -1};
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      if (PaintedFrame::Distance(frame.At(x, y), gold) < 90) {
        word.x0 = std::min(word.x0, x);
        word.y0 = std::min(word.y0, y);
        word.x1 = std::max(word.x1, x + 1);
        word.y1 = std::max(word.y1, y + 1);
      }
    }
  }
  ASSERT_GE(word.x1, word.x0) << "no word painted";
  EXPECT_GE(word.y1 - word.y0, 14) << "the capitals' height in pixels";

  const Ink ink = PaintedFrame::InkOf(table.world.engine(), *value, r);
  ASSERT_TRUE(ink.Found());
  EXPECT_GT(ink.box.x0, word.x1) << "the value's sign runs into the word";
}

// A goal's reward ("+150") shows its sign: the coin beside it stays clear of the text.
TEST(SmallArtPaint, TheGoalsCoinSitsBesideItsRewardNotOverIt) {
  GameTable table;
  LoadTable(table);
  ASSERT_TRUE(table.world.Tap("Table/GoalsButton"));
  table.world.RunFor(1.5);
  for (const char* goal : {"goalA", "goalB", "goalC"}) {
    SCOPED_TRACE(goal);
    const std::string state =
        std::string("Table/goalsPopup/midMainContainer/midContentA/") + goal + "/goalStateA/";
    GameObject* points = table.world.Find(state + "stateAPoints");
    GameObject* coin = table.world.Find(state + "Coin");
    ASSERT_NE(points, nullptr);
    ASSERT_NE(coin, nullptr);
    const PaintedFrame frame(table.world.engine());
    Rect around = frame.RectOf(*points);
    around.x0 = std::max(0, around.x0 - 60);
    const Ink ink = PaintedFrame::InkOf(table.world.engine(), *points, around);
    ASSERT_TRUE(ink.Found());
    EXPECT_LE(frame.RectOf(*coin).x1, ink.box.x0);
  }
}

// The start controls' labels keep a margin of the button's face on both sides and below,
// in the default window and in a wide and a small one, where the labels are drawn larger.
TEST(SmallArtPaint, StartLabelsStayInsideTheirButtons) {
  GameTable table;
  LoadTable(table);
  InstanceOf<NewGamePopup>()->NewGamePopupToggle();
  table.world.RunFor(1.0);
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{540, 960}, Size{1280, 720}, Size{320, 480}})
    for (const char* control : {"RelaxButton", "CompetitiveButton", "ExpertButton"}) {
      SCOPED_TRACE(std::string(control) + " " + std::to_string(size.width));
      GameObject* button = table.world.Find(std::string("newGamePopup/") + control);
      ASSERT_NE(button, nullptr);
      GameObject* label = button->Find("Label");
      const PaintedFrame frame(table.world.engine(), size.width, size.height);
      const Ink ink = PaintedFrame::InkOf(table.world.engine(), *label, frame.RectOf(*button), 150,
                                          size.width, size.height);
      ASSERT_TRUE(ink.Found());
      const int row = (ink.box.y0 + ink.box.y1) / 2;
      // The face's colour beside the label, and how far it goes on each side.
      const Rgb face = ink.hidden->At(ink.box.x0 - 2, row);
      int right = 0;
      while (ink.box.x1 + right < frame.Width() &&
             PaintedFrame::Distance(ink.hidden->At(ink.box.x1 + right, row), face) < 80)
        ++right;
      int left = 0;
      while (ink.box.x0 - 1 - left >= 0 &&
             PaintedFrame::Distance(ink.hidden->At(ink.box.x0 - 1 - left, row), face) < 80)
        ++left;
      // A small window's face is narrower in pixels: half the margin there.
      const int margin = size.width >= 540 ? 8 : 4;
      EXPECT_GE(left, margin);
      EXPECT_GE(right, margin);
      // The button's bottom fifth is its rim and shadow: the label stays above it.
      const Rect drawn = frame.RectOf(*button);
      EXPECT_GE(drawn.y1 - ink.box.y1, (drawn.y1 - drawn.y0) / 5) << "the label runs onto the rim";
    }
}

// The goals popup's section tabs: each label reads on its tab, the chosen one included.
TEST(SmallArtPaint, TheSectionTabsLabelsReadOnTheirTabs) {
  GameTable table;
  LoadTable(table);
  ASSERT_TRUE(table.world.Tap("Table/GoalsButton"));
  table.world.RunFor(1.5);
  for (const char* tab : {"dailyButton", "achievementButton"}) {
    SCOPED_TRACE(tab);
    GameObject* label =
        table.world.Find(std::string("Table/goalsPopup/") + tab + "/" + tab + "Txt");
    ASSERT_NE(label, nullptr);
    const PaintedFrame frame(table.world.engine());
    const Ink ink = PaintedFrame::InkOf(table.world.engine(), *label, frame.RectOf(*label));
    ASSERT_TRUE(ink.Found());
    const Color c = label->GetComponent<Text>()->color;
    const Rgb colour{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                     static_cast<int>(c.b * 255)};
    double worst = 100;
    for (int y = ink.box.y0; y < ink.box.y1; ++y) {
      for (int x = ink.box.x0; x < ink.box.x1; ++x)
        worst = std::min(worst, PaintedFrame::Contrast(ink.hidden->At(x, y), colour));
    }
    EXPECT_GE(worst, 4.5);
  }
}

#endif
