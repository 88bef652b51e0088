#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "tests/support/bare_engine.h"

namespace {

struct Rect {
  float left, right, bottom, top;
};

Rect WorldRect(const GameObject& object) {
  const Vec3 at = object.position();
  const Vec2 half = object.size() * 0.5f;
  return {at.x - half.x, at.x + half.x, at.y - half.y, at.y + half.y};
}

GameObject* Background(Engine& engine, const char* name, Vec3 at, Vec2 size, ViewFill::Reach reach,
                       GameObject* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent != nullptr ? parent : engine.SceneRoot());
  object->SetLocalPosition(at);
  object->SetSize(size);
  object->AddComponent<ViewFill>()->reach = reach;
  return object;
}

TEST(ViewFill, GrowsEachKindOfBackgroundToTheViewsEdges) {
  using Reach = ViewFill::Reach;
  struct Case {
    const char* what;
    Vec3 at;
    Vec2 size;
    Reach reach;
    Vec2 view;
    Rect expected;
  };
  const Case cases[] = {
      {"felt, wide",
       {0, 0, 0},
       {1080, 1920},
       Reach::kWhole,
       {3413, 1920},
       {-1706.5f, 1706.5f, -960, 960}},
      {"felt, tall",
       {0, 0, 0},
       {1080, 1920},
       Reach::kWhole,
       {1080, 2700},
       {-540, 540, -1350, 1350}},
      {"felt, design shape",
       {0, 0, 0},
       {1080, 1920},
       Reach::kWhole,
       {1080, 1920},
       {-540, 540, -960, 960}},
      // A shade larger than the design stays larger where the view is not.
      {"shade, wide",
       {0, 0, 0},
       {1120, 1960},
       Reach::kWhole,
       {2560, 1920},
       {-1280, 1280, -980, 980}},
      // The top bar keeps its lower edge; it reaches the sides and the top.
      {"top bar, wide",
       {0, 865, 0},
       {1080, 190},
       Reach::kTopBand,
       {2560, 1920},
       {-1280, 1280, 770, 960}},
      {"top bar, tall",
       {0, 865, 0},
       {1080, 190},
       Reach::kTopBand,
       {1080, 2700},
       {-540, 540, 770, 1350}},
      {"bottom bar, tall",
       {0, -938, 0},
       {1080, 44},
       Reach::kBottomBand,
       {1080, 2700},
       {-540, 540, -1350, -916}},
      {"bottom bar, wide",
       {0, -938, 0},
       {1080, 44},
       Reach::kBottomBand,
       {1280, 1920},
       {-640, 640, -960, -916}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BareEngine world;
    GameObject* object = Background(world.engine, "Bg", c.at, c.size, c.reach);
    world.engine.SetViewSize(c.view);
    const Rect got = WorldRect(*object);
    EXPECT_NEAR(got.left, c.expected.left, 0.01);
    EXPECT_NEAR(got.right, c.expected.right, 0.01);
    EXPECT_NEAR(got.bottom, c.expected.bottom, 0.01);
    EXPECT_NEAR(got.top, c.expected.top, 0.01);
  }
}

TEST(ViewFill, ReturnsToTheDesignWhenTheWindowGoesBackOrHasNoSize) {
  BareEngine world;
  GameObject* bar =
      Background(world.engine, "TopBar", {0, 865, 0}, {1080, 190}, ViewFill::Reach::kTopBand);
  world.engine.SetViewSize({3000, 1920});
  world.engine.SetViewSize({1080, 3000});
  // Each fit starts from the design, not from the last fit: no width is left over.
  EXPECT_FLOAT_EQ(bar->size().x, 1080);
  EXPECT_FLOAT_EQ(bar->size().y, 1500 - 770);
  world.engine.SetViewSize({0, 0});
  EXPECT_FLOAT_EQ(bar->size().x, 1080);
  EXPECT_FLOAT_EQ(bar->size().y, 190);
  EXPECT_FLOAT_EQ(bar->localPosition().y, 865);
  // A hostile size counts as none.
  world.engine.SetViewSize({-5, 1e9f});
  EXPECT_FLOAT_EQ(bar->size().y, 190);
}

TEST(ViewFill, FitsAShadeWhoseParentIsMovedAroundTheViewsCentre) {
  BareEngine world;
  GameObject* popup = GameObject::Create("Popup", world.engine.SceneRoot());
  popup->SetLocalPosition({0, -75, 0});
  // The shade sits at the centre of the screen although its popup does not.
  GameObject* shade =
      Background(world.engine, "Shade", {0, 75, 0}, {1120, 1960}, ViewFill::Reach::kWhole, popup);
  world.engine.SetViewSize({2560, 1920});
  const Rect got = WorldRect(*shade);
  EXPECT_NEAR(got.left, -1280, 0.01);
  EXPECT_NEAR(got.right, 1280, 0.01);
  EXPECT_NEAR(got.bottom, -980, 0.01);
  EXPECT_NEAR(got.top, 980, 0.01);
}

TEST(ViewFill, HiddenLoadedAndCopiedBackgroundsAreFittedToo) {
  BareEngine world;
  world.engine.RegisterScene("Table", [](Scene& scene) {
    GameObject* felt = GameObject::Create("Felt", scene.Root());
    felt->SetSize({1080, 1920});
    felt->AddComponent<ViewFill>();
    GameObject* dim = GameObject::Create("Dim", scene.Root());
    dim->SetSize({1080, 1920});
    dim->AddComponent<ViewFill>();
    dim->SetActive(false);
  });
  world.engine.SetViewSize({2000, 1920});
  // A scene loaded in a wide window starts wide, its hidden layers included.
  world.engine.LoadScene("Table");
  EXPECT_FLOAT_EQ(world.engine.Find("Felt")->size().x, 2000);
  EXPECT_FLOAT_EQ(world.engine.Find("Dim")->size().x, 2000);
  // A resize reaches hidden layers and copies made from them.
  GameObject* copy = world.engine.Instantiate(world.engine.Find("Dim"), nullptr);
  world.engine.SetViewSize({1080, 2400});
  EXPECT_FLOAT_EQ(world.engine.Find("Dim")->size().y, 2400);
  EXPECT_FLOAT_EQ(copy->size().x, 1080);
  EXPECT_FLOAT_EQ(copy->size().y, 2400);
  // One made while the table plays is fitted as it comes.
  GameObject* late = GameObject::Create("Late", world.engine.SceneRoot());
  late->SetSize({1080, 1920});
  late->AddComponent<ViewFill>();
  EXPECT_FLOAT_EQ(late->size().y, 2400);
}

}  // namespace
