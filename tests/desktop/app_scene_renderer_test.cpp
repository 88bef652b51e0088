#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "desktop/app/draw_geometry.h"
#include "desktop/app/letterbox.h"
#include "desktop/app/offscreen_target.h"
#include "desktop/app/scene_renderer.h"
#include "desktop/art/art.h"
#include "engine/widgets.h"
#include "tests/support/bare_engine.h"

namespace {

struct Rgb {
  int r;
  int g;
  int b;
};

// A software-rendered frame of a small hand-built scene, read back pixel by pixel.
class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size, Color color) {
    GameObject* object = GameObject::Create(name, parent != nullptr ? parent : Root());
    object->SetLocalPosition({at.x, at.y, 0});
    object->SetSize(size);
    object->AddComponent<Image>()->color = color;
    return object;
  }
  GameObject* Root() { return world.engine.SceneRoot(); }

  // Draws the engine's frame into a target of w x h pixels and keeps its pixels.
  void Render(int w = 108, int h = 192) {
    desktop::OffscreenTarget target(w, h);
    ASSERT_TRUE(target.Valid()) << target.Error();
    desktop::SceneRenderer renderer(target.Renderer());
    renderer.DrawFrame(world.engine);
    width = w;
    pixels = target.ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w * h));
  }
  Rgb At(int x, int y) const {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }
  // The pixel under a design point in a target of the design's aspect.
  Rgb AtDesign(Vec2 design) const {
    const desktop::Letterbox box =
        desktop::ComputeLetterbox(width, static_cast<int>(pixels.size()) / width);
    const Vec2 p = box.DesignToPixel(design);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static void ExpectColour(Rgb got, Rgb want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
  }

  BareEngine world;
  int width = 0;
  std::vector<std::uint32_t> pixels;
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST_F(SceneRendererTest, RedSquareAtTheCentreOverBlackBackground) {
  Box("Square", nullptr, {0, 0}, {200, 200}, kRed);
  Render();  // 0.1 px per unit: the square is 20 x 20 pixels round (54, 96)
  ExpectColour(At(54, 96), {255, 0, 0});
  ExpectColour(At(45, 87), {255, 0, 0});
  ExpectColour(At(0, 0), {0, 0, 0});
  ExpectColour(At(107, 191), {0, 0, 0});
  ExpectColour(At(54, 110), {0, 0, 0});  // just below the square
}

TEST_F(SceneRendererTest, WideOutputHasBlackBarsAndTheTableInTheMiddle) {
  Box("Felt", nullptr, {0, 0}, {1080, 1920}, kBlue);
  Box("Square", nullptr, {0, 0}, {200, 200}, kRed);
  Render(400, 192);  // the design space is 108 px wide, from x = 146
  ExpectColour(At(10, 96), {0, 0, 0});
  ExpectColour(At(390, 96), {0, 0, 0});
  ExpectColour(At(150, 10), {0, 0, 255});
  ExpectColour(At(200, 96), {255, 0, 0});
}

TEST_F(SceneRendererTest, ObjectsBeyondTheDesignSpaceShowInTheRestOfTheOutput) {
  // 400 x 192 pixels at 0.1 a unit: the design space is the middle 108 columns, and the
  // output shows 4000 units across.
  Box("Wide", nullptr, {0, 0}, {4000, 200}, kRed);
  Render(400, 192);
  ExpectColour(At(200, 96), {255, 0, 0});
  ExpectColour(At(20, 96), {255, 0, 0});
  ExpectColour(At(398, 96), {255, 0, 0});
  // Above and below the box is nothing.
  ExpectColour(At(20, 40), {0, 0, 0});
}

TEST_F(SceneRendererTest, RotationTurnsCounterClockwiseOnScreen) {
  // A bar 800 wide and 100 tall, turned 90 degrees, stands upright; a bar along its
  // local +x axis, tipped 45 degrees, points up and to the left.
  GameObject* bar = Box("Bar", nullptr, {0, 0}, {800, 100}, kRed);
  bar->SetLocalRotation(90);
  Render();
  ExpectColour(AtDesign({0, 300}), {255, 0, 0});
  ExpectColour(AtDesign({0, -300}), {255, 0, 0});
  ExpectColour(AtDesign({300, 0}), {0, 0, 0});
  bar->SetLocalRotation(45);
  Render();
  ExpectColour(AtDesign({-200, 200}), {0, 0, 0});
  ExpectColour(AtDesign({200, 200}), {255, 0, 0});
  ExpectColour(AtDesign({-200, -200}), {255, 0, 0});
}

TEST_F(SceneRendererTest, ChildrenFollowTheParentsScaleAndPosition) {
  GameObject* parent = GameObject::Create("Parent", Root());
  parent->SetLocalPosition({300, 500, 0});
  parent->SetLocalScale(2);
  Box("Child", parent, {50, 0}, {100, 100}, kGreen);  // on screen: 200 x 200 at (400, 500)
  Render();
  ExpectColour(AtDesign({400, 500}), {0, 255, 0});
  ExpectColour(AtDesign({320, 420}), {0, 255, 0});
  ExpectColour(AtDesign({250, 500}), {0, 0, 0});
}

TEST_F(SceneRendererTest, OpacityBlendsOverWhatIsBehind) {
  Box("Back", nullptr, {0, 0}, {600, 600}, kBlue);
  Box("Front", nullptr, {0, 0}, {300, 300}, kRed.WithAlpha(0.5f));
  Render();
  ExpectColour(AtDesign({0, 0}), {128, 0, 127});
  ExpectColour(AtDesign({250, 0}), {0, 0, 255});
}

TEST_F(SceneRendererTest, AShadeOverTheWholeWindowBlendsLikeASmallOne) {
  // Half the window blue, half green, under a shade over all of it and past its edges
  // (drawn in strips on the software renderer), beside the same shade in a small square.
  Box("Left", nullptr, {-270, 0}, {540, 1920}, kBlue);
  Box("Right", nullptr, {270, 0}, {540, 1920}, Color{0, 1, 0, 1});
  Box("Shade", nullptr, {0, 0}, {1080, 2400}, Color{0.2f, 0.4f, 0.6f, 0.7f});
  Box("Small", nullptr, {270, 700}, {100, 100}, Color{0.2f, 0.4f, 0.6f, 0.7f});
  Render(540, 960);
  // 0.7 of the shade over the blue and the green, everywhere down the window.
  for (const float y : {-950.0f, -300.0f, 0.0f, 420.0f, 950.0f}) {
    ExpectColour(AtDesign({-270, y}), {36, 71, 184});
    ExpectColour(AtDesign({100, y}), {36, 148, 107});
  }
  // The small square is shaded twice over the green: once by the big shade, once by itself.
  ExpectColour(AtDesign({270, 700}), {46, 116, 139});
}

TEST_F(SceneRendererTest, AShadeGrowingPastTheWindowKeepsOneStripAndTheSameBlend) {
  // A popup's dimming layer zooms in from larger than the window: every step blends the
  // same, and the strip it is drawn with is the window's width whatever the shade's.
  Box("Back", nullptr, {0, 0}, {1080, 1920}, kBlue);
  GameObject* shade = Box("Shade", nullptr, {0, 0}, {1080, 1920}, Color{0.2f, 0.4f, 0.6f, 0.7f});
  desktop::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Valid()) << target.Error();
  desktop::SceneRenderer renderer(target.Renderer());
  renderer.SetPaintBudgetMs(100);
  for (const float grow : {1.6f, 1.4f, 1.25f, 1.1f, 1.0f}) {
    SCOPED_TRACE(grow);
    shade->SetLocalScale(grow);
    renderer.DrawFrame(world.engine);
    pixels = target.ReadPixels();
    width = 540;
    for (const Vec2 at : {Vec2{0, 0}, Vec2{-530, -950}, Vec2{530, 950}})
      ExpectColour(AtDesign(at), {36, 71, 184}, 1);
    // The blue box's picture is one colour: the shade's strip is the only texture.
    EXPECT_EQ(renderer.cache().Count(), 1u);
  }
}

