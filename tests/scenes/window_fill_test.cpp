#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/app/control_report.h"
#include "desktop/app/input_mapper.h"
#include "desktop/app/letterbox.h"
#include "engine/widgets.h"
#include "presentation/alignment_manager.h"
#include "tests/desktop/painted_frame.h"
#include "tests/match/table_fixture.h"

// The table in windows of other shapes than the design's: the felt and the bars reach every
// edge, the table stays whole in the middle, and on the desktop (no banner ever shows) the
// plate under the hand is a thin bottom bar that the hand sits wholly above.
namespace {

struct WindowSize {
  int w;
  int h;
};

// A dealt table (a match under way, its bottom bar shown) in a window of that size, told to
// the engine as the desktop tells it.
void DealInWindow(GameTable& table, WindowSize size, bool banners = false, int deckLine = 0) {
  table.world.fakes().advertising->showsBanners = banners;
  table.world.store().SetInt("App Session", 3);  // past the first run and its defaults
  table.world.store().SetInt("Deck Line", deckLine);
  table.world.engine().SetViewSize(desktop::ComputeLetterbox(size.w, size.h).view);
  table.Load(3);
  table.world.RunFor(3);
}

bool Black(PaintedFrame::Rgb c) {
  return c.r + c.g + c.b < 24;
}
bool Felt(PaintedFrame::Rgb c) {
  return c.g > c.r + 20 && c.g > c.b + 20;
}
bool Navy(PaintedFrame::Rgb c) {
  return c.b > c.g && c.b > c.r;
}

TEST(WindowFill, FeltAndBarsReachEveryEdgeOfAnyWindow) {
  for (const WindowSize size : {WindowSize{1280, 720}, WindowSize{400, 1000},
                                WindowSize{1920, 1080}, WindowSize{320, 480}}) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    GameTable table;
    DealInWindow(table, size);
    ASSERT_TRUE(table.world.IsActive("Table/bannerCover"));
    PaintedFrame frame(table.world.engine(), size.w, size.h);
    ASSERT_TRUE(frame.Valid());
    const int right = size.w - 1;
    const int bottom = size.h - 1;
    // Not a black pixel along the edges where the window shows more than the design (what
    // the design itself puts at its edges, such as a bot's fan, is the table's own).
    const desktop::Letterbox box = desktop::ComputeLetterbox(size.w, size.h);
    const auto beyondDesign = [&box](int x, int y) {
      return !box.viewport.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    };
    int looked = 0;
    for (int x = 0; x < size.w; x += 3) {
      for (const int y : {0, bottom}) {
        if (!beyondDesign(x, y))
          continue;
        ++looked;
        EXPECT_FALSE(Black(frame.At(x, y))) << x << "," << y;
      }
    }
    for (int y = 0; y < size.h; y += 3) {
      for (const int x : {0, right}) {
        if (!beyondDesign(x, y))
          continue;
        ++looked;
        EXPECT_FALSE(Black(frame.At(x, y))) << x << "," << y;
      }
    }
    EXPECT_GT(looked, 100);
    // The bars run into the corners; the felt fills the sides at the middle.
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, bottom}, std::pair{right, bottom}}) {
      EXPECT_TRUE(Navy(frame.At(x, y))) << x << "," << y;
    }
    // Between seat D's fan and seat A's panel, and across on seat B's side.
    const int feltRow = static_cast<int>(box.DesignToPixel({0, -250}).y);
    EXPECT_TRUE(Felt(frame.At(0, feltRow)));
    EXPECT_TRUE(Felt(frame.At(right, feltRow)));
  }
}

TEST(WindowFill, TheTableStaysCentredAndWholeAtTheFitScale) {
  // A window a little wider than tall is still laid out as designed (a wide one is laid
  // out for landscape: table_layout_test).
  GameTable squarish;
  DealInWindow(squarish, {1000, 960});
  GameTable designShape;
  DealInWindow(designShape, {540, 960});
  // Everything but the backgrounds is where the design puts it.
  for (const char* path : {"Table/Scoreboard", "Table/SeatA", "Table/SeatB", "Table/SeatC",
                           "Table/SeatD", "Table/NewGameButton", "Table/playerAContainer"}) {
    SCOPED_TRACE(path);
    ASSERT_NE(squarish.world.Find(path), nullptr);
    EXPECT_EQ(squarish.world.Find(path)->position().x, designShape.world.Find(path)->position().x);
    EXPECT_EQ(squarish.world.Find(path)->position().y, designShape.world.Find(path)->position().y);
    EXPECT_EQ(squarish.world.Find(path)->size().x, designShape.world.Find(path)->size().x);
  }
  GameTable wide;
  DealInWindow(wide, {1280, 720});
  // The backgrounds reach the view: 1280 x 720 shows 3413 units across.
  EXPECT_NEAR(wide.world.Find("Table/gameBg")->size().x, 3413.3f, 0.1);
  EXPECT_NEAR(wide.world.Find("Table/TopBar")->size().x, 3413.3f, 0.1);
  EXPECT_NEAR(wide.world.Find("Table/bannerCover")->size().x, 3413.3f, 0.1);
}

