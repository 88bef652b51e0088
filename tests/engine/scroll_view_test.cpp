/*
 * Checks how far a scroll view lets its content move, using a fixed viewport and column and no
 * engine. Positions are centres with y pointing up, so the start of the column is its lowest
 * position, y = -600, and the end is y = 600.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/widgets.h"

namespace {

// A 600-unit viewport over a 1800-unit column: it can move 600 units each way.
struct Column {
  Column() {
    scroll = view.AddComponent<ScrollView>();
    view.SetSize({600, 600});
    content = GameObject::Create("Content", &view);
    content->SetSize({600, 1800});
    scroll->content = content;
  }
  float Y() const { return content->localPosition().y; }
  // The content's top edge, in the viewport's units (the viewport's top is at 300).
  float Top() const { return Y() + content->size().y / 2; }

  GameObject view{"View"};
  ScrollView* scroll = nullptr;
  GameObject* content = nullptr;
};

}  // namespace

TEST(ScrollView, StartAndEndShowTheContentsEdges) {
  Column c;
  // Half the height difference: (1800 - 600) / 2 = 600.
  EXPECT_FLOAT_EQ(c.scroll->VerticalSlack(), 600);
  c.scroll->ScrollToStart();
  EXPECT_FLOAT_EQ(c.Top(), 300);
  c.scroll->ScrollToEnd();
  EXPECT_FLOAT_EQ(c.Y() - c.content->size().y / 2, -300);
  c.scroll->ScrollToStart();
  EXPECT_FLOAT_EQ(c.Y(), -600);
}

TEST(ScrollView, PagesMoveByAViewportLessTheOverlapAndStopAtTheEnds) {
  Column c;
  c.scroll->ScrollToStart();
  c.scroll->ScrollPages(1);
  EXPECT_FLOAT_EQ(c.Y(), -600 + 600 * (1 - ScrollView::kPageOverlap));
  // Six pages in all must cover 1200 units, which they do for any overlap up to two thirds; the
  // surplus is cut off at the end.
  for (int i = 0; i < 5; ++i)
    c.scroll->ScrollPages(1);
  EXPECT_FLOAT_EQ(c.Y(), 600);
  c.scroll->ScrollPages(-1);
  EXPECT_FLOAT_EQ(c.Y(), 600 - 600 * (1 - ScrollView::kPageOverlap));
}

TEST(ScrollView, ContentThatFitsDoesNotMove) {
  Column c;
  // Half the difference would now be (500 - 600) / 2 = -50, so the slack has to be held at 0.
  c.content->SetSize({600, 500});
  EXPECT_FLOAT_EQ(c.scroll->VerticalSlack(), 0);
  c.scroll->ScrollPages(1);
  c.scroll->ScrollToEnd();
  c.scroll->ScrollBy({0, 400});
  EXPECT_FLOAT_EQ(c.Y(), 0);
}
