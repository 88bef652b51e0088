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
  TextureCache::Painter Painter(int w, int h) {
    return [&, w, h]() {
      ++paints;
      return TextureCache::Painted{SDL_CreateTexture(target->Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, w, h),
                                   false};
    };
  }
  TextureCache::Hit AskZooming(const std::string& identity, int w, int h, int restW, int restH) {
    return cache.Get(identity, {w, h}, {restW, restH}, [&](TextureCache::SizeKey size) {
      return Painter(size.first, size.second)();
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
      // It says what size it is, for a drawing sized by its pixels to scale from.
      EXPECT_EQ(hit.standInSize, (TextureCache::SizeKey{100, 140}));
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

TEST_F(TextureCacheTest, AStrictBudgetLeavesWhatHasNoStandInForTheNextFrames) {
  // A budget any paint uses up: one picture a frame.
  cache.SetPaintBudgetMs(1e-6);
  cache.SetStrictBudget(true);
  std::vector<int> painted;
  for (int frame = 0; frame < 3; ++frame) {
    Frame([&] {
      int drawn = 0;
      for (const char* name : {"felt", "seat", "bar"})
        drawn += Ask(name, 40, 30).texture != nullptr ? 1 : 0;
      painted.push_back(drawn);
      EXPECT_EQ(cache.Deferred(), 3 - drawn) << "frame " << frame;
    });
  }
  EXPECT_EQ(painted, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(paints, 3);
  // What has a stand-in is never left out: the held size stands in.
  Frame([&] {
    EXPECT_NE(Ask("felt", 44, 33).texture, nullptr);
    EXPECT_EQ(cache.Deferred(), 0);
  });
  // Without the strict budget everything missing is painted at once, as before.
  cache.SetStrictBudget(false);
  Frame([&] {
    for (const char* name : {"a", "b", "c"})
      EXPECT_NE(Ask(name, 40, 30).texture, nullptr) << name;
    EXPECT_EQ(cache.Deferred(), 0);
  });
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

TEST_F(TextureCacheTest, AZoomFromSmallIsStoodInByTheRestingSizeAlone) {
  cache.SetPaintBudgetMs(100);
  // A popup grows from a tenth of its size, past it and back: only the resting size is
  // painted, and it stands in for every step.
  for (const int side : {20, 60, 120, 180, 210, 200}) {
    Frame([&] {
      const TextureCache::Hit hit = AskZooming("popup", side, side, 200, 200);
      EXPECT_EQ(Width(hit.texture), 200) << side;
      EXPECT_EQ(hit.exact, side == 200) << side;
    });
  }
  EXPECT_EQ(paints, 1);
  // Grown past twice its resting size, the resting raster would blur: the size is painted.
  Frame([&] { EXPECT_TRUE(AskZooming("zoomed", 450, 450, 200, 200).exact); });
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(cache.Count(), 2u);
}

TEST_F(TextureCacheTest, AHeldTextureIsMadeOnlyOnceItsAskingHolds) {
  cache.SetPaintBudgetMs(100);
  // Asked under a new name every frame (a colour in motion), nothing is ever made.
  for (int frame = 0; frame < 40; ++frame)
    Frame([&] {
      EXPECT_EQ(cache.GetHeld("tint" + std::to_string(frame), {8, 8}, Painter(8, 8)).texture,
                nullptr);
    });
  EXPECT_EQ(paints, 0);
  // Asked kHoldFrames frames running, it is made and then kept.
  for (std::uint64_t i = 1; i <= TextureCache::kHoldFrames + 2; ++i) {
    Frame([&] {
      const bool made = cache.GetHeld("still", {8, 8}, Painter(8, 8)).texture != nullptr;
      EXPECT_EQ(made, i >= TextureCache::kHoldFrames) << i;
    });
  }
  EXPECT_EQ(paints, 1);
  // A gap in the asking starts the count again.
  Frame([&] { cache.GetHeld("gappy", {8, 8}, Painter(8, 8)); });
  Frame([] {});
  for (std::uint64_t i = 1; i < TextureCache::kHoldFrames; ++i)
    Frame([&] { EXPECT_EQ(cache.GetHeld("gappy", {8, 8}, Painter(8, 8)).texture, nullptr); });
  // Without a paint budget (screenshots) it is made at once.
  cache.SetPaintBudgetMs(0);
  Frame([&] { EXPECT_NE(cache.GetHeld("shot", {8, 8}, Painter(8, 8)).texture, nullptr); });
  EXPECT_EQ(paints, 2);
}

TEST_F(TextureCacheTest, WhatIsPaintedAheadStaysUntilDrawnThenAgesAsAnyOther) {
  cache.SetPaintBudgetMs(100);
  Frame([&] { cache.Adopt("face", {32, 32}, Painter(32, 32)); });
  ASSERT_EQ(paints, 1);
  // Far longer than an unused texture is kept: a player may sit over a popup for minutes.
  for (int frame = 0; frame < 2000; ++frame)
    Frame([] {});
  Frame([&] { EXPECT_TRUE(Ask("face", 32, 32).exact); });
  EXPECT_EQ(paints, 1);
  // Drawn once, it is released after its idle time like the rest.
  for (int frame = 0; frame < 400; ++frame)
    Frame([] {});
  EXPECT_EQ(cache.Count(), 0u);
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