// The lowest point, in design units, of any corner of the user's cards.
float LowestCardPoint() {
  float lowest = 1e9f;
  for (const Ref<GameObject>& handle : DeckManager::playerACards()) {
    const GameObject* card = handle.get();
    if (card == nullptr)
      continue;
    const Affine world = card->WorldMatrix();
    const Vec2 half = card->size() * 0.5f;
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y},
                              Vec2{half.x, half.y}}) {
      lowest = std::min(lowest, world.Apply(corner).y);
    }
  }
  return lowest;
}

float TopEdge(const GameObject& object) {
  return object.position().y + object.size().y * object.lossyScale().y / 2;
}

TEST(WindowFill, WithoutBannersTheWholeHandSitsAboveTheBottomBar) {
  for (const int deckLine : {0, 1}) {
    for (const WindowSize size : {WindowSize{540, 960}, WindowSize{400, 1000}}) {
      SCOPED_TRACE(testing::Message()
                   << "deck line " << deckLine << ", " << size.w << "x" << size.h);
      GameTable table;
      DealInWindow(table, size, /*banners=*/false, deckLine);
      ASSERT_EQ(DeckManager::playerACards().size(), 13u);
      const GameObject* bar = table.world.Find("Table/bannerCover");
      ASSERT_TRUE(bar != nullptr && bar->activeSelf());
      // With a little felt showing between them.
      constexpr float kGap = 8;
      EXPECT_GT(LowestCardPoint(), TopEdge(*bar) + kGap);
      // And the whole hand is on screen.
      EXPECT_GT(LowestCardPoint(), -desktop::kDesignHeight / 2);
    }
  }
}

TEST(WindowFill, WithBannersThePlateKeepsItsRoomForTheBanner) {
  GameTable table;
  DealInWindow(table, {540, 960}, /*banners=*/true);
  const GameObject* plate = table.world.Find("Table/bannerCover");
  ASSERT_TRUE(plate != nullptr && plate->activeSelf());
  EXPECT_FLOAT_EQ(plate->size().y, 120);
  EXPECT_FLOAT_EQ(plate->position().y, -900);
  EXPECT_FLOAT_EQ(table.world.Find("Table/playerAContainer")->position().y, -700);
}

// A click in a wide window, mapped back as the window maps it.
void Click(desktop::InputMapper& input, const desktop::PointerMapping& mapping, Vec2 window) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<Sint32>(window.x);
  event.button.y = static_cast<Sint32>(window.y);
  input.HandleEvent(event, mapping);
  event.type = SDL_MOUSEBUTTONUP;
  input.HandleEvent(event, mapping);
}

TEST(WindowFill, ClicksInAWideWindowHitTheControlUnderThemAndTheDimmingCoversTheSides) {
  GameTable table;
  DealInWindow(table, {1280, 720});
  Engine& engine = table.world.engine();
  const desktop::PointerMapping mapping = desktop::MakePointerMapping(1280, 720, 1280, 720);
  desktop::InputMapper input(engine);
  // The user's bid waits; its shade (which covers the window too) is put aside meanwhile.
  table.world.Find("BiddingPopup")->SetActive(false);

  // The new-game control sits in the top bar, 640 px from the left edge less its offset.
  const Vec2 control = table.world.Find("Table/NewGameButton")->position().xy();
  const Vec2 window = desktop::DesignToWindow(mapping, control);
  EXPECT_NEAR(window.x, 640 + control.x * 0.375f, 0.5);
  Click(input, mapping, window);
  table.world.RunFor(1);
  const GameObject* dim = engine.HitTest(control);
  ASSERT_NE(dim, nullptr);
  const std::string dimPath = dim->Path();
  EXPECT_NE(dimPath.find("newGameBlack"), std::string::npos) << dimPath;

  // The dimming layer darkens the whole window and takes a click far out on the felt.
  const auto side = mapping.WindowToDesign({5, 360});
  ASSERT_TRUE(side.has_value());
  EXPECT_LT(side->x, -desktop::kDesignWidth / 2);
  const GameObject* atSide = engine.HitTest(*side);
  ASSERT_NE(atSide, nullptr);
  EXPECT_EQ(atSide->Path(), dimPath);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