TEST_F(SceneRendererTest, LaterChildrenDrawOverEarlierOnesAndInactiveOnesNotAtAll) {
  Box("Under", nullptr, {0, 0}, {400, 400}, kRed);
  GameObject* over = Box("Over", nullptr, {0, 0}, {400, 400}, kGreen);
  Render();
  ExpectColour(AtDesign({0, 0}), {0, 255, 0});
  over->SetActive(false);
  Render();
  ExpectColour(AtDesign({0, 0}), {255, 0, 0});
}

TEST_F(SceneRendererTest, FillAmountRevealsFromItsSide) {
  struct Case {
    Image::Fill method;
    float amount;
    Vec2 shown;
    Vec2 hidden;
  };
  const Case cases[] = {
      {Image::Fill::Horizontal, 0.5f, {-200, 0}, {200, 0}},
      {Image::Fill::Vertical, 0.5f, {0, -200}, {0, 200}},
      {Image::Fill::Radial, 0.25f, {200, 200}, {-200, 200}},
      {Image::Fill::Radial, 0.75f, {-200, -200}, {-200, 200}},
      {Image::Fill::None, 0.1f, {200, 200}, {450, 0}},
  };
  GameObject* bar = Box("Bar", nullptr, {0, 0}, {800, 800}, kRed);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
    Image* image = bar->GetComponent<Image>();
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    Render();
    ExpectColour(AtDesign(c.shown), {255, 0, 0});
    ExpectColour(AtDesign(c.hidden), {0, 0, 0});
  }
}

