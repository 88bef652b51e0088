#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/desktop/table_driver.h"
#include "desktop/app/offscreen_target.h"
#include "desktop/app/scene_renderer.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "presentation/art_paths.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Rectangle copies land on whole texels where the reference's triangles sample the nearest
// texel of each cut piece (and now and then drop or repeat a column of them), and turned
// copies are filtered where the triangles are not; so an edge may sit up to two pixels
// apart and an edge pixel's shade differ. A pixel matches when some pixel at most kShift
// away in the other frame is within kTolerance on every channel. Edge pixels of turned
// pictures may still disagree, but no more than kUnmatchedShare of the frame; a picture
// misplaced, mis-sized, mis-coloured, wrongly filled or wrongly clipped is far more.
constexpr int kShift = 2;
constexpr int kTolerance = 48;
constexpr double kUnmatchedShare = 0.0015;

struct Frame {
  std::vector<std::uint32_t> pixels;
  int Channel(int x, int y, int shift) const {
    return static_cast<int>((pixels[static_cast<std::size_t>(y * kWidth + x)] >> shift) & 0xFF);
  }
};

// Pixels of `a` that have no counterpart in `b` nearby.
int Unmatched(const Frame& a, const Frame& b) {
  int bad = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool found = false;
      for (int dy = -kShift; dy <= kShift && !found; ++dy) {
        for (int dx = -kShift; dx <= kShift && !found; ++dx) {
          const int qx = x + dx;
          const int qy = y + dy;
          if (qx < 0 || qy < 0 || qx >= kWidth || qy >= kHeight)
            continue;
          found = true;
          for (int shift : {16, 8, 0}) {
            if (std::abs(a.Channel(x, y, shift) - b.Channel(qx, qy, shift)) > kTolerance)
              found = false;
          }
        }
      }
      bad += found ? 0 : 1;
    }
  }
  return bad;
}

// One renderer on its own target, as the window's (rectangle copies) or the reference
// path (every picture as triangles). Both paint every size exactly, so only the way of
// drawing differs.
struct Drawn {
  explicit Drawn(bool reference) : target(kWidth, kHeight) {
    renderer = std::make_unique<desktop::SceneRenderer>(target.Renderer());
    renderer->SetReferencePath(reference);
  }
  Frame Draw(const Engine& engine) {
    renderer->DrawFrame(engine);
    return Frame{target.ReadPixels()};
  }
  desktop::OffscreenTarget target;
  std::unique_ptr<desktop::SceneRenderer> renderer;
};

// A level bar part filled, a scroll view whose content runs past its edges and tinted
// pictures, laid over the table for one frame.
GameObject* AddBarAndScrollView(Engine& engine) {
  GameObject* extras = GameObject::Create("PixelTestExtras", engine.SceneRoot());
  GameObject* bar = GameObject::Create("LevelBar", extras);
  bar->SetLocalPosition({0, 300, 0});
  bar->SetSize({520, 46});
  bar->AddComponent<Image>()->sprite = art::paths::kProgressBg;
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->SetSize({520, 46});
  Image* fillImage = fill->AddComponent<Image>();
  fillImage->sprite = art::paths::kProgressFill;
  fillImage->fillMethod = Image::Fill::Horizontal;
  fillImage->fillAmount = 0.37f;

  GameObject* viewport = GameObject::Create("Scroll", extras);
  viewport->SetLocalPosition({0, -100, 0});
  viewport->SetSize({600, 300});
  viewport->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.2f, 0.8f};
  GameObject* content = GameObject::Create("Content", viewport);
  content->SetSize({600, 900});
  auto* scroll = viewport->AddComponent<ScrollView>();
  scroll->content = Ref<GameObject>(content);
  for (int i = 0; i < 6; ++i) {
    GameObject* row = GameObject::Create("Row", content);
    row->SetLocalPosition(
        {static_cast<float>(i % 2 == 0 ? -120 : 120), static_cast<float>(360 - i * 150), 0});
    row->SetSize({190, 262});
    row->SetLocalRotation(static_cast<float>(i * 7 - 15));
    Image* face = row->AddComponent<Image>();
    face->sprite = "Images/Cards/New/H" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
    // Greyed as a card that cannot be played, turned: the tint is painted into the texture
    // that is then turned.
    if (i % 3 == 1)
      face->color = Color{0.55f, 0.55f, 0.55f, 1};
    Text* label = row->AddComponent<Text>();
    label->text = "Row " + std::to_string(i + 1);
    label->fontSize = 36;
  }
  scroll->ScrollBy({0, 170});

  // An upright picture with a colour and an opacity of its own, over the table.
  GameObject* tinted = GameObject::Create("Tinted", extras);
  tinted->SetLocalPosition({-300, 650, 0});
  tinted->SetSize({190, 262});
  Image* tintedImage = tinted->AddComponent<Image>();
  tintedImage->sprite = "Images/Cards/New/S01";
  tintedImage->color = Color{0.9f, 0.4f, 0.2f, 0.75f};
  return extras;
}

class RenderPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(RenderPaths, CopiesMatchTheTrianglesThroughASeededRound) {
  bench::TableDriver table(7, kWidth, kHeight);
  ASSERT_TRUE(table.ok()) << table.error();
  table.SetDrawing(false);
  Drawn copies(false);
  Drawn reference(true);
  std::map<std::string, int> unmatched;
  const auto compare = [&](const std::string& moment) {
    const Frame a = copies.Draw(table.engine());
    const Frame b = reference.Draw(table.engine());
    unmatched[moment] = std::max(Unmatched(a, b), Unmatched(b, a));
  };

  bool fanSeen = false;
  table.beforeTap = [&](const std::vector<desktop::TapTarget>& targets) {
    if (fanSeen)
      return;
    for (const desktop::TapTarget& t : targets) {
      if (t.kind != "card")
        continue;
      fanSeen = true;
      compare("the user's fan, turned card by card");
      GameObject* extras = AddBarAndScrollView(table.engine());
      compare("a part-filled level bar, a clipped scroll view and tinted pictures");
      Destroy(extras);
      return;
    }
  };
  bool zoomSeen = false;
  int trickFrames = 0;
  while (table.frames() < 6000 && (!fanSeen || !zoomSeen || trickFrames < 20)) {
    table.Frame();
    for (const char* popup : {"alignmentPopup", "BiddingPopup"}) {
      const GameObject* found = table.engine().Find(popup);
      if (zoomSeen || found == nullptr || !found->ActiveInHierarchy())
        continue;
      const float scale = found->localScale().x;
      if (scale > 0.3f && scale < 0.9f) {
        zoomSeen = true;
        compare(std::string("mid-zoom of ") + popup);
      }
    }
    if (table.phase() == bench::Phase::kTrickCollection && ++trickFrames == 10)
      compare("a trick flying to its winner");
  }
  EXPECT_TRUE(fanSeen);
  EXPECT_TRUE(zoomSeen);
  EXPECT_GE(unmatched.size(), 4u);
  for (const auto& [moment, bad] : unmatched)
    EXPECT_LE(bad, static_cast<int>(kWidth * kHeight * kUnmatchedShare)) << moment;
}

// The window keeps what lies under the first change in a layer and draws the rest over it;
// every frame of a round's busiest stretches must come out exactly as a full redraw.
TEST_F(RenderPaths, DrawingOverTheRetainedLayerEqualsAFullRedraw) {
  bench::TableDriver table(3, kWidth, kHeight);
  ASSERT_TRUE(table.ok()) << table.error();
  table.SetDrawing(false);
  Drawn retained(false);
  retained.renderer->SetRetainedLayer(true);
  Drawn full(false);
  int compared = 0;
  int differing = 0;
  std::size_t fewestDrawn = SIZE_MAX;
  while (table.frames() < 2600 && table.tricks() < 2) {
    table.Frame();
    const Frame a = retained.Draw(table.engine());
    fewestDrawn = std::min(fewestDrawn, retained.renderer->ObjectsDrawnLastFrame());
    if (table.phase() == bench::Phase::kOther && table.frames() % 10 != 0)
      continue;
    const Frame b = full.Draw(table.engine());
    ++compared;
    differing += a.pixels == b.pixels ? 0 : 1;
  }
  EXPECT_GE(table.tricks(), 2);
  EXPECT_GT(compared, 200);
  EXPECT_EQ(differing, 0);
  // The layer was in use: some frames drew only a few objects over it.
  EXPECT_LT(fewestDrawn, 40u);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
