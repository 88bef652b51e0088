// Where the arrows take the focus along the user's hand.
#include "presentation/hand_focus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(HandFocus, ArrowsSkipGreyedCards) {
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
      {mixed, 5, 1, std::nullopt},  // nothing further right
      {mixed, 4, -1, 1},
      {mixed, 1, -1, std::nullopt},
      {mixed, 2, 1, 4},  // from a greyed card to the nearest playable that way
      {mixed, 2, -1, 1},
      {mixed, 6, -1, 5},
      {mixed, 40, 1, 1},  // a place outside the hand counts as no card
      {{false, false}, -1, 1, std::nullopt},
      {{}, -1, 1, std::nullopt},
      {{true}, 0, 1, std::nullopt},
      {{true, true}, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.current) + " step " + std::to_string(c.step));
    EXPECT_EQ(hand_focus::NextPlayable(c.playable, c.current, c.step), c.next);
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