TEST_F(SceneRendererTest, MaskClipsItsChildrenButNotItself) {
  GameObject* mask = Box("Mask", nullptr, {0, 0}, {400, 400}, kBlue);
  mask->AddComponent<Mask>();
  Box("Big", mask, {0, 0}, {1000, 1000}, kGreen);
  Box("Sibling", nullptr, {0, 600}, {100, 100}, kRed);  // after the mask: not clipped
  Render();
  ExpectColour(AtDesign({100, 100}), {0, 255, 0});
  ExpectColour(AtDesign({400, 0}), {0, 0, 0});
  ExpectColour(AtDesign({0, 600}), {255, 0, 0});
}

TEST_F(SceneRendererTest, ScrollViewClipsItsContent) {
  GameObject* view = Box("View", nullptr, {0, 0}, {400, 400}, kBlue);
  auto* scroll = view->AddComponent<ScrollView>();
  GameObject* content = Box("Content", view, {0, 0}, {400, 1200}, kGreen);
  scroll->content = content;
  scroll->ScrollBy({0, 300});
  Render();
  ExpectColour(AtDesign({0, 0}), {0, 255, 0});
  ExpectColour(AtDesign({0, 500}), {0, 0, 0});
}

TEST_F(SceneRendererTest, ButtonThatCannotBePressedIsDimmed) {
  GameObject* button = Box("Button", nullptr, {0, 0}, {400, 400}, Color::White());
  button->AddComponent<Button>()->interactable = false;
  Render();
  // White tinted to 78 % and drawn at half opacity over black.
  ExpectColour(AtDesign({0, 0}), {99, 99, 99}, 4);
  button->GetComponent<Button>()->interactable = true;
  Render();
  ExpectColour(AtDesign({0, 0}), {255, 255, 255});
}

