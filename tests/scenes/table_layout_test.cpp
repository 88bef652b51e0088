#include "scenes/table_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/throw_card_manager.h"
#include "match/turn_manager.h"
#include "presentation/move_hint.h"
#include "presentation/resting_pose.h"
#include "tests/match/quick_player.h"

namespace {

using table_layout::Arrangement;
using table_layout::Box;
using table_layout::Floor;

// What a window of w x h pixels shows of the table, in design units (1080 x 1920 fitted in
// and centred, the rest of the window showing more felt).
Vec2 ViewOf(float w, float h) {
  return w * 1920 <= h * 1080 ? Vec2{1080, 1080 * h / w} : Vec2{1920 * w / h, 1920};
}

// The two bottoms the table is built with: the thin bar (no banner) and the banner's plate.
constexpr Floor kFloors[] = {{-916, -676}, {-840, -700}};

Box ViewBox(Vec2 view) {
  return {{0, 0}, view};
}

TEST(TableLayout, PortraitAndNarrowWindowsKeepTheDesign) {
  for (const Vec2 view : {Vec2{0, 0}, ViewOf(540, 960), ViewOf(360, 800), ViewOf(320, 480),
                          ViewOf(1000, 960), ViewOf(1100, 960)}) {
    for (const Floor floor : kFloors) {
      SCOPED_TRACE(testing::Message() << view.x << "x" << view.y << " plate " << floor.plateTop);
      const Arrangement a = table_layout::ArrangementFor(view, floor);
      EXPECT_FALSE(a.landscape);
      for (int g = 0; g < table_layout::kGroupCount; ++g) {
        const table_layout::Placement& p = a.groups[static_cast<std::size_t>(g)];
        EXPECT_EQ(p.from, p.to) << table_layout::GroupName(g);
        EXPECT_EQ(p.scale, 1.0f) << table_layout::GroupName(g);
      }
    }
  }
}

// 5:4, 4:3, 3:2, 16:10, 16:9 (1280 x 720, 1920 x 1080, a phone turned 960 x 540), a phone
// turned 740 x 360, and 21:9.
const std::vector<Vec2>& WideViews() {
  static const std::vector<Vec2> views = {ViewOf(1280, 1024), ViewOf(1024, 768), ViewOf(1440, 960),
                                          ViewOf(1280, 800),  ViewOf(1280, 720), ViewOf(740, 360),
                                          ViewOf(2560, 1080)};
  return views;
}

TEST(TableLayout, WideWindowsPlaceEveryGroupInsideTheWindowWithoutOverlaps) {
  for (const Vec2 view : WideViews()) {
    for (const Floor floor : kFloors) {
      SCOPED_TRACE(testing::Message() << view.x << "x" << view.y << " plate " << floor.plateTop);
      const Arrangement a = table_layout::ArrangementFor(view, floor);
      ASSERT_TRUE(a.landscape);
      std::vector<Box> placed;
      for (int g = 0; g < table_layout::kGroupCount; ++g) {
        placed.push_back(table_layout::PlacedBounds(a, g, floor));
        EXPECT_TRUE(placed.back().Inside(ViewBox(view))) << table_layout::GroupName(g);
      }
      // Under the top bar and above the plate, everything but the top bar's own controls; a
      // hand built reaching over a banner's plate reaches no further down.
      const float handBottom = table_layout::DesignBounds(table_layout::kHand, floor).Bottom();
      for (int g = 0; g < table_layout::kGroupCount; ++g) {
        if (g == table_layout::kTopBar)
          continue;
        EXPECT_LE(placed[static_cast<std::size_t>(g)].Top(), 770) << table_layout::GroupName(g);
        EXPECT_GE(placed[static_cast<std::size_t>(g)].Bottom(),
                  g == table_layout::kHand ? std::min(floor.plateTop, handBottom) : floor.plateTop)
            << table_layout::GroupName(g);
      }
      EXPECT_GE(placed[table_layout::kTopBar].Bottom(), 770);
      for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
          EXPECT_FALSE(placed[i].Overlaps(placed[j]))
              << table_layout::GroupName(static_cast<int>(i)) << " meets "
              << table_layout::GroupName(static_cast<int>(j));
        }
      }
      // The strip over the hand has room for a row of controls and meets nothing.
      const Box strip = table_layout::HandControlStrip(view, floor);
      EXPECT_GE(strip.size.y, 80);
      EXPECT_GE(strip.size.x, 600);
      EXPECT_TRUE(strip.Inside(ViewBox(view)));
      for (int g = 0; g < table_layout::kGroupCount; ++g) {
        const Box& group = placed[static_cast<std::size_t>(g)];
        // The strip's own controls stand in it, at its ends.
        if (g == table_layout::kStripLeftEnd || g == table_layout::kStripRightEnd)
          EXPECT_TRUE(group.Inside(strip)) << table_layout::GroupName(g);
        else
          EXPECT_FALSE(strip.Overlaps(group)) << "strip meets " << table_layout::GroupName(g);
      }
      EXPECT_FLOAT_EQ(placed[table_layout::kStripLeftEnd].Left(), strip.Left());
      EXPECT_FLOAT_EQ(placed[table_layout::kStripRightEnd].Right(), strip.Right());
      // The last trick's panel opens inside the window, clear of the trick and the hand.
      const Box last = table_layout::PlacedLastTrickPanel(a);
      EXPECT_TRUE(last.Inside(ViewBox(view)));
      for (const int clear : {table_layout::kMiddle, table_layout::kHand})
        EXPECT_FALSE(last.Overlaps(placed[static_cast<std::size_t>(clear)]))
            << "last trick's panel over " << table_layout::GroupName(clear);
      // The room goes to the cards: the trick and the hand grow the most.
      EXPECT_GE(a.groups[table_layout::kHand].scale, 1.4f);
      EXPECT_GE(a.groups[table_layout::kMiddle].scale, 1.4f);
      EXPECT_GT(a.groups[table_layout::kFanB].scale, 1.0f);
    }
  }
}

