#pragma once

#include "engine/math.h"

// The strip of round controls just above the player's hand, on the table's design screen:
// pure geometry, so another layout can place the strip elsewhere by changing these alone.
namespace hand_strip {

// The card hint's round control: the strip's right end, clear of the refusal line above
// it and of the fan's top right corner below.
inline constexpr Vec3 kHintControlPosition{480, -520, 0};
inline constexpr Vec2 kHintControlSize{92, 92};
// The hint's line: over the refusal line's place, between it and the trick's bottom card,
// two lines of text wide.
inline constexpr Vec3 kHintLinePosition{205, -330, 0};
inline constexpr Vec2 kHintLineSize{640, 110};

inline Vec3 HintControlPosition() {
  return kHintControlPosition;
}
inline Vec3 HintLinePosition() {
  return kHintLinePosition;
}

}  // namespace hand_strip