// In the window, a picture whose tint holds still is drawn from a texture with the tint
// painted in, looking as the modulated copy did; a tint in motion keeps modulating and
// makes no texture at all.
TEST_F(SceneRendererTest, AStillTintIsPaintedInAndATintInMotionIsNot) {
  const std::string path = art::AllPaths().front();
  GameObject* card = GameObject::Create("Card", Root());
  card->SetSize({400, 600});
  Image* image = card->AddComponent<Image>();
  image->sprite = path;
  image->color = Color{0.5f, 0.8f, 0.3f, 0.7f};
  desktop::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Valid()) << target.Error();
  desktop::SceneRenderer renderer(target.Renderer());
  renderer.SetPaintBudgetMs(100);
  const auto draw = [&] {
    renderer.DrawFrame(world.engine);
    return target.ReadPixels();
  };
  const std::vector<std::uint32_t> modulated = draw();
  const int picturesOnly = renderer.cache().PaintedCount();
  std::vector<std::uint32_t> baked;
  for (std::uint64_t i = 1; i < desktop::TextureCache::kHoldFrames; ++i)
    baked = draw();
  EXPECT_EQ(renderer.cache().PaintedCount(), picturesOnly + 1) << "the tint held and was baked";
  EXPECT_EQ(renderer.cache().Count(), 2u);
  // Modulating and baking round a channel each their own way: a step or two apart.
  ASSERT_EQ(baked.size(), modulated.size());
  int lit = 0;
  for (std::size_t i = 0; i < baked.size(); ++i) {
    for (const int shift : {16, 8, 0}) {
      const int a = static_cast<int>((baked[i] >> shift) & 0xFF);
      const int b = static_cast<int>((modulated[i] >> shift) & 0xFF);
      ASSERT_LE(std::abs(a - b), 3) << "pixel " << i;
      lit += shift == 8 && a > 40 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 1000);

  // A fade: another alpha every frame; nothing is painted for it.
  const int before = renderer.cache().PaintedCount();
  for (int frame = 0; frame < 30; ++frame) {
    image->color.a = 0.3f + 0.02f * static_cast<float>(frame);
    draw();
  }
  EXPECT_EQ(renderer.cache().PaintedCount(), before);
}

TEST_F(SceneRendererTest, PicturesInTheRetainedLayerStayPaintedWhileItShowsThem) {
  // Ten still pictures (the table) under a box that moves for longer than an unused texture
  // is kept: the layer shows the pictures all along, and when it breaks nothing is painted
  // again.
  const std::string path = art::AllPaths().front();
  GameObject* first = nullptr;
  for (int i = 0; i < 10; ++i) {
    GameObject* picture = GameObject::Create("Picture", Root());
    picture->SetLocalPosition({-400.0f + 80.0f * static_cast<float>(i), 0, 0});
    picture->SetSize({70, 100});
    picture->AddComponent<Image>()->sprite = path;
    first = first != nullptr ? first : picture;
  }
  GameObject* moving = Box("Moving", nullptr, {0, 300}, {50, 50}, kGreen);
  desktop::OffscreenTarget target(108, 192);
  ASSERT_TRUE(target.Valid()) << target.Error();
  desktop::SceneRenderer renderer(target.Renderer());
  renderer.SetPaintBudgetMs(100);
  renderer.SetRetainedLayer(true);
  renderer.DrawFrame(world.engine);
  const int painted = renderer.cache().PaintedCount();
  for (std::uint64_t frame = 0; frame < desktop::TextureCache::kIdleFrames + 60; ++frame) {
    moving->SetLocalPosition({static_cast<float>(frame % 200) - 100, 300, 0});
    renderer.DrawFrame(world.engine);
  }
  EXPECT_LE(renderer.ObjectsDrawnLastFrame(), 2u) << "the layer held the pictures";
  first->SetLocalPosition({-420, 0, 0});
  renderer.DrawFrame(world.engine);
  EXPECT_EQ(renderer.cache().PaintedCount(), painted);
}

