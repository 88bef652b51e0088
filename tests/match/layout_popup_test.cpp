#include "match/layout_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "scenes/game_scene.h"
#include "scenes/table_popups.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kPopup = "alignmentPopup";
constexpr const char* kBlack = "alignmentBlack";
constexpr const char* kLine = "alignmentPopup/lineContent";
constexpr const char* kOrder = "alignmentPopup/sortingContent";
constexpr const char* kCircleA = "alignmentPopup/circleA";
constexpr const char* kCircleB = "alignmentPopup/circleB";
constexpr const char* kOne = "alignmentPopup/lineContent/alignmentOne";
constexpr const char* kTwo = "alignmentPopup/lineContent/alignmentTwo";
constexpr const char* kLow = "alignmentPopup/sortingContent/sortingLow";
constexpr const char* kHigh = "alignmentPopup/sortingContent/sortingHigh";

// The real table with its popups, started as a first run starts it: "Game Count" 0.
class FirstTable {
 public:
  static constexpr const char* kScene = "PopupGame";

  FirstTable() {
    // The builder runs only when the scene has no "alignmentPopup" yet. Without that check, a
    // scene that already builds its popups would get a second set, and lookups by path could no
    // longer tell the two apart.
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      BuildGameScene(scene);
      if (scene.Root()->FindDeep("alignmentPopup") == nullptr)
        BuildTablePopups(*scene.Find("Table"), *scene.Find("Managers"));
    });
  }

  // Loads the table as a first run does; the table start opens the popup.
  void Load() {
    world.store().SetInt("Game Count", 0);
    world.Load(kScene);
  }

  // Dereferences the instance without a check, so call it only after the table has been loaded.
  LayoutPopup& popup() { return *InstanceOf<LayoutPopup>(); }
  float ScaleOf(std::string_view path) const { return world.Find(path)->localScale().x; }
  int CardsOnTable() {
    int count = 0;
    // The deck manager's own `cards` object also carries a Card component. It is left out so that
    // a full deal counts exactly 52.
    for (Card* card : FindObjectsOfType<Card>(true)) {
      if (card->gameObject() != InstanceOf<DeckManager>()->cards.get())
        ++count;
    }
    return count;
  }

  TestWorld world;
};

}  // namespace

TEST(LayoutPopup, FirstTableStartOpensItAndDealsNothing) {
  FirstTable table;
  table.world.store().SetInt("Game Count", 0);
  table.world.Load(FirstTable::kScene);
  EXPECT_TRUE(table.world.IsActive(kPopup));
  EXPECT_TRUE(table.world.IsActive(kBlack));
  table.world.RunFor(5.0);
  EXPECT_EQ(table.CardsOnTable(), 0);
  EXPECT_EQ(table.world.store().GetInt("Game Count", -1), 0);
}

// The popup is active from the first frame but has scale 0, so activity alone does not show that
// it can be seen. After the wait it overshoots to 1.2, dips to 0.9 and settles at 1, each leg
// taking 0.2 s.
TEST(LayoutPopup, OpensOnItsTimeline) {
  FirstTable table;
  table.Load();
  EXPECT_TRUE(table.world.IsActive(kPopup));
  EXPECT_TRUE(table.world.IsActive(kBlack));
  EXPECT_TRUE(table.world.IsActive(kLine));
  EXPECT_FALSE(table.world.IsActive(kOrder));
  EXPECT_TRUE(table.world.IsActive(kCircleA));
  EXPECT_FALSE(table.world.IsActive(kCircleB));
  EXPECT_FLOAT_EQ(table.ScaleOf(kPopup), 0.0f);
  table.world.RunFor(0.24);
  EXPECT_FLOAT_EQ(table.ScaleOf(kPopup), 0.0f) << "it waits 0.25 s before growing";
  table.world.RunFor(0.2);  // 0.45 s
  EXPECT_NEAR(table.ScaleOf(kPopup), 1.2f, 1e-3);
  table.world.RunFor(0.2);  // 0.65 s
  EXPECT_NEAR(table.ScaleOf(kPopup), 0.9f, 1e-3);
  table.world.RunFor(0.2);  // 0.85 s
  EXPECT_FLOAT_EQ(table.ScaleOf(kPopup), 1.0f);
}

// The line step bounces in 0.35 s after it starts and its choices open 0.25 s later; the
// step starts 0.25 s after the popup.
TEST(LayoutPopup, LineChoicesWaitForTheBounce) {
  FirstTable table;
  table.Load();
  EXPECT_FALSE(table.world.IsInteractable(kOne));
  EXPECT_FALSE(table.world.IsInteractable(kTwo));
  // The step starts at 0.25 s and its bounce at 0.25 + 0.35 = 0.60 s, so at 0.55 s the scale must
  // still be 0. The choices open at 0.60 + 0.25 = 0.85 s.
  table.world.RunFor(0.55);
  EXPECT_FLOAT_EQ(table.ScaleOf(kLine), 0.0f);
  table.world.RunFor(0.1);  // 0.65 s: bouncing
  EXPECT_GT(table.ScaleOf(kLine), 0.5f);
  table.world.RunFor(0.17);  // 0.82 s
  EXPECT_FALSE(table.world.IsInteractable(kOne));
  // The second choice is tapped because it would store 1, which makes the 0 read below proof that
  // the tap was refused. Tapping the first choice would store 0 either way and prove nothing.
  ASSERT_TRUE(table.world.Tap(kTwo));
  EXPECT_EQ(table.world.store().GetInt("Deck Line", -1), 0) << "a tap before then does nothing";
  EXPECT_TRUE(table.world.IsActive(kLine));

  table.world.RunFor(0.05);  // past 0.85 s
  EXPECT_TRUE(table.world.IsInteractable(kOne));
  EXPECT_TRUE(table.world.IsInteractable(kTwo));
  table.world.RunFor(0.1);
  EXPECT_FLOAT_EQ(table.ScaleOf(kLine), 1.0f);
}

