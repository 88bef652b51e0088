#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "tests/match/table_fixture.h"

// Nothing on the table that a player must read is set under 28 design units (14 pixels in
// the default 540 x 960 window), popups, badges and hidden parts included.
TEST(TableTexts, EveryTextIsAtLeastTheSmallestReadableSize) {
  constexpr float kSmallestReadable = 28;
  GameTable table;
  table.Load(3);
  table.world.RunFor(1);
  std::vector<Text*> texts;
  table.world.engine().SceneRoot()->CollectComponents(texts, /*includeInactive=*/true);
  ASSERT_GT(texts.size(), 50u);
  for (const Text* text : texts)
    EXPECT_GE(text->fontSize, kSmallestReadable) << text->gameObject()->Path();
}
