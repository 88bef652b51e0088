#include <gtest/gtest.h>

#include "tools/spades-arena/arena.h"

TEST(SpadesArena, Placeholder) {
  arena::ArenaOptions options;
  options.matches = 2;
  EXPECT_EQ(arena::RunArena(options).matches, 2);
}
