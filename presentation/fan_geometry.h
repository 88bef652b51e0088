#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

// The pure rules of the hand layout, on card names and plain numbers: the sort of the
// user's hand, the playable set, the gap, twist and height lists of every fan, the split
// of the hand into two lines and the pose of a card in a bot fan. AlignmentManager feeds
// them the widths and names of the scene's objects; tests call them directly.
namespace fan {

// The stored "Card Order" values.
inline constexpr int kLowFirst = 0;
inline constexpr int kHighFirst = 1;

// Positions (indices into `dealt`) in the order the fan shows them: diamonds, clubs,
// hearts, spades, each suit ascending by rank ("Low First") or descending ("High First").
// A name with no suit letter of the deck is logged and kept after the spades, so no card
// object is ever dropped from the hand.
std::vector<int> SortOrder(const std::vector<std::string>& dealt, int cardOrder);

// Positions of the cards that count as playable, suit by suit in the order "H", "D", "C",
// "S": every card of a suit in `chosenTypes`, or every card when `chosenTypes` is empty.
std::vector<std::int32_t> PlayablePositions(const std::vector<std::string>& hand,
                                            const std::vector<std::string>& chosenTypes);

// One-line fan of the user's n cards: x positions in a container `containerWidth` wide,
// with `cardWidth` the width of the first card. From nine cards, each playable card is
// followed by a wider spacing and the others share what is left.
std::vector<float> GapCalculator(int n, float cardWidth, float containerWidth,
                                 const std::vector<std::int32_t>& chosenCardList);
// A bot fan: spacing from the width of the user's first card.
std::vector<float> GapCalculatorRest(int n, float cardWidth);
// One line of the two-line layout.
std::vector<float> GapCalculatorTwoLine(int m, float cardWidth);

// Lean of each card in degrees; one line spreads n + 7 degrees, a line of the two-line
// layout m + 17.
std::vector<float> TwistCalculator(int n);
std::vector<float> TwistCalculatorTwoLine(int m);

// Offsets away from the fan's crest. The one-line lift shrinks as the user's hand
// (`userCardCount`, also for a bot fan) gets smaller.
std::vector<float> HeightCalculator(const std::vector<float>& twistList, int userCardCount);
std::vector<float> HeightCalculatorTwoLine(const std::vector<float>& twistList);

// How a hand of n cards is shared between the two lines: line A takes the lower
// positions. With twelve cards line A is also put back into drawing order.
struct TwoLineSplit {
  int lineA = 0;
  int lineB = 0;
  bool reorderLineA = false;
};
TwoLineSplit SplitTwoLine(int n);

// The grey of a card the user may not play now, and of every card while it is not the
// user's moment to play.
inline constexpr float kIdleGrey = 169.0f / 255.0f;
inline constexpr float kLockedGrey = 129.0f / 255.0f;
struct CardTint {
  float grey = 1;  // r = g = b; alpha stays 1
  bool touchable = false;
};
CardTint TintFor(bool chosenTypesEmpty, bool playable);

// The angle of a container in degrees, brought into 0..360.
float NormaliseAngle(float degrees);

// Where a bot card sits in its seat's fan: seats C and D ("PlayerC", "PlayerD") lift
// their cards towards +y and lean them with the twist; any other container (seat B) is
// mirrored: its cards are flipped vertically, dropped towards -y and lean against it.
struct BotCardPose {
  Vec3 localScale{1, 1, 1};
  Vec3 localPosition{};
  float rotation = 0;  // on screen, degrees
};
BotCardPose BotFanPose(std::string_view containerName, float containerAngle, float x, float height,
                       float twist);

}  // namespace fan
