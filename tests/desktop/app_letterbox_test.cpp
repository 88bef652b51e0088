#if SPADES_HAVE_DESKTOP

#include <gtest/gtest.h>

#include "desktop/app/input_mapper.h"
#include "desktop/app/letterbox.h"
#include "engine/game_object.h"

namespace {

using desktop::ComputeLetterbox;
using desktop::Letterbox;

struct LetterboxCase {
  int width;
  int height;
  float scale;
  float x;
  float y;
  float w;
  float h;
};

TEST(Letterbox, FitsDesignSpaceAndCentresIt) {
  const LetterboxCase cases[] = {
      {540, 960, 0.5f, 0, 0, 540, 960},                 // the default window: exact fit
      {1080, 1920, 1, 0, 0, 1080, 1920},                // full design size
      {1920, 1080, 0.5625f, 656.25f, 0, 607.5f, 1080},  // a wide screen: bars left and right
      {540, 1400, 0.5f, 0, 220, 540, 960},              // a tall window: bars above and below
      {1000, 1000, 0.5208333f, 218.75f, 0, 562.5f, 1000},
  };
  for (const auto& c : cases) {
    const Letterbox box = ComputeLetterbox(c.width, c.height);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_NEAR(box.scale, c.scale, 1e-4);
    EXPECT_NEAR(box.viewport.x, c.x, 0.01);
    EXPECT_NEAR(box.viewport.y, c.y, 0.01);
    EXPECT_NEAR(box.viewport.w, c.w, 0.01);
    EXPECT_NEAR(box.viewport.h, c.h, 0.01);
  }
}

TEST(Letterbox, MapsDesignCornersToViewportCorners) {
  const Letterbox box = ComputeLetterbox(1920, 1080);  // wide: viewport x from 656.25
  const Vec2 topLeft = box.DesignToPixel({-540, 960});
  EXPECT_NEAR(topLeft.x, 656.25f, 0.01);
  EXPECT_NEAR(topLeft.y, 0, 0.01);
  const Vec2 bottomRight = box.DesignToPixel({540, -960});
  EXPECT_NEAR(bottomRight.x, 656.25f + 607.5f, 0.01);
  EXPECT_NEAR(bottomRight.y, 1080, 0.01);
  const Vec2 centre = box.DesignToPixel({0, 0});
  EXPECT_NEAR(centre.x, 960, 0.01);
  EXPECT_NEAR(centre.y, 540, 0.01);
  // y up in design space is up on screen: a higher point has a smaller pixel row.
  EXPECT_LT(box.DesignToPixel({0, 100}).y, centre.y);
}

TEST(Letterbox, PixelToDesignUndoesDesignToPixel) {
  for (const auto& size : {std::pair{540, 960}, std::pair{1920, 1080}, std::pair{600, 2000}}) {
    const Letterbox box = ComputeLetterbox(size.first, size.second);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{-540, 960}, Vec2{123.5f, -700}}) {
      const Vec2 back = box.PixelToDesign(box.DesignToPixel(p));
      EXPECT_NEAR(back.x, p.x, 0.01);
      EXPECT_NEAR(back.y, p.y, 0.01);
    }
  }
}

TEST(Letterbox, ViewIsTheWholeOutputInDesignUnits) {
  struct ViewCase {
    int width;
    int height;
    float viewW;
    float viewH;
  };
  const ViewCase cases[] = {
      {540, 960, 1080, 1920},       // the design's own shape: the view is the design space
      {1080, 1920, 1080, 1920},     //
      {1280, 720, 3413.33f, 1920},  // wide: the height fits, the sides show more
      {1920, 1080, 3413.33f, 1920}, {800, 600, 2560, 1920},
      {320, 480, 1280, 1920},   // a little wider than the design
      {400, 1000, 1080, 2700},  // tall: the width fits, above and below show more
      {180, 1200, 1080, 7200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const Letterbox box = ComputeLetterbox(c.width, c.height);
    EXPECT_NEAR(box.view.x, c.viewW, 0.05);
    EXPECT_NEAR(box.view.y, c.viewH, 0.05);
    // The view's corners are the output's corners.
    const Vec2 topLeft = box.DesignToPixel({-box.view.x / 2, box.view.y / 2});
    const Vec2 bottomRight = box.DesignToPixel({box.view.x / 2, -box.view.y / 2});
    EXPECT_NEAR(topLeft.x, 0, 0.05);
    EXPECT_NEAR(topLeft.y, 0, 0.05);
    EXPECT_NEAR(bottomRight.x, static_cast<float>(c.width), 0.05);
    EXPECT_NEAR(bottomRight.y, static_cast<float>(c.height), 0.05);
    EXPECT_EQ(box.output.w, static_cast<float>(c.width));
    EXPECT_EQ(box.output.h, static_cast<float>(c.height));
  }
}

TEST(Letterbox, DegenerateOutputHitsNothing) {
  for (const auto& size : {std::pair{0, 960}, std::pair{540, 0}, std::pair{0, 0},
                           std::pair{-540, 960}, std::pair{540, -1}}) {
    SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
    const Letterbox box = ComputeLetterbox(size.first, size.second);
    EXPECT_EQ(box.scale, 0);
    EXPECT_FALSE(box.viewport.Contains({0, 0}));
    EXPECT_FALSE(box.output.Contains({0, 0}));
    // Nothing to fill: the backgrounds keep their designed size.
    EXPECT_EQ(box.view.x, desktop::kDesignWidth);
    EXPECT_EQ(box.view.y, desktop::kDesignHeight);
  }
}

TEST(PointerMapping, HighDpiPointsBecomePixelsThenDesign) {
  // A 540 x 960 point window drawn at 1080 x 1920 pixels (a 2x screen).
  const desktop::PointerMapping mapping = desktop::MakePointerMapping(540, 960, 1080, 1920);
  const auto centre = mapping.WindowToDesign({270, 480});
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 0, 0.01);
  EXPECT_NEAR(centre->y, 0, 0.01);
  const auto topLeft = mapping.WindowToDesign({0, 0});
  ASSERT_TRUE(topLeft.has_value());
  EXPECT_NEAR(topLeft->x, -540, 0.01);
  EXPECT_NEAR(topLeft->y, 960, 0.01);
}