TEST(LayoutPopup, TwoChoicesStoreTheLayoutAndDealTheFirstMatch) {
  struct Case {
    const char* line;
    const char* order;
    int deckLine;
    int cardOrder;
  };
  const Case cases[] = {
      {kOne, kLow, 0, 0}, {kOne, kHigh, 0, 1}, {kTwo, kLow, 1, 0}, {kTwo, kHigh, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " " + c.order);
    FirstTable table;
    table.world.store().SetInt("Deck Line", 1 - c.deckLine);
    table.world.store().SetInt("Card Order", 1 - c.cardOrder);
    table.Load();
    table.world.RunFor(1.0);

    ASSERT_TRUE(table.world.Tap(c.line));
    EXPECT_EQ(table.world.store().GetInt("Deck Line", -1), c.deckLine);
    EXPECT_FALSE(table.world.IsInteractable(kOne));
    EXPECT_FALSE(table.world.IsInteractable(kTwo));
    EXPECT_FALSE(table.world.IsActive(kLine));
    EXPECT_TRUE(table.world.IsActive(kOrder));
    EXPECT_FALSE(table.world.IsActive(kCircleA));
    EXPECT_TRUE(table.world.IsActive(kCircleB));
    EXPECT_FALSE(table.world.IsInteractable(kLow)) << "the order step opens after a pause";
    EXPECT_FALSE(table.world.IsInteractable(kHigh));
    table.world.RunFor(1.0);
    EXPECT_EQ(table.CardsOnTable(), 0) << "the first choice deals nothing";
    EXPECT_EQ(table.world.store().GetInt("Game Count", -1), 0);

    ASSERT_TRUE(table.world.Tap(c.order));
    EXPECT_EQ(table.world.store().GetInt("Card Order", -1), c.cardOrder);
    EXPECT_FALSE(table.world.IsInteractable(kLow));
    EXPECT_FALSE(table.world.IsInteractable(kHigh));
    table.world.RunFor(0.25);
    EXPECT_EQ(table.world.store().GetInt("Game Count", -1), 0) << "counted at its end";
    table.world.RunFor(0.2);  // 0.45 s: closed
    EXPECT_FALSE(table.world.IsActive(kPopup));
    EXPECT_FALSE(table.world.IsActive(kBlack));
    table.world.RunFor(0.3);
    EXPECT_EQ(table.CardsOnTable(), 52) << "and dealt";
  }
}

TEST(LayoutPopup, OrderChoiceStartsRelaxedUnlessAlreadyCompetitive) {
  struct Case {
    const char* before;
    const char* after;
  };
  for (const Case c : {Case{"", "relax"}, Case{"relax", "relax"}, Case{"Competative", "relax"},
                       Case{"competative", "competative"}}) {
    SCOPED_TRACE(c.before);
    FirstTable table;
    table.Load();
    table.world.RunFor(1.0);
    GeneralGameSettings::gameDiff() = c.before;
    ASSERT_TRUE(table.world.Tap(kOne));
    table.world.RunFor(LayoutPopup::kOrderSettleSeconds);
    ASSERT_TRUE(table.world.Tap(kLow));
    EXPECT_EQ(GeneralGameSettings::gameDiff(), c.after);
  }
}

TEST(LayoutPopup, SecondTapOnAChoiceIsIgnored) {
  FirstTable table;
  table.Load();
  table.world.RunFor(1.0);
  ASSERT_TRUE(table.world.Tap(kTwo));
  table.world.RunFor(LayoutPopup::kOrderSettleSeconds);
  ASSERT_TRUE(table.world.Tap(kHigh));
  table.world.RunFor(0.1);
  ASSERT_TRUE(table.world.Tap(kLow));  // the popup is still shrinking
  EXPECT_EQ(table.world.store().GetInt("Card Order", -1), 1);
  table.world.RunFor(1.0);
  const match::MatchModel* model = InstanceOf<DeckManager>()->model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->journal().size(), 1u) << "one match dealt once, not two";
  EXPECT_FALSE(model->state().abandoned);
}

// "High first" sits where "Two lines" was: the second click of a double click on "Two
// lines" lands on it before the player has seen the page.
TEST(LayoutPopup, ADoubleClickOnALineChoiceLeavesTheOrderUnanswered) {
  FirstTable table;
  table.world.store().SetInt("Card Order", 0);
  table.Load();
  table.world.RunFor(1.0);
  ASSERT_TRUE(table.world.Tap(kTwo));
  table.world.RunFor(0.3);  // a double click's second press
  ASSERT_TRUE(table.world.Tap(kHigh));
  EXPECT_EQ(table.world.store().GetInt("Card Order", -1), 0);
  EXPECT_TRUE(table.world.IsActive(kOrder)) << "the order page stays up, unanswered";
  table.world.RunFor(1.0);
  EXPECT_TRUE(table.world.IsActive(kPopup));
  EXPECT_EQ(table.world.store().GetInt("Game Count", -1), 0) << "no match was dealt";
  EXPECT_TRUE(table.world.IsInteractable(kHigh));
  ASSERT_TRUE(table.world.Tap(kHigh));
  EXPECT_EQ(table.world.store().GetInt("Card Order", -1), 1);
}
