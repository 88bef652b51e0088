#include "presentation/fan_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Gives 0 to n - 1, the list that marks a whole hand as playable. n must not be negative, since
// the cast to an unsigned size would turn it into a huge length.
std::vector<std::int32_t> AllPositions(int n) {
  std::vector<std::int32_t> positions(static_cast<std::size_t>(n));
  std::iota(positions.begin(), positions.end(), 0);
  return positions;
}

// Turns n offsets into the n - 1 distances between neighbours. Starting at 1 makes zero or one
// offset give an empty list without subtracting from an unsigned size.
std::vector<float> Steps(const std::vector<float>& gaps) {
  std::vector<float> steps;
  for (std::size_t i = 1; i < gaps.size(); ++i)
    steps.push_back(gaps[i] - gaps[i - 1]);
  return steps;
}

// SortOrder answers with positions into the dealt hand, not with cards, so they are looked up here
// to let the tests compare readable names.
std::vector<std::string> Arrange(const std::vector<std::string>& dealt, int cardOrder) {
  std::vector<std::string> fan;
  for (int position : fan::SortOrder(dealt, cardOrder))
    fan.push_back(dealt[static_cast<std::size_t>(position)]);
  return fan;
}

}  // namespace

TEST(FanGeometry, FullHandWorkedValues) {
  struct Row {
    float twist;
    float height;
  };
  // Rounded to two decimals, hence the 0.005 tolerance below. The twists climb by 20 / 12.1, about
  // 1.653, so the last one is 9.83 and not a mirror of the first.
  const std::vector<Row> expected = {
      {-10.00f, 39.54f}, {-8.35f, 28.12f}, {-6.69f, 20.64f}, {-5.04f, 9.62f}, {-3.39f, 7.54f},
      {-1.74f, 4.42f},   {-0.08f, 0.24f},  {1.57f, 4.99f},   {3.22f, 11.27f}, {4.88f, 18.61f},
      {6.53f, 26.99f},   {8.18f, 36.43f},  {9.83f, 46.91f}};
  const std::vector<float> twists = fan::TwistCalculator(13);
  const std::vector<float> heights = fan::HeightCalculator(twists, 13);
  // The sizes are asserted, not just expected, because the loop indexes both lists by the table's
  // length.
  ASSERT_EQ(twists.size(), expected.size());
  ASSERT_EQ(heights.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(twists[i], expected[i].twist, 0.005f) << "position " << i;
    EXPECT_NEAR(heights[i], expected[i].height, 0.005f) << "position " << i;
  }
}

TEST(FanGeometry, OneCardSitsCentredAndLifted) {
  const std::vector<float> gaps = fan::GapCalculator(1, 170, 1000, {0});
  const std::vector<float> twists = fan::TwistCalculator(1);
  const std::vector<float> heights = fan::HeightCalculator(twists, 1);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_FLOAT_EQ(gaps[0], 0);
  EXPECT_FLOAT_EQ(twists[0], 0);
  // With no twist only the lift is left: 30 less 1.2 for each of the 12 cards short of 13, which
  // is 15.6.
  EXPECT_NEAR(heights[0], 30 - 12 * 1.2f, 1e-4f);
}

// For 7 and 8 cards the playable list must make no difference, whether it is empty, partial or
// full.
TEST(FanGeometry, SevenAndEightCardsIgnorePlayableCards) {
  const float width = 170;
  for (int n : {7, 8}) {
    for (const std::vector<std::int32_t>& playable :
         {std::vector<std::int32_t>{}, std::vector<std::int32_t>{0, 1}, AllPositions(n)}) {
      const std::vector<float> gaps = fan::GapCalculator(n, width, 1000, playable);
      ASSERT_EQ(gaps.size(), static_cast<std::size_t>(n));
      // The fan is centred on zero: at width 170 a step is 70.83, so seven cards start at -212.5
      // and eight at about -247.9.
      EXPECT_NEAR(gaps[0], -(n - 1) * 0.5f * width / 2.4f, 1e-3f) << n;
      for (float step : Steps(gaps))
        EXPECT_NEAR(step, width / 2.4f, 1e-3f) << n;
    }
  }
}

TEST(FanGeometry, SmallHandsSpaceHalfACard) {
  const std::vector<float> gaps = fan::GapCalculator(6, 170, 1000, {});
  // Six cards have five steps of 85, half of them left of the centre: -212.5.
  EXPECT_NEAR(gaps[0], -2.5f * 85, 1e-3f);
  for (float step : Steps(gaps))
    EXPECT_NEAR(step, 85, 1e-3f);
}