TEST_F(SceneRendererTest, APopupsTextsPaintedAheadAreTheOnesItDrawsAtRestAndAtItsPeak) {
  struct Case {
    const char* text;
    Text::Align align;
    float scale;  // of the text's parent inside the popup
    float minCapHeight;
  };
  const Case cases[] = {
      {"Select Your Bid", Text::Align::Center, 1.0f, 0},
      {"A longer line that wraps inside its box", Text::Align::Left, 0.8f, 0},
      {"13", Text::Align::Right, 0.5f, 40},  // grown to stay legible: one line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BareEngine engine;
    GameObject* popup = GameObject::Create("Popup", engine.engine.SceneRoot());
    GameObject* row = GameObject::Create("Row", popup);
    row->SetLocalScale(c.scale);
    GameObject* label = GameObject::Create("Label", row);
    label->SetSize({300, 120});
    Text* text = label->AddComponent<Text>();
    text->text = c.text;
    text->alignment = c.align;
    text->fontSize = 44;
    text->minCapHeight = c.minCapHeight;
    // Before its entrance the popup is shrunk to nothing.
    popup->SetLocalScale(0.0f);
    // At rest, and grown to the peak of its bounce.
    for (const float grown : {1.0f, 1.2f}) {
      SCOPED_TRACE(grown);
      const auto frame = [&](bool ahead) {
        desktop::OffscreenTarget target(540, 960);
        desktop::SceneRenderer renderer(target.Renderer());
        renderer.SetPaintBudgetMs(100);
        if (ahead) {
          const std::vector<desktop::SceneRenderer::AheadText> texts =
              renderer.RestingTexts(*popup, grown);
          EXPECT_EQ(texts.size(), 1u);
          renderer.PaintAhead(texts);
          renderer.FinishPaintingAhead();
        }
        popup->SetLocalScale(grown);
        renderer.DrawFrame(engine.engine);
        popup->SetLocalScale(0.0f);
        // The text painted ahead is the very one drawn: nothing else was painted for it.
        EXPECT_EQ(renderer.cache().Count(), 1u);
        return target.ReadPixels();
      };
      const std::vector<std::uint32_t> painted = frame(false);
      const std::vector<std::uint32_t> ahead = frame(true);
      EXPECT_TRUE(painted == ahead);
      int lit = 0;
      for (const std::uint32_t p : ahead)
        lit += (p & 0xFF) > 128 ? 1 : 0;
      EXPECT_GT(lit, 100);
    }
  }
}

TEST_F(SceneRendererTest, ATextStoodInByAnotherSizeKeepsTheBlockOfItsOwn) {
  GameObject* group = GameObject::Create("Group", Root());
  GameObject* label = GameObject::Create("Label", group);
  label->SetSize({600, 120});
  label->AddComponent<Text>()->text = "Select Your Bid";
  // The width of what is lit in the frame.
  const auto litWidth = [](const std::vector<std::uint32_t>& pixels, int w) {
    int x0 = w;
    int x1 = -1;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if ((pixels[i] & 0xFF) > 100) {
        x0 = std::min(x0, static_cast<int>(i % static_cast<std::size_t>(w)));
        x1 = std::max(x1, static_cast<int>(i % static_cast<std::size_t>(w)));
      }
    }
    return x1 - x0 + 1;
  };
  desktop::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Valid()) << target.Error();
  for (const float zoom : {0.6f, 1.4f}) {
    SCOPED_TRACE(zoom);
    desktop::SceneRenderer zooming(target.Renderer());
    zooming.SetPaintBudgetMs(100);
    group->SetLocalScale(1.0f);
    zooming.DrawFrame(world.engine);
    // One frame at another size: the size held stands in, scaled to the new one's block.
    group->SetLocalScale(zoom);
    zooming.DrawFrame(world.engine);
    const int stoodIn = litWidth(target.ReadPixels(), 540);
    desktop::SceneRenderer exact(target.Renderer());
    exact.DrawFrame(world.engine);
    const int painted = litWidth(target.ReadPixels(), 540);
    EXPECT_GT(painted, 50);
    EXPECT_NEAR(stoodIn, painted, 3);
  }
}

