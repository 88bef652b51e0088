#pragma once

#include "engine/math.h"

// Where the table's controls of the strip above the user's hand sit, as pure geometry on the
// 1080 x 1920 table (origin at the centre, y up): the strip runs between the user's trick
// card and the hand, right of seat A's panel and its emote button. Undo takes its left end
// and Claim stands beside it; the coach's Hint takes its right end, and the hint's line
// lies below the strip, over the refusal line's place, two lines tall.
namespace table_strip {

struct ControlPlace {
  Vec3 position;
  Vec2 size;
};

inline constexpr float kStripY = -330;
// Right of the emote button beside seat A's panel.
inline constexpr float kStripLeft = -150;
inline constexpr Vec2 kControlSize{140, 62};
inline constexpr float kControlGap = 16;

ControlPlace UndoControl();
ControlPlace ClaimControl();

// The strip's right end: the refusal line's right edge.
inline constexpr float kStripRight = 525;
inline constexpr Vec3 kHintLinePosition{205, -430, 0};
inline constexpr Vec2 kHintLineSize{640, 110};

ControlPlace HintControl();
ControlPlace HintLine();

}  // namespace table_strip
