/*
 * Checks that the table scene shows a line of text with the store's failure reason when the world
 * is built with one, and has no such object otherwise. Both tests load the scene and run two
 * frames before looking the line up by its path under Table.
 */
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

}  // namespace
