/*
 * Checks the seat order of a match and the draw that picks who opens it. Both are plain function
 * calls: the next seat follows from the current seat and the path text, and the starting seat from
 * a random source passed in, scripted for exact cases and seeded for the odds.
 */
#include "match/turn_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"

namespace {

std::vector<int> FourChanges(const std::string& path) {
  std::vector<int> visited;
  int seat = 0;
  for (int i = 0; i < 4; ++i) {
    // Each result feeds the next call, so a correct path ends on seat 0 again after four changes.
    seat = turn_order::NextSeat(seat, path);
    visited.push_back(seat);
  }
  return visited;
}

TEST(TurnOrder, ClockRunsZeroThreeTwoOne) {
  EXPECT_EQ(FourChanges("clock"), (std::vector<int>{3, 2, 1, 0}));
}

TEST(TurnOrder, AnticlockRunsZeroOneTwoThree) {
  EXPECT_EQ(FourChanges("anticlock"), (std::vector<int>{1, 2, 3, 0}));
}

TEST(TurnOrder, AnyOtherPathBehavesAsAnticlock) {
  for (const std::string path : {"", "Clock", "clockwise", " clock"})
    EXPECT_EQ(FourChanges(path), (std::vector<int>{1, 2, 3, 0})) << '"' << path << '"';
}

TEST(TurnOrder, PartnersNeverFollowEachOther) {
  for (const std::string path : {"clock", "anticlock"}) {
    for (int seat = 0; seat < 4; ++seat)
      EXPECT_NE(turn_order::NextSeat(seat, path), (seat + 2) % 4);
  }
}

TEST(TurnOrder, ASeatOutsideTheCycleGoesToItsFirstEntry) {
  EXPECT_EQ(turn_order::NextSeat(7, "clock"), 0);
  EXPECT_EQ(turn_order::NextSeat(-1, "anticlock"), 0);
}

TEST(TurnOrder, StartingSeatFromScriptedDraws) {
  struct Case {
    std::vector<int> draws;
    int seat;
    int consumed;
  };
  // A first draw below 50 gives seat 0 at once; from 50 up, a second draw names the seat, which
  // may again be 0.
  const Case cases[] = {
      {{49}, 0, 1}, {{0}, 0, 1}, {{50, 2}, 2, 2}, {{99, 3}, 3, 2}, {{50, 0}, 0, 2}};
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws);
    EXPECT_EQ(turn_order::PickStartingSeat(random), c.seat) << c.draws.front();
    EXPECT_EQ(random.IntDrawsConsumed(), c.consumed);
  }
}

TEST(TurnOrder, TheUserOpensAboutFiveMatchesInEight) {
  SeededRandom random(42);
  int user = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i)
    user += turn_order::PickStartingSeat(random) == 0 ? 1 : 0;
  // Half the matches open with seat 0 directly and a quarter of the other half by the second draw:
  // 0.5 + 0.5 / 4 = 0.625.
  EXPECT_NEAR(static_cast<double>(user) / draws, 0.625, 0.015);
}

}  // namespace