TEST_F(SceneRendererTest, APopupLeavingTheLayerBringsBackTheTableWithoutDrawingIt) {
  // The table: a felt and ten seats. A popup of nine parts over it holds still long enough
  // for the layer to take it in; then it starts to leave.
  Box("Felt", nullptr, {0, 0}, {1080, 1920}, kBlue);
  for (int i = 0; i < 10; ++i)
    Box("Seat", nullptr, {-450.0f + 100.0f * static_cast<float>(i), -600}, {80, 80}, kRed);
  GameObject* popup = Box("Popup", nullptr, {0, 0}, {600, 600}, Color{1, 1, 1, 0.8f});
  for (int i = 0; i < 8; ++i)
    Box("Part", popup, {-210.0f + 60.0f * static_cast<float>(i), 0}, {40, 40}, kGreen);
  desktop::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Valid()) << target.Error();
  desktop::SceneRenderer renderer(target.Renderer());
  renderer.SetPaintBudgetMs(100);
  renderer.SetRetainedLayer(true);
  for (int frame = 0; frame < 5; ++frame)
    renderer.DrawFrame(world.engine);
  ASSERT_LE(renderer.ObjectsDrawnLastFrame(), 1u) << "the layer holds the popup too";
  // Each step of the popup's exit draws the popup alone; the table is never drawn again.
  for (const float scale : {1.1f, 1.2f, 0.8f, 0.3f}) {
    SCOPED_TRACE(scale);
    popup->SetLocalScale(scale);
    renderer.DrawFrame(world.engine);
    EXPECT_EQ(renderer.LayerObjectsDrawnLastFrame(), 0u);
    EXPECT_EQ(renderer.ObjectsDrawnLastFrame(), 9u + 1);
    const std::vector<std::uint32_t> retained = target.ReadPixels();
    desktop::SceneRenderer plain(target.Renderer());
    plain.DrawFrame(world.engine);
    EXPECT_TRUE(retained == target.ReadPixels());
  }
}

TEST_F(SceneRendererTest, ATextFittedToItsBoxFollowsTheBoxFrameByFrame) {
  // A name fitted to its box's width, drawn frame after frame by one renderer (which keeps
  // its fits) while the box narrows and the name changes: each frame as a fresh renderer
  // draws it.
  GameObject* label = GameObject::Create("Name", Root());
  Text* text = label->AddComponent<Text>();
  text->fitWidth = true;
  text->fontSize = 60;
  desktop::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Valid()) << target.Error();
  desktop::SceneRenderer kept(target.Renderer());
  const struct {
    const char* name;
    float width;
  } steps[] = {{"Alexandra Wellington", 900},
               {"Alexandra Wellington", 400},
               {"Alexandra Wellington", 200},
               {"Bo", 200},
               {"Alexandra Wellington", 400}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.name) + " " + std::to_string(step.width));
    text->text = step.name;
    label->SetSize({step.width, 100});
    kept.DrawFrame(world.engine);
    const std::vector<std::uint32_t> drawn = target.ReadPixels();
    desktop::SceneRenderer fresh(target.Renderer());
    fresh.DrawFrame(world.engine);
    EXPECT_TRUE(drawn == target.ReadPixels());
  }
}

TEST_F(SceneRendererTest, ParticlesShowWhileTheBurstLasts) {
  GameObject* confetti = GameObject::Create("Confetti", Root());
  auto* burst = confetti->AddComponent<ParticleBurst>();
  burst->lifetime = 0.5f;
  burst->particleSize = 60;
  burst->colors = {kGreen};
  world.Frames(6);
  Render();
  int lit = 0;
  for (const std::uint32_t p : pixels)
    lit += ((p >> 8) & 0xFF) > 100 ? 1 : 0;
  EXPECT_GT(lit, 10);
  world.Seconds(0.6);
  Render();
  for (const std::uint32_t p : pixels)
    ASSERT_EQ(p & 0xFFFFFF, 0u);
}

