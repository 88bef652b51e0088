/*
 * Pins down the rules behind the round-end popup: which title a bid and its tricks earn, when a
 * failed Nil cancels it, how scores are written and coloured, who gets the trophy, and which
 * header fits the outcome. The functions are called directly with plain values, so no scene or
 * clock is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/round_titles.h"

namespace {

using round_titles::kExcellent;
using round_titles::kPerfect;

TEST(RoundTitles, TitleBoundaries) {
  struct Case {
    int bid;
    int tricks;
    std::string_view title;
  };
  // Perfect takes at least 10 tricks and more than the bid, so 9/10 earns it and 10/10 earns
  // nothing. Below 10 tricks, two over the bid give Excellent: 6/8 does, 6/7 does not. An empty
  // title means none.
  const Case cases[] = {
      {6, 8, kExcellent}, {6, 7, {}},        {7, 9, kExcellent}, {8, 9, {}},
      {0, 2, kExcellent}, {0, 1, {}},        {9, 10, kPerfect},  {10, 10, {}},
      {10, 11, kPerfect}, {2, 13, kPerfect}, {12, 13, kPerfect}, {13, 13, {}},
      {5, 10, kPerfect},  {8, 10, kPerfect}, {4, 6, kExcellent}, {3, 4, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(round_titles::RoundTitle(c.bid, c.tricks), c.title) << c.bid << "/" << c.tricks;
}

TEST(RoundTitles, FailedNilOfTeamASuppressesTheTitle) {
  scoring::RoundState round;
  // Team A holds seats 0 and 2, so its bid is 3 + 3 = 6 and its tricks are 4 + 4 = 8. The later
  // rounds keep those totals where team A's seats change, leaving the Nil as the only difference.
  round.bids = {3, 3, 3, 3};
  round.points = {4, 2, 4, 3};
  EXPECT_EQ(round_titles::TeamATitle(round, 6, 8), kExcellent);

  round.bids = {0, 3, 6, 3};
  round.points = {1, 2, 7, 3};  // A's Nil failed
  EXPECT_TRUE(round_titles::TeamNilFailed(round, false));
  EXPECT_EQ(round_titles::TeamATitle(round, 6, 8), std::string_view());

  round.points = {0, 2, 8, 3};  // A's Nil made
  EXPECT_FALSE(round_titles::TeamNilFailed(round, false));
  EXPECT_EQ(round_titles::TeamATitle(round, 6, 8), kExcellent);

  round.bids = {3, 0, 3, 3};
  round.points = {4, 1, 4, 4};  // the other side's failed Nil does not count
  EXPECT_TRUE(round_titles::TeamNilFailed(round, true));
  EXPECT_EQ(round_titles::TeamATitle(round, 6, 8), kExcellent);
}

TEST(RoundTitles, TitleIconByState) {
  // The comparison reads up to a terminating null, so the returned view has to end at one, as a
  // view of a whole string literal does.
  EXPECT_STREQ(round_titles::TitleIconSprite(kPerfect).data(), "Images/EndTurn/PerfectIcon");
  EXPECT_STREQ(round_titles::TitleIconSprite(kExcellent).data(), "Images/EndTurn/ExcellentIcon");
}

TEST(RoundTitles, ScoreTextAndColour) {
  struct Case {
    int score;
    const char* text;
    bool green;
  };
  // Zero gets a plus sign but the red colour: green starts at 1.
  const Case cases[] = {
      {0, "+0", false}, {-40, "-40", false}, {72, "+72", true}, {1, "+1", true}, {-1, "-1", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(round_titles::TurnScoreText(c.score), c.text);
    const Color colour = round_titles::RoundScoreColour(c.score);
    const Color expected = c.green ? Color::Rgb255(44, 255, 104) : Color::Rgb255(255, 84, 91);
    EXPECT_EQ(colour.r, expected.r) << c.score;
    EXPECT_EQ(colour.g, expected.g) << c.score;
    EXPECT_EQ(colour.b, expected.b) << c.score;
    EXPECT_EQ(colour.a, 1.0f) << c.score;
  }
}

TEST(RoundTitles, TrophyLeaders) {
  EXPECT_EQ(round_titles::TeamTrophy(100, 90), 0);
  EXPECT_EQ(round_titles::TeamTrophy(90, 100), 1);
  EXPECT_EQ(round_titles::TeamTrophy(100, 100), -1);
  // A tie for first place gives no trophy, reported as -1. A tie further down does not matter: {5,
  // 0, 5, 9} still goes to seat 3, and with all scores negative the highest, -5, wins.
  EXPECT_EQ(round_titles::SoloTrophy({130, 130, 90, 40}), -1);
  EXPECT_EQ(round_titles::SoloTrophy({10, 20, 125, 40}), 2);
  EXPECT_EQ(round_titles::SoloTrophy({-10, -20, -5, -40}), 2);
  EXPECT_EQ(round_titles::SoloTrophy({0, 0, 0, 0}), -1);
  EXPECT_EQ(round_titles::SoloTrophy({5, 0, 5, 9}), 3);
}

TEST(RoundTitles, HeaderByOutcome) {
  const round_titles::Header lost = round_titles::HeaderFor("lose", 4);
  EXPECT_EQ(lost.background, "Images/PopupStable/LostBg");
  EXPECT_EQ(lost.header, "You Lost :(");
  EXPECT_EQ(lost.button, "New Game");
  const round_titles::Header won = round_titles::HeaderFor("win", 4);
  EXPECT_EQ(won.background, "Images/PopupStable/WonBg");
  EXPECT_EQ(won.header, "You Won!");
  EXPECT_EQ(won.button, "New Game");
  const round_titles::Header round = round_titles::HeaderFor("", 3);
  EXPECT_EQ(round.background, "Images/PopupStable/GeneralPopup");
  EXPECT_EQ(round.header, "3. Round End");
  EXPECT_EQ(round.button, "Next Round");
  // Any outcome other than "win" or "lose" falls back to the round header, which is the only one
  // that shows the round number.
  EXPECT_EQ(round_titles::HeaderFor("garbled", 2).header, "2. Round End");
  EXPECT_EQ(round_titles::SubHeaderFor(false, 250), "Partner Game - 250 Points");
  EXPECT_EQ(round_titles::SubHeaderFor(true, 240), "Solo Game - 240 Points");
}

}  // namespace
