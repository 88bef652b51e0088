// Where the arrows take the focus along the user's hand.
#include "presentation/hand_focus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(HandFocus, ArrowsSkipGreyedCardsAndWrap) {
  const std::vector<bool> mixed = {false, true, false, false, true, true, false};
  struct Case {
    std::vector<bool> playable;
    int current;
    int step;
    std::optional<int> next;
  };
  const Case cases[] = {
      {mixed, -1, 1, 1},   // from no card, right starts at the first playable
      {mixed, -1, -1, 5},  // and left at the last
      {mixed, 1, 1, 4},    // over two greyed ones
      {mixed, 4, 1, 5},
      {mixed, 5, 1, 1},  // past the right end round to the first playable
      {mixed, 4, -1, 1},
      {mixed, 1, -1, 5},  // and past the left end to the last
      {mixed, 2, 1, 4},   // from a greyed card to the nearest playable that way
      {mixed, 2, -1, 1},
      {mixed, 6, -1, 5},
      {mixed, 6, 1, 1},  // a greyed card at the end: right wraps too
      {mixed, 0, -1, 5},
      {mixed, 40, 1, 1},  // a place outside the hand counts as no card
      {{false, false}, -1, 1, std::nullopt},
      {{false, false}, 0, 1, std::nullopt},
      {{}, -1, 1, std::nullopt},
      {{true}, 0, 1, std::nullopt},  // the only playable card: nowhere else to go
      {{false, true, false}, 1, -1, std::nullopt},
      {{true, true}, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.current) + " step " + std::to_string(c.step));
    EXPECT_EQ(hand_focus::NextPlayable(c.playable, c.current, c.step), c.next);
  }
}

// The legal cards change from turn to turn; the focus takes the nearest one that may be
// played.
TEST(HandFocus, AFocusOnARefusedCardMovesToTheNearestPlayable) {
  struct Case {
    std::vector<bool> playable;
    int current;
    std::optional<int> near;
  };
  const Case cases[] = {
      {{false, true, false, false, true}, 1, 1},  // a playable card keeps it
      {{false, true, false, false, true}, 2, 1},
      {{false, true, false, false, true}, 3, 4},
      {{true, false, true}, 1, 2},  // a tie goes right
      {{false, false, false, false, true}, 0, 4},
      {{true, false, false, false, false}, 4, 0},
      {{false, false}, 0, std::nullopt},
      {{false, true}, -1, 1},  // from no card, the first playable
      {{}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.current));
    EXPECT_EQ(hand_focus::NearestPlayable(c.playable, c.current), c.near);
  }
}

TEST(HandFocus, APlayedCardPassesTheFocusToItsNeighbour) {
  struct Case {
    int held;
    int played;
    std::optional<int> next;
  };
  const Case cases[] = {
      {13, 0, 1},           {13, 5, 6},           {13, 12, 11},          {2, 1, 0},
      {1, 0, std::nullopt}, {0, 0, std::nullopt}, {5, -1, std::nullopt}, {5, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.played) + " of " + std::to_string(c.held));
    EXPECT_EQ(hand_focus::AfterLeaving(c.held, c.played), c.next);
  }
}

}  // namespace