TEST_F(SceneRendererTest, TextIsDrawnInsideItsRectangleByAlignment) {
  GameObject* label = GameObject::Create("Label", Root());
  label->SetSize({1000, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "Spades";
  text->fontSize = 120;
  text->color = kGreen;
  auto litColumns = [this](int& first, int& last) {
    first = width;
    last = -1;
    const int height = static_cast<int>(pixels.size()) / width;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (At(x, y).g > 128) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
  };
  int first = 0;
  int last = 0;
  text->alignment = Text::Align::Left;
  Render(540, 960);
  litColumns(first, last);
  ASSERT_GE(last, 0) << "no text drawn (is a font installed?)";
  // The rectangle spans x from 20 to 520 pixels.
  EXPECT_GE(first, 20);
  EXPECT_LT(first, 40);
  EXPECT_LT(last, 270);
  text->alignment = Text::Align::Right;
  Render(540, 960);
  litColumns(first, last);
  EXPECT_LE(last, 520);
  EXPECT_GT(last, 500);
  EXPECT_GT(first, 270);
}

TEST_F(SceneRendererTest, PictureIsPaintedAtItsPixelSizeWithStraightAlpha) {
  const std::vector<std::string> paths = art::AllPaths();
  ASSERT_FALSE(paths.empty());
  const std::string path = paths.front();
  GameObject* card = GameObject::Create("Card", Root());
  card->SetSize({400, 600});  // 200 x 300 pixels at half scale, from pixel (170, 330)
  card->AddComponent<Image>()->sprite = path;
  Render(540, 960);
  const art::Surface painted = art::Paint(path, 200, 300);
  ASSERT_TRUE(painted.Valid());
  int compared = 0;
  int partial = 0;
  // The software rasteriser may land a texel a pixel off near the far edges, so each
  // painted pixel must match one of the drawn pixels next to its place.
  auto matches = [this](int px, int py, Rgb want) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Rgb got = At(px + dx, py + dy);
        if (std::abs(got.r - want.r) <= 4 && std::abs(got.g - want.g) <= 4 &&
            std::abs(got.b - want.b) <= 4) {
          return true;
        }
      }
    }
    return false;
  };
  for (int y = 0; y < 300; y += 2) {
    for (int x = 0; x < 200; x += 2) {
      const art::Surface::Pixel p = painted.At(x, y);
      // Drawn over black, a straight-alpha pixel shows as colour x alpha; had the
      // premultiplied bytes been uploaded as they are, soft edges would come out darker.
      const Rgb want{p.r * p.a / 255, p.g * p.a / 255, p.b * p.a / 255};
      ASSERT_TRUE(matches(170 + x, 330 + y, want)) << path << " at " << x << "," << y;
      ++compared;
      partial += (p.a > 20 && p.a < 235) ? 1 : 0;
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(partial, 0) << "the picture has no soft edge to check the alpha on";
}

TEST_F(SceneRendererTest, LargePictureShowsWholeAsPainted) {
  // The software rasteriser mangles textured triangles this big unless they are cut up: a
  // popup panel came out split in two with a piece missing.
  constexpr int kW = 900;
  constexpr int kH = 1000;
  GameObject* panel = GameObject::Create("Panel", Root());
  panel->SetSize({kW, kH});
  panel->AddComponent<Image>()->sprite = "Images/Popup/Panel";
  Render(1080, 1920);
  const art::Surface painted = art::Paint("Images/Popup/Panel", kW, kH);
  ASSERT_TRUE(painted.Valid());
  int compared = 0;
  int wrong = 0;
  for (int y = 4; y < kH; y += 23) {
    for (int x = 4; x < kW; x += 23) {
      const art::Surface::Pixel p = painted.At(x, y);
      if (p.a != 255)
        continue;  // soft edges and the shadow blend with the black background
      ++compared;
      const Rgb got = At((1080 - kW) / 2 + x, (1920 - kH) / 2 + y);
      // Filtering softens the body's fine lattice lines a little; a lost piece shows black.
      if (std::abs(got.r - p.r) > 16 || std::abs(got.g - p.g) > 16 || std::abs(got.b - p.b) > 16)
        ++wrong;
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_LT(wrong * 100, compared);
}

TEST(DrawGeometry, SplitTrianglesKeepsTheAreaAndShortensEveryEdge) {
  const std::vector<Vec2> quad = desktop::FillTriangles(Image::Fill::None, 1);
  const Vec2 scale{900, 1000};
  const std::vector<Vec2> pieces = desktop::SplitTriangles(quad, scale, 256);
  ASSERT_EQ(pieces.size() % 3, 0u);
  EXPECT_GT(pieces.size(), quad.size());
  double area = 0;
  for (std::size_t i = 0; i < pieces.size(); i += 3) {
    const Vec2 a = pieces[i];
    const Vec2 b = pieces[i + 1];
    const Vec2 c = pieces[i + 2];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
      EXPECT_LE(std::hypot((p.x - q.x) * scale.x, (p.y - q.y) * scale.y), 256.0f);
  }
  EXPECT_NEAR(area, 1.0, 1e-5);
  // Small enough already: left as it is.
  EXPECT_EQ(desktop::SplitTriangles(quad, {100, 100}, 256).size(), quad.size());
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
