#include "presentation/table_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenes/scene_building.h"
#include "tests/match/quick_player.h"

namespace {

struct Box {
  float left, bottom, right, top;
};

Box BoxOf(Vec3 centre, Vec2 size) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
          centre.y + size.y / 2};
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Undo at the strip's left end, Claim beside it, both on the table and clear of seat A's
// panel, the user's card in the trick and each other.
TEST(TableStrip, ControlsSitClearOfTheSeatAndTheTrick) {
  const Box undo = BoxOf(table_strip::UndoControl().position, table_strip::UndoControl().size);
  const Box claim = BoxOf(table_strip::ClaimControl().position, table_strip::ClaimControl().size);
  const Box hint = BoxOf(table_strip::HintControl().position, table_strip::HintControl().size);
  const Box line = BoxOf(table_strip::HintLine().position, table_strip::HintLine().size);
  EXPECT_LT(undo.right, claim.left);
  EXPECT_FALSE(Overlap(undo, claim));
  // The hint at the right end, its line below the strip.
  EXPECT_LT(claim.right, hint.left);
  for (const Box& control : {undo, claim, hint})
    EXPECT_FALSE(Overlap(control, line));
  const float halfWidth = scene_building::kScreenSize.x / 2;
  for (const Box& control : {undo, claim, hint}) {
    EXPECT_GE(control.left, -halfWidth);
    EXPECT_LE(control.right, halfWidth);
    EXPECT_FALSE(
        Overlap(control, BoxOf(scene_building::kSeatAnchors[0], scene_building::kSeatSize)));
    // The user's landed trick card (0.7 of the hand's size).
    EXPECT_FALSE(Overlap(
        control, BoxOf(scene_building::kThrowLocations[0],
                       {scene_building::kCardSize.x * 0.7f, scene_building::kCardSize.y * 0.7f})));
  }
}

// On the real table the controls stand where the strip puts them, above every card of the
// user's hand (in one line and in two) and clear of the emote button and the line near the
// hand.
class TableStripOnTheTable : public ::testing::TestWithParam<int> {};

TEST_P(TableStripOnTheTable, TheTablePlacesTheControlsAboveTheHand) {
  QuickTable table;
  // A later session's store, so that its "Deck Line" is not the first run's.
  table.world.store().SetInt("App Session", 2);
  table.world.store().SetInt("Deck Line", GetParam());
  table.Load(3);
  ASSERT_TRUE(table.PlayUntil([&] { return table.PlayableCard() != nullptr; }, 300));
  GameObject* undo = table.world.Find("Table/UndoButton");
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->position().x, table_strip::UndoControl().position.x);
  EXPECT_EQ(undo->position().y, table_strip::UndoControl().position.y);
  const GameObject* hint = table.world.Find("Table/CardHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->position().x, table_strip::HintControl().position.x);
  EXPECT_EQ(hint->position().y, table_strip::HintControl().position.y);
  const Box control = BoxOf(table_strip::UndoControl().position, table_strip::UndoControl().size);
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    const float reach = std::hypot(card->size().x, card->size().y) * card->lossyScale().y / 2;
    EXPECT_LT(card->position().y + reach, control.bottom) << card->name();
  }
  for (const char* path : {"Table/PlayerSmileButton", "Table/MoveHint"}) {
    const GameObject* other = table.world.Find(path);
    ASSERT_NE(other, nullptr) << path;
    const Vec3 scale = other->lossyScale();
    const Box box =
        BoxOf(other->position(), {other->size().x * scale.x, other->size().y * scale.y});
    for (const Box& strip :
         {control, BoxOf(table_strip::ClaimControl().position, table_strip::ClaimControl().size),
          BoxOf(table_strip::HintControl().position, table_strip::HintControl().size)})
      EXPECT_FALSE(Overlap(strip, box)) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(DeckLines, TableStripOnTheTable, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("OneLine")
                                                  : std::string("TwoLines");
                         });

}  // namespace