TEST(FanGeometry, PlayableCardsGetWiderRoomFromNineCards) {
  // Ten cards, positions 2, 3 and 7 playable.
  const int n = 10;
  const float containerWidth = 1200;
  const float slot = containerWidth / (n + 2);
  const float wide = slot * (1.26f - 0.02f * 3);
  const float narrow = (slot * n - wide * 3) / (n - 3);
  const std::vector<float> gaps = fan::GapCalculator(n, 170, containerWidth, {2, 3, 7});
  ASSERT_EQ(gaps.size(), static_cast<std::size_t>(n));
  // Centred on the container, with the wider room after the playable cards.
  EXPECT_NEAR(gaps.front(), -gaps.back(), 1e-3f);
  const std::vector<float> steps = Steps(gaps);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool afterPlayable = i == 2 || i == 3 || i == 7;
    EXPECT_NEAR(steps[i], afterPlayable ? wide : narrow, 1e-3f) << "after position " << i;
  }
}

TEST(FanGeometry, EveryCardPlayableSpacesEvenly) {
  // With nothing to play every card counts as playable: 13 cards are spaced exactly one slot.
  const float containerWidth = 1000;
  for (int n : {9, 13}) {
    const std::vector<float> gaps = fan::GapCalculator(n, 170, containerWidth, AllPositions(n));
    // The factor shrinks with the number of playable cards: nine cards give 90.91 * 1.08 = 98.18,
    // while thirteen give a factor of exactly 1.
    const float spacing = containerWidth / static_cast<float>(n + 2) * (1.26f - 0.02f * n);
    for (float step : Steps(gaps))
      EXPECT_NEAR(step, spacing, 1e-3f) << n;
  }
  const std::vector<float> full = fan::GapCalculator(13, 170, containerWidth, AllPositions(13));
  for (float step : Steps(full))
    EXPECT_NEAR(step, containerWidth / 15, 1e-3f);
  // No unplayable card is left to share the remaining room, so the divisor used for narrow steps
  // would be 13 - 13 = 0. No infinity or NaN may reach the offsets.
  for (float x : full)
    EXPECT_TRUE(std::isfinite(x));
}

TEST(FanGeometry, NoPlayableListSpacesOneSlot) {
  const std::vector<float> gaps = fan::GapCalculator(11, 170, 1300, {});
  for (float step : Steps(gaps))
    EXPECT_NEAR(step, 100, 1e-3f);
  EXPECT_NEAR(gaps.front(), -500, 1e-3f) << "centred: five slots either side";
}

// Whatever is playable, the fan is centred and its outer cards stay within the container
// (it lies inside the design width, which a phone shows whole).
TEST(FanGeometry, WideFansStayCentredWithinTheContainer) {
  const float containerWidth = 1000;
  const float cardWidth = 170;
  for (int n = 9; n <= 13; ++n) {
    const std::vector<std::vector<std::int32_t>> playables = {
        {}, {0}, {n - 1}, {0, 1, 2}, {n - 3, n - 2, n - 1}, {n / 2}, AllPositions(n)};
    for (const std::vector<std::int32_t>& playable : playables) {
      const std::vector<float> gaps = fan::GapCalculator(n, cardWidth, containerWidth, playable);
      ASSERT_EQ(gaps.size(), static_cast<std::size_t>(n));
      EXPECT_NEAR(gaps.front(), -gaps.back(), 1e-3f) << n << " cards";
      EXPECT_LE(gaps.back() + cardWidth / 2, containerWidth / 2 + 1e-3f) << n << " cards";
    }
  }
}

TEST(FanGeometry, TwoLineSplits) {
  struct Case {
    int n;
    int lineA;
    int lineB;
  };
  // Up to six cards stay on one line. From seven the hand is halved and an odd card goes to line
  // B, so 9 splits into 4 and 5.
  const std::vector<Case> cases = {{1, 1, 0},  {2, 2, 0},  {3, 3, 0}, {4, 4, 0}, {5, 5, 0},
                                   {6, 6, 0},  {7, 3, 4},  {8, 4, 4}, {9, 4, 5}, {10, 5, 5},
                                   {11, 5, 6}, {12, 6, 6}, {13, 6, 7}};
  for (const Case& c : cases) {
    const fan::TwoLineSplit split = fan::SplitTwoLine(c.n);
    EXPECT_EQ(split.lineA, c.lineA) << c.n;
    EXPECT_EQ(split.lineB, c.lineB) << c.n;
    EXPECT_EQ(split.reorderLineA, c.n == 12) << c.n;
  }
  EXPECT_EQ(fan::SplitTwoLine(0).lineA + fan::SplitTwoLine(0).lineB, 0);
}

