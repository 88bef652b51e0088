#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bots/card_choice.h"
#include "engine/log.h"
#include "engine/random.h"
#include "match/trick_rules.h"

// One table position for a bot decision and the draws it is scripted with.
struct BotCase {
  const char* name = "";
  int seat = 1;
  std::vector<std::string> hand = {};
  std::vector<trick_rules::TrickCard> trick = {};  // in play order
  std::vector<std::string> records = {};           // earlier tricks of the round
  std::array<int, 4> bids = {3, 3, 3, 3};
  std::array<int, 4> points = {0, 0, 0, 0};
  std::string mode = "team";
  std::string diff = "competative";
  bool broken = false;
  std::vector<int> draws = {};  // every draw the decision must take, in order
  std::string expected = "";
  std::vector<int> bounds = {};  // when given: the exclusive upper bound of each draw
};

// Hands out scripted draws and counts every draw asked for, scripted or not, with the
// bound it was asked with.
class CountingRandom : public Random {
 public:
  explicit CountingRandom(std::vector<int> draws) : scripted_(std::move(draws)) {}

  int Range(int minInclusive, int maxExclusive) override {
    bounds.push_back(maxExclusive);
    return scripted_.Range(minInclusive, maxExclusive);
  }
  float Range(float minInclusive, float maxInclusive) override {
    ++floatDraws;
    return scripted_.Range(minInclusive, maxInclusive);
  }

  std::vector<int> bounds;
  int floatDraws = 0;

 private:
  ScriptedRandom scripted_;
};

inline bots::BotPosition PositionOf(const BotCase& c) {
  bots::BotPosition position;
  position.seat = c.seat;
  position.cardList = c.hand;
  for (const trick_rules::TrickCard& played : c.trick)
    EXPECT_TRUE(trick_rules::RecordCard(position.trick, played.card, played.seat)) << c.name;
  position.thrownCardRecords = c.records;
  position.bids = c.bids;
  position.points = c.points;
  position.gameMode = c.mode;
  position.gameDiff = c.diff;
  position.spadesBroken = c.broken;
  return position;
}

// Plays the case through the bots' dispatch and checks the card and that exactly the
// scripted draws were taken, each inside the range it was asked in.
inline void ExpectBotPlays(const BotCase& c) {
  Log::Clear();
  CountingRandom random(c.draws);
  EXPECT_EQ(bots::PickBotCard(PositionOf(c), random), c.expected) << c.name;
  EXPECT_EQ(random.bounds.size(), c.draws.size()) << c.name << ": draws taken";
  EXPECT_EQ(random.floatDraws, 0) << c.name;
  if (!c.bounds.empty()) {
    EXPECT_EQ(random.bounds, c.bounds) << c.name;
  }
  EXPECT_FALSE(Log::Contains("random:")) << c.name << ": a draw outside its range";
}
