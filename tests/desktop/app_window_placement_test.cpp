#if SPADES_HAVE_DESKTOP

#include "desktop/app/window_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/memory_store.h"

namespace {

using desktop::DisplayArea;
using desktop::FitWindowPlacement;
using desktop::LoadWindowPlacement;
using desktop::NoDisplayProblem;
using desktop::SaveWindowPlacement;
using desktop::WindowPlacement;

TEST(WindowPlacement, RoundTripsThroughTheStoreAndFullScreenKeepsTheWindowedSize) {
  MemoryStore store;
  EXPECT_FALSE(LoadWindowPlacement(store).has_value()) << "nothing stored yet";

  SaveWindowPlacement(store, {120, -40, 700, 900, false});
  auto loaded = LoadWindowPlacement(store);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->x, 120);
  EXPECT_EQ(loaded->y, -40);
  EXPECT_EQ(loaded->width, 700);
  EXPECT_EQ(loaded->height, 900);
  EXPECT_FALSE(loaded->fullScreen);
  EXPECT_EQ(store.GetInt("Window Width", -1), 700);

  // Full screen reports the whole display as the window's size: that is not kept.
  SaveWindowPlacement(store, {0, 0, 1920, 1080, true});
  loaded = LoadWindowPlacement(store);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->fullScreen);
  EXPECT_EQ(loaded->width, 700);
  EXPECT_EQ(loaded->x, 120);
}

TEST(WindowPlacement, ANonsenseStoredSizeIsNoPlacement) {
  MemoryStore store;
  store.SetInt("Window Width", 0);
  store.SetInt("Window Height", 800);
  EXPECT_FALSE(LoadWindowPlacement(store).has_value());
  store.SetInt("Window Width", -5);
  EXPECT_FALSE(LoadWindowPlacement(store).has_value());
}

TEST(WindowPlacement, FitsTheDisplaysThereAreNow) {
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    WindowPlacement saved;
    std::vector<DisplayArea> displays;
    WindowPlacement fitted;
  };
  const Case cases[] = {
      {"on the first display: unchanged",
       {100, 50, 540, 960, false},
       two,
       {100, 50, 540, 960, false}},
      {"mostly on the second display: kept there",
       {2000, 20, 540, 960, true},
       two,
       {2000, 20, 540, 960, true}},
      {"its display unplugged: moved onto the first",
       {5000, 3000, 540, 960, false},
       two,
       {1380, 80, 540, 960, false}},
      {"taller than the display: shrunk to it",
       {0, -200, 540, 2000, false},
       two,
       {0, 0, 540, 1040, false}},
      {"smaller than the smallest window: grown",
       {10, 10, 50, 60, false},
       two,
       {10, 10, 180, 320, false}},
      {"no display known: only the size is clamped",
       {-900, 5, 20000, 100, false},
       {},
       {-900, 5, 16384, 320, false}},
  };
  for (const Case& c : cases) {
    const WindowPlacement got = FitWindowPlacement(c.saved, c.displays);
    EXPECT_EQ(got.x, c.fitted.x) << c.name;
    EXPECT_EQ(got.y, c.fitted.y) << c.name;
    EXPECT_EQ(got.width, c.fitted.width) << c.name;
    EXPECT_EQ(got.height, c.fitted.height) << c.name;
    EXPECT_EQ(got.fullScreen, c.fitted.fullScreen) << c.name;
  }
}

TEST(WindowPlacement, NoDisplayIsAProblemUnlessAnInvisibleDriverWasAskedFor) {
  struct Case {
    const char* opened;
    const char* requested;
    bool problem;
  };
  const Case cases[] = {
      {"x11", nullptr, false},           {"wayland", "", false},
      {"offscreen", nullptr, true},      {"dummy", "", true},
      {nullptr, nullptr, true},          {"dummy", "dummy", false},
      {"offscreen", "offscreen", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!NoDisplayProblem(c.opened, c.requested).empty(), c.problem)
        << (c.opened ? c.opened : "none") << " / " << (c.requested ? c.requested : "unset");
  }
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