TEST(FanGeometry, TwoLineGeometry) {
  const std::vector<float> gaps = fan::GapCalculatorTwoLine(4, 160);
  // Cards sit half a width apart, 80, around zero: the first is at -1.5 * 80 = -120.
  EXPECT_EQ(gaps, (std::vector<float>{-120, -40, 40, 120}));
  const std::vector<float> twists = fan::TwistCalculatorTwoLine(4);
  EXPECT_NEAR(twists[0], -10.5f, 1e-4f);  // 21 degrees of spread
  // The divisor is the three steps plus 0.1, so a step is 6.77 degrees and the last card stops
  // just short of +10.5.
  EXPECT_NEAR(twists[1] - twists[0], 21 / 3.1f, 1e-4f);
  const std::vector<float> heights = fan::HeightCalculatorTwoLine(twists);
  const float lifts[] = {30, 10, 4.5f, 5.5f};
  for (std::size_t i = 0; i < heights.size(); ++i) {
    // Both the factor on the twist and the added lift depend on the position. For the first card
    // this is 3 * 0.318 * 10.5 + 30, about 40.02.
    const float expected = (i + 3) * 0.318f * std::fabs(twists[i]) + lifts[i];
    EXPECT_NEAR(heights[i], expected, 1e-4f) << i;
  }
  // The last card of a short line keeps the lift of its position.
  const std::vector<float> three = fan::HeightCalculatorTwoLine(fan::TwistCalculatorTwoLine(3));
  EXPECT_NEAR(three[2], 5 * 0.318f * std::fabs(fan::TwistCalculatorTwoLine(3)[2]) + 4.5f, 1e-4f);
  // The user's hand size does not enter the two-line lift.
  EXPECT_NEAR(fan::HeightCalculatorTwoLine({0})[0], 30, 1e-6f);
}

TEST(FanGeometry, BotFanSpacing) {
  struct Case {
    int n;
    float spacing;
  };
  const float width = 168;
  // The counts sit on both sides of each change of spacing: 11 and 10, then 7 and 6. At width 168
  // the spacings are 48, 56 and 84.
  for (const Case& c : std::vector<Case>{{13, width / 3.5f},
                                         {11, width / 3.5f},
                                         {10, width / 3},
                                         {7, width / 3},
                                         {6, width / 2},
                                         {2, width / 2}}) {
    const std::vector<float> gaps = fan::GapCalculatorRest(c.n, width);
    ASSERT_EQ(gaps.size(), static_cast<std::size_t>(c.n));
    EXPECT_NEAR(gaps[0], -(c.n - 1) * 0.5f * c.spacing, 1e-3f) << c.n;
    for (float step : Steps(gaps))
      EXPECT_NEAR(step, c.spacing, 1e-3f) << c.n;
  }
  // One card and no cards have no steps to measure, so the whole result is compared.
  EXPECT_EQ(fan::GapCalculatorRest(1, width), std::vector<float>{0});
  EXPECT_TRUE(fan::GapCalculatorRest(0, width).empty());
}

TEST(FanGeometry, BotLiftUsesTheUsersCardCount) {
  const std::vector<float> twists = fan::TwistCalculator(13);
  // The user holds 5 cards: k = 8 * 1.2 lowers the lift of the first three positions.
  const std::vector<float> heights = fan::HeightCalculator(twists, 5);
  // The twists are those of the full-hand table, so its heights serve as the base: 39.54 - 9.6 =
  // 29.94. From the fourth position on the base value must come through unchanged.
  EXPECT_NEAR(heights[0], 39.54f - 9.6f, 0.005f);
  EXPECT_NEAR(heights[2], 20.64f - 9.6f, 0.005f);
  EXPECT_NEAR(heights[3], 9.62f, 0.005f);
}

