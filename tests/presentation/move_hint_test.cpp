// The line near the hand that says why a move was refused, on the real table.
#include <gtest/gtest.h>

#include <string>

#include "match/game_logic.h"
#include "match/trick_rules.h"
#include "presentation/move_hint.h"
#include "tests/match/quick_player.h"

namespace {

constexpr const char* kHintPath = "Table/MoveHint/Txt";

TEST(MoveHint, ATapOnAGreyedCardSaysWhyForOneAndAHalfSeconds) {
  QuickTable table;
  table.Load();
  GameObject* greyed = nullptr;
  // The lambda stores the card as well as testing it, so greyed still points to the card that
  // ended the wait.
  ASSERT_TRUE(table.PlayUntil([&] { return (greyed = table.GreyedCard()) != nullptr; }))
      << "no turn of the user's with a greyed card";
  const GameLogic& logic = table.logic();
  // Anything but H, D or C falls through to spades, including a suit not chosen yet. That does no
  // harm, since the word is used only when playCount is above zero.
  const std::string suitWord = logic.chosenSuit == "H"   ? "hearts"
                               : logic.chosenSuit == "D" ? "diamonds"
                               : logic.chosenSuit == "C" ? "clubs"
                                                         : "spades";
  // With cards already in the trick, the refusal is about following suit. With none, the user is
  // leading, and the expected reason is that spades are not broken.
  const std::string expected =
      logic.playCount > 0 ? "Follow suit: " + suitWord : std::string("Spades are not broken yet");
  const std::size_t plays = table.Events("play").size();
  EXPECT_FALSE(table.world.IsActive(kHintPath));

  table.world.TapAt(*table.world.engine().ReachablePoint(*greyed));
  EXPECT_TRUE(table.world.IsActive(kHintPath));
  EXPECT_EQ(table.world.TextOf(kHintPath), expected);
  EXPECT_EQ(table.Events("play").size(), plays) << "a greyed card was played";
  EXPECT_EQ(TurnManager::playerTurn(), 0);

  // The two waits bracket the end of the display: still there 0.1 s before kShowSeconds, gone 0.05
  // s after it.
  table.world.RunFor(MoveHint::kShowSeconds - 0.1);
  EXPECT_TRUE(table.world.IsActive(kHintPath));
  table.world.RunFor(0.15);
  EXPECT_FALSE(table.world.IsActive(kHintPath));
}

TEST(MoveHint, APlayableCardShowsNoLine) {
  QuickTable table;
  table.Load();
  GameObject* card = nullptr;
  ASSERT_TRUE(table.PlayUntil([&] { return (card = table.PlayableCard()) != nullptr; }, 120));
  table.world.TapAt(*table.world.engine().ReachablePoint(*card));
  EXPECT_FALSE(table.world.IsActive(kHintPath));
}

}  // namespace