TEST(PointerMapping, ClicksBesideTheTableLandOnTheFeltAroundIt) {
  const desktop::PointerMapping mapping = desktop::MakePointerMapping(1920, 1080, 1920, 1080);
  // 0.5625 pixels a unit: 100 px from the left edge is 1706.7 - 177.8 units left of centre.
  const auto left = mapping.WindowToDesign({100, 540});
  ASSERT_TRUE(left.has_value());
  EXPECT_NEAR(left->x, -(960 - 100) / 0.5625f, 0.05);
  EXPECT_NEAR(left->y, 0, 0.05);
  const auto right = mapping.WindowToDesign({1800, 1079});
  ASSERT_TRUE(right.has_value());
  EXPECT_GT(right->x, desktop::kDesignWidth / 2);
  EXPECT_TRUE(mapping.WindowToDesign({960, 540}).has_value());
  // Outside the window is nowhere.
  EXPECT_FALSE(mapping.WindowToDesign({-1, 540}).has_value());
  EXPECT_FALSE(mapping.WindowToDesign({1920, 540}).has_value());
  EXPECT_FALSE(mapping.WindowToDesign({960, 1080}).has_value());
}

TEST(DesignToScreen, RotatedScaledChildLandsWhereTheScreenShowsIt) {
  // A parent turned 90 degrees counter-clockwise and scaled 2; its child sits 100 units
  // along the parent's x axis, so on screen it is 200 units straight up from the parent.
  GameObject parent("Parent");
  parent.SetLocalPosition({100, 50, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale(2);
  auto* child = GameObject::Create("Child", &parent);
  child->SetLocalPosition({100, 0, 0});

  const Letterbox box = ComputeLetterbox(540, 960);  // half scale, no bars
  const Affine toPixel = box.DesignToPixelMatrix() * child->WorldMatrix();
  const Vec2 centre = toPixel.Apply({0, 0});
  // Design (100, 250) -> pixels ((100 + 540) / 2, (960 - 250) / 2).
  EXPECT_NEAR(centre.x, 320, 0.01);
  EXPECT_NEAR(centre.y, 355, 0.01);
  // The child's own +x axis now points up the screen (pixel y decreasing), twice as long.
  const Vec2 alongX = toPixel.Apply({10, 0});
  EXPECT_NEAR(alongX.x - centre.x, 0, 0.01);
  EXPECT_NEAR(alongX.y - centre.y, -10, 0.01);  // 10 units * scale 2 * 0.5 px per unit
  // And its +y axis points left.
  const Vec2 alongY = toPixel.Apply({0, 10});
  EXPECT_NEAR(alongY.x - centre.x, -10, 0.01);
  EXPECT_NEAR(alongY.y - centre.y, 0, 0.01);
}

TEST(DesignToScreen, MirroredScaleFlipsTheRectangle) {
  // Seat B's fan is scaled (1, -1): its top edge shows at the bottom.
  GameObject fan("Fan");
  fan.SetLocalScale(Vec3{1, -1, 1});
  const Letterbox box = ComputeLetterbox(1080, 1920);
  const Affine toPixel = box.DesignToPixelMatrix() * fan.WorldMatrix();
  EXPECT_GT(toPixel.Apply({0, 50}).y, toPixel.Apply({0, -50}).y);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
