#if SPADES_HAVE_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/app/offscreen_target.h"
#include "desktop/app/texture_cache.h"

namespace {

using desktop::TextureCache;

// A cache over a small software target; the painter makes plain textures of the asked size
// and counts its calls.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    target = std::make_unique<desktop::OffscreenTarget>(16, 16);
    ASSERT_TRUE(target->Valid()) << target->Error();
  }
  void TearDown() override {
    cache.Clear();
    target.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  TextureCache::Hit Ask(const std::string& identity, int w, int h) {
    return cache.Get(identity, {w, h}, [&, w, h]() {
      ++paints;
      return TextureCache::Painted{SDL_CreateTexture(target->Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, w, h),
                                   false};
    });
  }
  static int Width(SDL_Texture* texture) {
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
  }
  void Frame(const std::function<void()>& draw) {
    cache.BeginFrame();
    draw();
    cache.EndFrame();
  }

  std::unique_ptr<desktop::OffscreenTarget> target;
  TextureCache cache;
  int paints = 0;
};

TEST_F(TextureCacheTest, ANewSizeIsPaintedOnceItHasHeldAndTheNearestStandsInUntilThen) {
  cache.SetPaintBudgetMs(100);
  Frame([&] { EXPECT_TRUE(Ask("card", 100, 140).exact); });
  ASSERT_EQ(paints, 1);
  // A zoom's passing sizes are never painted: the held size stands in, scaled.
  for (int step = 1; step <= 10; ++step) {
    Frame([&] {
      const TextureCache::Hit hit = Ask("card", 100 + step, 140 + step);
      EXPECT_FALSE(hit.exact);
      EXPECT_EQ(Width(hit.texture), 100);
    });
  }
  EXPECT_EQ(paints, 1);
  // A size that stays is painted after kHoldFrames frames.
  for (std::uint64_t i = 1; i <= TextureCache::kHoldFrames; ++i) {
    Frame([&] {
      const TextureCache::Hit hit = Ask("card", 120, 168);
      EXPECT_EQ(hit.exact, i == TextureCache::kHoldFrames) << i;
    });
  }
  EXPECT_EQ(paints, 2);
}

TEST_F(TextureCacheTest, AStandInUnderHalfTheSizeOrNoBudgetPaintsAtOnce) {
  cache.SetPaintBudgetMs(100);
  Frame([&] { Ask("popup", 10, 10); });
  Frame([&] { EXPECT_TRUE(Ask("popup", 40, 40).exact) << "a blurred stand-in is not used"; });
  cache.SetPaintBudgetMs(0);
  Frame([&] { EXPECT_TRUE(Ask("popup", 41, 41).exact) << "screenshots paint every size"; });
  EXPECT_EQ(paints, 3);
}

TEST_F(TextureCacheTest, PastTheByteBudgetTheLeastRecentlyDrawnGoFirst) {
  // Each texture is 64 x 64 x 4 = 16 KiB; the budget holds three.
  cache.SetByteBudget(3 * 64 * 64 * 4);
  for (const char* name : {"a", "b", "c"})
    Frame([&] { Ask(name, 64, 64); });
  Frame([&] { Ask("a", 64, 64); });  // "b" is now the least recently drawn
  Frame([&] {
    Ask("d", 64, 64);
    Ask("e", 64, 64);
  });
  EXPECT_LE(cache.Bytes(), 3u * 64 * 64 * 4);
  EXPECT_EQ(cache.Count(), 3u);
  // What the last frame drew and the most recent before it stay; "b" and "c" went.
  const int before = paints;
  Frame([&] {
    Ask("a", 64, 64);
    Ask("d", 64, 64);
    Ask("e", 64, 64);
  });
  EXPECT_EQ(paints, before);
  Frame([&] { Ask("b", 64, 64); });
  EXPECT_EQ(paints, before + 1);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