TEST(TableLayout, ThePortraitStripLiesOverTheHandClearOfSeatAAndTheTrick) {
  for (const Floor floor : kFloors) {
    SCOPED_TRACE(floor.plateTop);
    const Arrangement a = table_layout::ArrangementFor(ViewOf(540, 960), floor);
    const Box strip = table_layout::HandControlStrip(ViewOf(540, 960), floor);
    EXPECT_GE(strip.Bottom(), table_layout::PlacedBounds(a, table_layout::kHand, floor).Top());
    EXPECT_LE(strip.Top(), table_layout::PlacedBounds(a, table_layout::kMiddle, floor).Bottom());
    EXPECT_TRUE(strip.Inside(ViewBox({1080, 1920})));
    // The emote control at seat A's panel's right ends at x = -168.
    EXPECT_GT(strip.Left(), -168);
  }
}

// ---- the real table ----

// The screen rectangle of an object's own rectangle.
Box WorldBox(const GameObject& o) {
  const Affine w = o.WorldMatrix();
  const Vec2 h = o.size() * 0.5f;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
    const Vec2 p = w.Apply(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {{(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}};
}

// Every drawn picture or text of an active subtree, as screen rectangles.
void DrawnBoxes(const GameObject& o, std::vector<std::pair<std::string, Box>>& out) {
  if (!o.activeSelf())
    return;
  if ((o.GetComponent<Image>() != nullptr || o.GetComponent<Text>() != nullptr) && o.size().x > 0)
    out.emplace_back(o.Path(), WorldBox(o));
  for (int i = 0; i < o.ChildCount(); ++i)
    DrawnBoxes(*o.Child(i), out);
}

Box Grown(Box b, float by) {
  b.size = b.size + Vec2{2 * by, 2 * by};
  return b;
}

void DealIn(GameTable& table, Vec2 view, int deckLine) {
  table.world.store().SetInt("App Session", 3);
  table.world.store().SetInt("Deck Line", deckLine);
  table.world.engine().SetViewSize(view);
  table.Load(3);
  table.world.RunFor(3);
}

// Shows every mark a seat can show at once: bubbles, Nil markers, success marks.
void ShowEveryMark(GameTable& table) {
  for (const char* seat : {"Table/SeatA", "Table/SeatB", "Table/SeatC", "Table/SeatD"}) {
    GameObject* s = table.world.Find(seat);
    for (int i = 0; i < s->ChildCount(); ++i)
      s->Child(i)->SetActive(true);
  }
  for (const char* bubble : {"SmileA", "SmileB", "SmileC", "SmileD"})
    table.world.Find(std::string("Table/SmileBubbles/") + bubble)->SetActive(true);
}

TEST(TableArrangement, EveryGroupOfTheRealTableStaysInsideItsBounds) {
  for (const Vec2 view : {Vec2{0, 0}, ViewOf(1280, 720), ViewOf(740, 360)}) {
    for (const int deckLine : {0, 1}) {
      SCOPED_TRACE(testing::Message() << view.x << " deck line " << deckLine);
      GameTable table;
      DealIn(table, view, deckLine);
      if (GameObject* popup = table.world.Find("BiddingPopup"))
        popup->SetActive(false);
      ShowEveryMark(table);
      const auto* arrangement =
          InstanceOf<DeckManager>()->gameObject()->GetComponent<TableArrangement>();
      ASSERT_NE(arrangement, nullptr);
      // The table's own bottom, as the scene built it.
      const GameObject* plate = table.world.Find("Table/bannerCover");
      const Floor floor = arrangement->floor();
      EXPECT_FLOAT_EQ(floor.plateTop, plate->position().y + plate->size().y / 2);
      const Arrangement& a = arrangement->current();
      EXPECT_EQ(a.landscape, view.x > 0);
      int looked = 0;
      for (const TableArrangement::Member& m : arrangement->members) {
        // The emote picker and the last trick's panel open over the table on demand; the
        // panel keeps clear of the trick in play and of the hand.
        if (m.object->name() == "playerSmileContainer")
          continue;
        if (m.object->name() == "LastTrickPanel") {
          m.object->SetActive(true);
          std::vector<std::pair<std::string, Box>> panel;
          DrawnBoxes(*m.object, panel);
          for (const auto& [path, box] : panel) {
            EXPECT_TRUE(box.Inside(ViewBox(view.x > 0 ? view : Vec2{1080, 1920}))) << path;
            for (const int clear : {table_layout::kMiddle, table_layout::kHand})
              EXPECT_FALSE(box.Overlaps(table_layout::PlacedBounds(a, clear, floor)))
                  << path << " over " << table_layout::GroupName(clear);
          }
          m.object->SetActive(false);
          continue;
        }
        std::vector<std::pair<std::string, Box>> boxes;
        DrawnBoxes(*m.object, boxes);
        const Box bounds = Grown(table_layout::PlacedBounds(a, m.group, floor), 2);
        for (const auto& [path, box] : boxes) {
          ++looked;
          EXPECT_TRUE(box.Inside(bounds))
              << path << " at " << box.Left() << ".." << box.Right() << " x " << box.Bottom()
              << ".." << box.Top() << " outside " << table_layout::GroupName(m.group) << " "
              << bounds.Left() << ".." << bounds.Right() << " x " << bounds.Bottom() << ".."
              << bounds.Top();
        }
      }
      EXPECT_GT(looked, 100);
    }
  }
}

// The user's cards once dealt: each one's screen box, and whether a tap at a point of it
// reaches it.
struct DealtCard {
  std::string name;
  Box box;
  bool tappable = false;
};
std::vector<DealtCard> DealtHand(Vec2 view, int deckLine) {
  GameTable table;
  DealIn(table, view, deckLine);
  table.world.RunFor(2);
  if (GameObject* popup = table.world.Find("BiddingPopup"))
    popup->SetActive(false);
  std::vector<DealtCard> cards;
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    if (!card)
      continue;
    const auto point = table.world.engine().ReachablePoint(*card);
    cards.push_back({card->name(), WorldBox(*card),
                     point.has_value() && table.world.engine().HitTest(*point) == card.get()});
  }
  return cards;
}

TEST(TableArrangement, AWideWindowDealsLargerCardsThatAreAllTappable) {
  for (const int deckLine : {0, 1}) {
    SCOPED_TRACE(deckLine);
    const Vec2 view = ViewOf(1280, 720);
    const std::vector<DealtCard> wide = DealtHand(view, deckLine);
    const std::vector<DealtCard> designed = DealtHand({0, 0}, deckLine);
    ASSERT_EQ(wide.size(), 13u);
    ASSERT_EQ(designed.size(), 13u);
    for (std::size_t i = 0; i < wide.size(); ++i) {
      SCOPED_TRACE(wide[i].name);
      EXPECT_EQ(wide[i].name, designed[i].name);
      EXPECT_TRUE(wide[i].box.Inside(ViewBox(view)));
      EXPECT_TRUE(wide[i].tappable);
      EXPECT_GE(wide[i].box.size.y, designed[i].box.size.y * 1.39f);
    }
  }
}

// Screen positions of the arrangement's objects.
std::vector<Vec3> Positions(const TableArrangement& arrangement) {
  std::vector<Vec3> at;
  for (const TableArrangement::Member& m : arrangement.members)
    at.push_back(m.object->position());
  return at;
}

TEST(TableArrangement, TurningTheWindowMidMatchRearrangesTheTableAndPlayGoesOn) {
  QuickTable table;
  DealIn(table, ViewOf(540, 960), 0);
  auto* arrangement = InstanceOf<DeckManager>()->gameObject()->GetComponent<TableArrangement>();
  ASSERT_NE(arrangement, nullptr);
  const std::vector<Vec3> designed = Positions(*arrangement);
  EXPECT_LT(arrangement->ControlStrip().Left(), 0);
  EXPECT_GT(arrangement->ControlStrip().Left(), -168);
  // Two tricks in portrait.
  ASSERT_TRUE(table.PlayUntil([&] { return table.Events("trick").size() >= 2; }));

  Engine& engine = table.world.engine();
  engine.SetViewSize(ViewOf(1280, 720));
  ASSERT_TRUE(arrangement->current().landscape);
  EXPECT_NE(Positions(*arrangement), designed);
  // The hand's control strip follows the window: over the landscape hand.
  const Box strip = arrangement->ControlStrip();
  const Box hand =
      table_layout::PlacedBounds(arrangement->current(), table_layout::kHand, arrangement->floor());
  EXPECT_GE(strip.Bottom(), hand.Top());
  EXPECT_EQ(strip.centre.x, hand.centre.x);
  EXPECT_GT(table.world.Find("Table/SeatB")->position().x, 1000);
  // The window turned while cards fly: each lands on its seat's spot all the same.
  GameObject* middle = table.world.Find("Table/midCardLocation");
  const auto onItsSpot = [middle](const GameObject& card) {
    for (const char* spot :
         {"playerALocation", "playerBLocation", "playerCLocation", "playerDLocation"}) {
      const Vec3 at = middle->Find(spot)->localPosition();
      if (std::abs(card.localPosition().x - at.x) < 1 &&
          std::abs(card.localPosition().y - at.y) < 1)
        return true;
    }
    return false;
  };
  int looked = 0;
  for (int turn = 0; turn < 8; ++turn) {
    const std::size_t plays = table.Events("play").size();
    ASSERT_TRUE(table.PlayUntil([&] { return table.Events("play").size() > plays; }));
    engine.SetViewSize(turn % 2 == 0 ? ViewOf(540, 960) : ViewOf(1280, 720));
    table.world.RunFor(ThrowCardManager::kFlySeconds + 0.05);
    // Until the trick is gathered, every card in the middle lies on a spot.
    if (table.logic().thrownCardList.size() >= 4)
      continue;
    for (int i = 0; i < middle->ChildCount(); ++i) {
      const GameObject* card = middle->Child(i);
      if (card->GetComponent<Card>() == nullptr)
        continue;
      ++looked;
      EXPECT_TRUE(onItsSpot(*card))
          << card->name() << " at " << card->localPosition().x << "," << card->localPosition().y;
    }
  }
  EXPECT_GT(looked, 3);
  engine.SetViewSize(ViewOf(1280, 720));
  // Play on in landscape, the cards tapped where they now are, to the round's end; a new
  // match's reset to rest keeps the landscape places.
  ASSERT_TRUE(table.PlayUntil([&] { return table.Events("trick").size() >= 13; }));
  const std::vector<Vec3> wide = Positions(*arrangement);
  RestoreRestingPoses();
  EXPECT_EQ(Positions(*arrangement), wide);
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    if (card) {
      EXPECT_TRUE(WorldBox(*card).Inside(ViewBox(ViewOf(1280, 720)))) << card->name();
    }
  }

  // And back: every object where the design puts it.
  engine.SetViewSize(ViewOf(540, 960));
  EXPECT_FALSE(arrangement->current().landscape);
  const std::vector<Vec3> back = Positions(*arrangement);
  ASSERT_EQ(back.size(), designed.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_NEAR(back[i].x, designed[i].x, 1e-3) << arrangement->members[i].object->Path();
    EXPECT_NEAR(back[i].y, designed[i].y, 1e-3) << arrangement->members[i].object->Path();
  }
  EXPECT_EQ(InstanceOf<MoveHint>()->playPosition.x, 205);
}

}  // namespace
