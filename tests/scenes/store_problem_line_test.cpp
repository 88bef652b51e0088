#include "scenes/store_problem_line.h"

#include <gtest/gtest.h>

#include <string>

#include "scenes/game_scene.h"
#include "tests/support/test_world.h"

namespace {

// The one failure the player is told about: progress that cannot be saved this run.
TEST(StoreProblemLine, TheTableSaysOnceWhyProgressCannotBeSaved) {
  TestWorld::Options options;
  options.storeProblem = "the disk is full";
  TestWorld world(options);
  world.Load(kGameSceneName);
  world.RunFrames(2);
  const std::string path = std::string("Table/") + kStoreProblemLineName;
  ASSERT_NE(world.Find(path), nullptr);
  EXPECT_EQ(world.TextOf(path), "Your progress cannot be saved right now: the disk is full");
  EXPECT_TRUE(world.Find(path)->ActiveInHierarchy());
}

TEST(StoreProblemLine, NoLineWhenTheStoreIsFine) {
  TestWorld world;
  world.Load(kGameSceneName);
  world.RunFrames(2);
  EXPECT_EQ(world.Find(std::string("Table/") + kStoreProblemLineName), nullptr);
}

// A write that fails in play shows the line at once; a disk that takes writes again hides it.
TEST(StoreProblemLine, AWriteThatFailsInPlayShowsTheLineUntilTheDiskTakesWritesAgain) {
  TestWorld world;
  world.Load(kGameSceneName);
  world.RunFrames(2);
  const std::string path = std::string("Table/") + kStoreProblemLineName;
  world.store().SetSaveProblem("the disk is full");
  world.RunFrames(1);
  ASSERT_NE(world.Find(path), nullptr);
  EXPECT_TRUE(world.IsActive(path));
  EXPECT_EQ(world.TextOf(path), "Your progress cannot be saved right now: the disk is full");

  world.store().SetSaveProblem("");
  world.RunFrames(1);
  EXPECT_FALSE(world.IsActive(path));
  world.store().SetSaveProblem("the saved game was replaced by another file while the game ran");
  world.RunFrames(1);
  EXPECT_TRUE(world.IsActive(path));
  EXPECT_EQ(world.TextOf(path),
            "Your progress cannot be saved right now: the saved game was replaced by another "
            "file while the game ran");
}

}  // namespace
