#include "presentation/fan_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log.h"

namespace fan {
namespace {

// Left to right on the table; the card-order preference never changes it.
constexpr std::array<char, 4> kFanSuitOrder = {'D', 'C', 'H', 'S'};
// The order in which the playable positions are collected.
constexpr std::array<char, 4> kPlayableSuitOrder = {'H', 'D', 'C', 'S'};

// One-line fan.
constexpr float kFanMargins = 2;               // card slots of margin in the container
constexpr float kPlayableSpacingBase = 1.26f;  // spacing after a playable card, in slots
constexpr float kPlayableSpacingStep = 0.02f;  // ... narrowing per playable card
constexpr int kWideFanFrom = 9;                // from here playable cards get wider room
// Also the spacing of both lines in the two-line layout at any count, so a change here moves those
// too.
constexpr float kSmallHandSpacing = 0.5f;      // of the card width, under seven cards
constexpr float kMidHandSpacing = 1 / 2.4f;    // of the card width, seven or eight cards
constexpr float kFullHand = 13;
constexpr float kOneLineSpread = 20;  // degrees for a full hand; one less per card fewer
constexpr float kTwoLineSpread = 30;
constexpr float kTwistStepSlack = 0.1f;  // the last card stops just short of +spread/2
// Height per degree of lean, multiplied again by the card's position plus three.
constexpr float kHeightFactor = 0.318f;
constexpr float kLiftPerMissingCard = 1.2f;
// Extra height of the first three cards from the left; later cards get none in the one-line fan.
constexpr std::array<float, 3> kOneLineLift = {30, 17.5f, 10};
constexpr std::array<float, 3> kTwoLineLift = {30, 10, 4.5f};
constexpr float kTwoLineLastLift = 5.5f;

// Bot fans, as fractions of the user's card width.
constexpr float kBotSpacingLarge = 1 / 3.5f;  // more than ten cards
constexpr float kBotSpacingMid = 1 / 3.0f;    // seven to ten
constexpr float kBotSpacingSmall = 0.5f;      // six or fewer

constexpr int kMidHandFrom = 7;  // one-line and bot spacings narrow from here
constexpr int kTwoLineFrom = 7;  // the hand is shared between two lines from here
constexpr int kReorderLineAAt = 12;

constexpr float kFullTurn = 360;

// Positions centred on zero: four cards at spacing 10 give -15, -5, 5 and 15. A count of zero or
// less gives an empty list, and a single card sits at 0.
std::vector<float> EvenGaps(int n, float spacing) {
  std::vector<float> gaps;
  if (n <= 0)
    return gaps;
  gaps.reserve(static_cast<std::size_t>(n));
  float x = n == 1 ? 0 : -(static_cast<float>(n) - 1) * 0.5f * spacing;
  for (int i = 0; i < n; ++i) {
    gaps.push_back(x);
    x += spacing;
  }
  return gaps;
}

// Leans run from -spread/2 in equal steps. Thirteen cards over 20 degrees start at -10, step by 20
// / 12.1 = 1.653 and end at about 9.83. The slack also keeps the divisor above zero for a single
// card, which stands upright.
std::vector<float> Twists(int n, float spread) {
  std::vector<float> twists;
  if (n <= 0)
    return twists;
  twists.reserve(static_cast<std::size_t>(n));
  const float count = static_cast<float>(n);
  float twist = n == 1 ? 0 : -spread * 0.5f;
  const float step = spread / (count + kTwistStepSlack - 1);
  for (int i = 0; i < n; ++i) {
    twists.push_back(twist);
    twist += step;
  }
  return twists;
}

bool Contains(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Sorts positions, not names, so the caller can reorder its card objects by the result. Dealt S02,
// H10, D05, H03 gives 2, 3, 1, 0 low first and 2, 1, 3, 0 high first: the suit order stays and
// only the ranks inside a suit turn round.
std::vector<int> SortOrder(const std::vector<std::string>& dealt, int cardOrder) {
  std::array<std::vector<int>, kFanSuitOrder.size()> suits;
  std::vector<int> strays;
  for (int i = 0; i < static_cast<int>(dealt.size()); ++i) {
    const std::string& name = dealt[static_cast<std::size_t>(i)];
    const auto suit = name.empty() ? kFanSuitOrder.end()
                                   : std::find(kFanSuitOrder.begin(), kFanSuitOrder.end(), name[0]);
    if (suit == kFanSuitOrder.end()) {
      Log::Write("AlignmentManager: \"" + name + "\" has no suit; kept at the end of the hand");
      strays.push_back(i);
      continue;
    }
    suits[static_cast<std::size_t>(suit - kFanSuitOrder.begin())].push_back(i);
  }
  // The rank is the two characters after the suit letter, compared as text.
  auto rankText = [&dealt](int position) {
    // Dropping the first character needs a name that is not empty; empty names went to the strays
    // above. Text order matches rank order only while ranks have equal length, as "10" sorts
    // before "9".
    return std::string_view(dealt[static_cast<std::size_t>(position)]).substr(1);
  };
  std::vector<int> order;
  order.reserve(dealt.size());
  for (auto& suit : suits) {
    std::stable_sort(suit.begin(), suit.end(),
                     [&rankText](int a, int b) { return rankText(a) < rankText(b); });
    if (cardOrder == kHighFirst)
      std::reverse(suit.begin(), suit.end());
    order.insert(order.end(), suit.begin(), suit.end());
  }
  order.insert(order.end(), strays.begin(), strays.end());
  return order;
}

// Within a suit the positions follow the hand. For D05, C09, H03, S02 and no chosen types the
// result is 2, 0, 1, 3. A name without one of the four letters is never listed, even then.
std::vector<std::int32_t> PlayablePositions(const std::vector<std::string>& hand,
                                            const std::vector<std::string>& chosenTypes) {
  std::vector<std::int32_t> positions;
  for (char letter : kPlayableSuitOrder) {
    const std::string suit(1, letter);
    const bool chosen = chosenTypes.empty() || std::find(chosenTypes.begin(), chosenTypes.end(),
                                                         suit) != chosenTypes.end();
    if (!chosen)
      continue;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
      const std::string& name = hand[static_cast<std::size_t>(i)];
      if (!name.empty() && name[0] == letter)
        positions.push_back(i);
    }
  }
  return positions;
}

std::vector<float> GapCalculator(int n, float cardWidth, float containerWidth,
                                 const std::vector<std::int32_t>& chosenCardList) {
  std::vector<float> gaps;
  if (n <= 0)
    return gaps;
  const float count = static_cast<float>(n);
  if (n < kWideFanFrom) {
    const float spacing = cardWidth * (n < kMidHandFrom ? kSmallHandSpacing : kMidHandSpacing);
    return EvenGaps(n, spacing);
  }
  float c = containerWidth / (count + kFanMargins);
  const float b = (count - 1) * 0.5f;
  const float d = b * c - c * 0.5f;
  const int f = static_cast<int>(chosenCardList.size());
  float e = c;
  if (f > 0) {
    const float playable = static_cast<float>(f);
    e = c * (kPlayableSpacingBase - kPlayableSpacingStep * playable);
    // The total stays c * n; when every card is playable this spacing is never used.
    if (f < n)
      c = (c * count - e * playable) / (count - playable);
  }
  gaps.reserve(static_cast<std::size_t>(n));
  float x = -d;
  for (int i = 0; i < n; ++i) {
    gaps.push_back(x);
    x += f > 0 && Contains(chosenCardList, i) ? e : c;
  }
  // Centred on the container whatever room the playable cards took: started at -d, the fan
  // leant half a slot to the right, and on a narrow phone its last card left the screen.
  const float shift = -(gaps.front() + gaps.back()) * 0.5f;
  for (float& at : gaps)
    at += shift;
  return gaps;
}

// For a card width of 210 the spacing is 105 up to six cards, 70 from seven to ten and 60 beyond.
std::vector<float> GapCalculatorRest(int n, float cardWidth) {
  float fraction = kBotSpacingSmall;
  if (n > 10)
    fraction = kBotSpacingLarge;
  else if (n >= kMidHandFrom)
    fraction = kBotSpacingMid;
  return EvenGaps(n, cardWidth * fraction);
}

std::vector<float> GapCalculatorTwoLine(int m, float cardWidth) {
  return EvenGaps(m, cardWidth * kSmallHandSpacing);
}

std::vector<float> TwistCalculator(int n) {
  return Twists(n, static_cast<float>(n) - kFullHand + kOneLineSpread);
}

std::vector<float> TwistCalculatorTwoLine(int m) {
  return Twists(m, static_cast<float>(m) - kFullHand + kTwoLineSpread);
}

// The factor grows with the position, so equal leans lift the right side more; the extra lift
// raises the left. In a full hand the first card gets 3 * 0.318 * 10 + 30 = 39.5 and the last
// about 46.9.
std::vector<float> HeightCalculator(const std::vector<float>& twistList, int userCardCount) {
  const float k = (kFullHand - static_cast<float>(userCardCount)) * kLiftPerMissingCard;
  std::vector<float> heights;
  heights.reserve(twistList.size());
  for (std::size_t i = 0; i < twistList.size(); ++i) {
    // With eight cards in the user's hand k is 6, leaving lifts of 24, 11.5 and 4. At four cards
    // or fewer the third lift falls below zero.
    const float lift = i < kOneLineLift.size() ? kOneLineLift[i] - k : 0;
    heights.push_back((static_cast<float>(i) + 3) * kHeightFactor * std::fabs(twistList[i]) + lift);
  }
  return heights;
}

std::vector<float> HeightCalculatorTwoLine(const std::vector<float>& twistList) {
  std::vector<float> heights;
  heights.reserve(twistList.size());
  for (std::size_t i = 0; i < twistList.size(); ++i) {
    float lift = 0;
    // The first three positions are tested first, so the last card gets its own lift only in a
    // line of four or more.
    if (i < kTwoLineLift.size())
      lift = kTwoLineLift[i];
    else if (i + 1 == twistList.size())
      lift = kTwoLineLastLift;
    heights.push_back((static_cast<float>(i) + 3) * kHeightFactor * std::fabs(twistList[i]) + lift);
  }
  return heights;
}

// The two counts add up to n, and line B takes the odd card: 7 splits into 3 and 4, 13 into 6 and
// 7.
TwoLineSplit SplitTwoLine(int n) {
  if (n <= 0)
    return {};
  if (n < kTwoLineFrom)
    return {n, 0, false};
  const int lineA = n / 2;
  return {lineA, n - lineA, n == kReorderLineAAt};
}

// An empty type list means idle here, whatever `playable` says, whereas PlayablePositions reads an
// empty list as every card.
CardTint TintFor(bool chosenTypesEmpty, bool playable) {
  if (chosenTypesEmpty)
    return {kIdleGrey, false};
  return playable ? CardTint{1, true} : CardTint{kLockedGrey, false};
}

// fmod keeps the sign of its input, so a negative remainder needs one full turn added: -30 becomes
// 330 and 725 becomes 5.
float NormaliseAngle(float degrees) {
  float angle = std::fmod(degrees, kFullTurn);
  if (angle < 0)
    angle += kFullTurn;
  return angle;
}

// With the container at 90, height 10 and twist 5, "PlayerC" gives y = 10 and rotation 95, another
// container y = -10 and rotation 85.
BotCardPose BotFanPose(std::string_view containerName, float containerAngle, float x, float height,
                       float twist) {
  if (containerName == "PlayerC" || containerName == "PlayerD")
    return {{1, 1, 1}, {x, height, 0}, containerAngle + twist};
  return {{1, -1, 1}, {x, -height, 0}, containerAngle - twist};
}

}  // namespace fan