TEST(FanGeometry, SortsBySuitThenRank) {
  const std::vector<std::string> dealt = {"S05", "H13", "D10", "C02", "D01", "S13", "H01",
                                          "C11", "D09", "S01", "H07", "C05", "D13"};
  // The suits run diamonds, clubs, hearts, spades, which is not alphabetical.
  EXPECT_EQ(Arrange(dealt, fan::kLowFirst),
            (std::vector<std::string>{"D01", "D09", "D10", "D13", "C02", "C05", "C11", "H01", "H07",
                                      "H13", "S01", "S05", "S13"}));
}

TEST(FanGeometry, HighFirstReversesRanksButKeepsSuits) {
  const std::vector<std::string> dealt = {"S05", "H13", "D10", "C02", "D01", "S13", "H01",
                                          "C11", "D09", "S01", "H07", "C05", "D13"};
  EXPECT_EQ(Arrange(dealt, fan::kHighFirst),
            (std::vector<std::string>{"D13", "D10", "D09", "D01", "C11", "C05", "C02", "H13", "H07",
                                      "H01", "S13", "S05", "S01"}));
}

TEST(FanGeometry, CardWithoutSuitIsKeptLast) {
  EXPECT_EQ(Arrange({"X03", "S02", "D04"}, fan::kLowFirst),
            (std::vector<std::string>{"D04", "S02", "X03"}));
}

TEST(FanGeometry, PlayableSet) {
  const std::vector<std::string> hand = {"D02", "D09", "C04", "H03", "H12", "S01", "S07"};
  struct Case {
    std::vector<std::string> chosenTypes;
    std::vector<std::int32_t> positions;
  };
  // Positions index the hand as given but are grouped by suit, and the comparison is
  // order-sensitive. An empty choice of types allows the whole hand.
  const std::vector<Case> cases = {
      {{}, {3, 4, 0, 1, 2, 5, 6}},  // hearts, diamonds, clubs, spades
      {{"H"}, {3, 4}},
      {{"H", "D", "C"}, {3, 4, 0, 1, 2}},
      {{"S"}, {5, 6}},
      {{"C", "S"}, {2, 5, 6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fan::PlayablePositions(hand, c.chosenTypes), c.positions);
  // A type that matches no card gives an empty list, unlike an empty choice, which gives all
  // positions.
  EXPECT_TRUE(fan::PlayablePositions(hand, {"X"}).empty());
}

TEST(FanGeometry, TintAndLock) {
  const fan::CardTint idle = fan::TintFor(true, true);
  EXPECT_NEAR(idle.grey, 0.6627451f, 1e-6f);
  EXPECT_FALSE(idle.touchable);
  const fan::CardTint playable = fan::TintFor(false, true);
  EXPECT_FLOAT_EQ(playable.grey, 1);
  // Touch is allowed for this pair of arguments alone among the three tried; the other two differ
  // in how dark the card gets.
  EXPECT_TRUE(playable.touchable);
  const fan::CardTint locked = fan::TintFor(false, false);
  EXPECT_NEAR(locked.grey, 0.5058824f, 1e-6f);
  EXPECT_FALSE(locked.touchable);
}

TEST(FanGeometry, BotCardPoseByContainer) {
  for (const char* name : {"PlayerC", "PlayerD"}) {
    const fan::BotCardPose pose = fan::BotFanPose(name, 90, -20, 12, -4);
    EXPECT_EQ(pose.localScale, (Vec3{1, 1, 1})) << name;
    EXPECT_EQ(pose.localPosition, (Vec3{-20, 12, 0})) << name;
    EXPECT_FLOAT_EQ(pose.rotation, 86) << name;
  }
  // This container is mirrored: the y scale and y offset change sign, and the twist is subtracted,
  // 90 - (-4) = 94, where the others add it to get 86.
  const fan::BotCardPose seatB = fan::BotFanPose("playerBContainer", 90, -20, 12, -4);
  EXPECT_EQ(seatB.localScale, (Vec3{1, -1, 1}));
  EXPECT_EQ(seatB.localPosition, (Vec3{-20, -12, 0}));
  EXPECT_FLOAT_EQ(seatB.rotation, 94);
}

TEST(FanGeometry, NormalisesContainerAngles) {
  // Angles are brought into one turn from zero: -90 + 360 = 270 and 450 - 360 = 90.
  EXPECT_FLOAT_EQ(fan::NormaliseAngle(-90), 270);
  EXPECT_FLOAT_EQ(fan::NormaliseAngle(450), 90);
  EXPECT_FLOAT_EQ(fan::NormaliseAngle(0), 0);
}
