// The start-up screen: its two lines of small print, the logo and circle popping in on
// time, and the landing on the table after 2 s.
#include "presentation/splash_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "scenes/game_scene.h"
#include "scenes/splash_scene.h"
#include "tests/support/test_world.h"

namespace {

// The timing checks measure their slack in frames of this length: 1.5 * kFrame is 0.025 s, so a
// peak expected at 0.5 s may come anywhere from 0.475 to 0.525 s.
constexpr double kFrame = 1.0 / 60;

// The headless world with the game's scenes and the splash, with a version and a year of
// the test's choosing.
class SplashWorld {
 public:
  // The splash is registered here but not loaded, so a test can still change the version, the
  // calendar or the store before Load() starts it.
  explicit SplashWorld(int year = 2031) : world(Options(year)) {
    world.engine().RegisterScene(kSplashSceneName, BuildSplashScene);
    world.fakes().deviceInfo->appVersion = "3.4.5";
  }
  // Static because it is called while `world` is being initialised, before the rest of the object
  // exists.
  static TestWorld::Options Options(int year) {
    TestWorld::Options options;
    options.year = year;
    return options;
  }
  // The clock is read after the load, so Elapsed() counts from the loaded splash and not from the
  // creation of the world.
  void Load() {
    world.Load(kSplashSceneName);
    start = world.Seconds();
  }
  double Elapsed() const { return world.Seconds() - start; }
  // The path must name an object in the current scene, as the result of Find is used without a
  // check.
  float Scale(const char* path) const { return world.Find(path)->localScale().x; }

  TestWorld world;
  double start = 0;
};

struct Sample {
  double t;
  float scale;
};

// The largest value of the trace and when it came.
Sample Peak(const std::vector<Sample>& trace) {
  // Of several equal values max_element gives the first, so a peak held over some frames is dated
  // at its start. The trace must hold at least one sample.
  return *std::max_element(trace.begin(), trace.end(),
                           [](const Sample& a, const Sample& b) { return a.scale < b.scale; });
}

// The smallest value after `after` seconds.
Sample TroughAfter(const std::vector<Sample>& trace, double after) {
  // The huge start value gives way to the first sample later than `after`. If there is none it is
  // returned as it is, and a check near 0.9 then fails.
  Sample low{after, 1e9f};
  for (const Sample& s : trace) {
    if (s.t > after && s.scale < low.scale)
      low = s;
  }
  return low;
}

}  // namespace

TEST(SplashManager, ShowsTheDevicesVersionAndTheMakersNoticeWithTheYear) {
  SplashWorld splash(2031);
  splash.Load();
  EXPECT_EQ(splash.world.TextOf("Splash/VersionText"), "V.3.4.5");
  EXPECT_EQ(splash.world.TextOf("Splash/CopyrightText"), std::string(kMakerNotice) + "2031");
  // The year is joined straight onto the notice, so the notice has to bring its own space at the
  // end.
  EXPECT_EQ(kMakerNotice.back(), ' ');
}

TEST(SplashManager, TheYearIsTheCalendarsAtTheMomentTheSplashStarts) {
  SplashWorld splash(2026);
  // The world was made with 2026 and moves to 2040 before the load. A text ending in 2026 would
  // mean the year was taken too early.
  splash.world.calendar().SetYear(2040);
  splash.Load();
  EXPECT_EQ(splash.world.TextOf("Splash/CopyrightText"), std::string(kMakerNotice) + "2040");
}

TEST(SplashManager, WithoutAVersionFromTheDeviceTheBuildsVersionShowsAndIsLogged) {
  SplashWorld splash;
  // The constructor has set 3.4.5, so it is cleared here, before Load(), for the splash to find an
  // empty version.
  splash.world.fakes().deviceInfo->appVersion.clear();
  splash.Load();
  EXPECT_EQ(splash.world.TextOf("Splash/VersionText"), std::string("V.") + SPADES_VERSION);
  EXPECT_TRUE(Log::Contains("no application version"));
}

TEST(SplashManager, TheSplashShowsItsPictures) {
  SplashWorld splash;
  splash.Load();
  EXPECT_EQ(splash.world.SpriteOf("Splash/Bg"), "Images/Splash/Bg");
  EXPECT_EQ(splash.world.SpriteOf("Splash/Logo"), "Images/Splash/Logo");
  EXPECT_EQ(splash.world.SpriteOf("Splash/LogoCircle"), "Images/Splash/LogoCircle");
  // The logo is drawn over its circle.
  EXPECT_GT(splash.world.Find("Splash/Logo")->SiblingIndex(),
            splash.world.Find("Splash/LogoCircle")->SiblingIndex());
}

TEST(SplashManager, TheLogoAndTheCirclePopInOnTime) {
  SplashWorld splash;
  splash.Load();
  // Both start from nothing straight after the load, so neither shows at full size before its pop.
  EXPECT_FLOAT_EQ(splash.Scale("Splash/Logo"), 0);
  EXPECT_FLOAT_EQ(splash.Scale("Splash/LogoCircle"), 0);

  std::vector<Sample> logo;
  std::vector<Sample> circle;
  // One sample a frame for a second, which runs past the logo's last step at 0.75 s and leaves a
  // settled tail to check.
  while (splash.Elapsed() < 1.0) {
    splash.world.RunFrames(1);
    logo.push_back({splash.Elapsed(), splash.Scale("Splash/Logo")});
    circle.push_back({splash.Elapsed(), splash.Scale("Splash/LogoCircle")});
  }
  for (const Sample& s : logo) {
    // Half a frame is taken off so that rounding cannot count the frame at 0.3 s as waiting:
    // samples before about 0.292 s must be zero.
    if (s.t < 0.3 - kFrame / 2) {
      EXPECT_FLOAT_EQ(s.scale, 0) << "the logo waits 0.3 s, t = " << s.t;
    }
  }
  for (const Sample& s : circle) {
    if (s.t < 0.1 - kFrame / 2) {
      EXPECT_FLOAT_EQ(s.scale, 0) << "the circle waits 0.1 s, t = " << s.t;
    }
  }

  // Logo: to 1.4 at 0.5 s, down to 0.9 at 0.65 s, settled at 1 from 0.75 s.
  const Sample logoPeak = Peak(logo);
  EXPECT_NEAR(logoPeak.scale, 1.4f, 0.01f);
  EXPECT_NEAR(logoPeak.t, 0.5, 1.5 * kFrame);
  // The search starts at the peak, because the zeros of the waiting time would otherwise be the
  // lowest values.
  const Sample logoLow = TroughAfter(logo, logoPeak.t);
  EXPECT_NEAR(logoLow.scale, 0.9f, 0.01f);
  EXPECT_NEAR(logoLow.t, 0.65, 1.5 * kFrame);
  // Circle: to 1.1 at 0.3 s, settled at 1 from 0.45 s.
  const Sample circlePeak = Peak(circle);
  EXPECT_NEAR(circlePeak.scale, 1.1f, 0.01f);
  EXPECT_NEAR(circlePeak.t, 0.3, 1.5 * kFrame);
  for (const Sample& s : logo) {
    // The settled part is checked from 0.775 s, which leaves the last step the same slack of 1.5
    // frames as the peaks have.
    if (s.t > 0.75 + 1.5 * kFrame) {
      EXPECT_FLOAT_EQ(s.scale, 1) << "t = " << s.t;
    }
  }
  for (const Sample& s : circle) {
    if (s.t > 0.45 + 1.5 * kFrame) {
      EXPECT_FLOAT_EQ(s.scale, 1) << "t = " << s.t;
    }
  }
}

TEST(SplashManager, AfterTwoSecondsTheTableSceneIsLoaded) {
  SplashWorld splash;
  splash.Load();
  ASSERT_EQ(splash.world.engine().ActiveSceneName(), kSplashSceneName);
  // The loop ends about one frame short of 2 s, where the splash must still be up; the two frames
  // that follow carry the clock past 2 s.
  while (splash.Elapsed() < 2.0 - kFrame)
    splash.world.RunFrames(1);
  EXPECT_EQ(splash.world.engine().ActiveSceneName(), kSplashSceneName);
  splash.world.RunFrames(2);
  EXPECT_EQ(splash.world.engine().ActiveSceneName(), kGameSceneName);
  EXPECT_NE(splash.world.Find("Table"), nullptr);
  EXPECT_EQ(std::string(SplashManager::kLandingScene), kGameSceneName);
}

TEST(SplashManager, TheTableOpensWhateverHasBeenStored) {
  // A row with text is stored as a string and one without as a number. Each row gets a world of
  // its own, so no stored value reaches the next one.
  const struct {
    const char* key;
    const char* text;
    int number;
  } stored[] = {
      {"Game Count", nullptr, 0}, {"Game Count", nullptr, 12}, {"Last Game", "started", 0}};
  for (const auto& s : stored) {
    SplashWorld splash;
    if (s.text != nullptr)
      splash.world.store().SetString(s.key, s.text);
    else
      splash.world.store().SetInt(s.key, s.number);
    splash.Load();
    splash.world.RunFor(2.1);
    EXPECT_EQ(splash.world.engine().ActiveSceneName(), kGameSceneName) << s.key;
  }
}

TEST(SplashManager, TheLandingStopsEveryRunningAnimation) {
  SplashWorld splash;
  splash.Load();
  // An endless animation outside the splash scene's own scope, on an object that outlives
  // the scene, so only the landing itself can stop it.
  Engine& engine = splash.world.engine();
  GameObject* survivor = GameObject::Create("Spinner", engine.SceneRoot());
  engine.KeepAcrossScenes(survivor);
  TweenRef spin = Tween::Rotate(survivor, 360, 1)
                      .SetLoops(-1, LoopType::Incremental)
                      .SetScope(engine.NewScope());
  // At 1 s the spin must still be running, or its end would prove nothing about the landing.
  // Another 1.1 s brings the clock to 2.1 s, past the change of scene.
  splash.world.RunFor(1.0);
  ASSERT_TRUE(spin.IsActive());
  splash.world.RunFor(1.1);
  ASSERT_EQ(engine.ActiveSceneName(), kGameSceneName);
  EXPECT_FALSE(spin.IsActive());
}

TEST(SplashManager, ASplashWithoutItsPicturesOrTextsStillLands) {
  SplashWorld splash;
  // The manager stands alone here, with no text, logo or circle to find. It has to log that and
  // still keep its 2 s appointment with the table.
  splash.world.engine().RegisterScene("BareSplash", [](Scene& scene) {
    GameObject::Create("Managers", scene.Root())->AddComponent<SplashManager>();
  });
  splash.world.Load("BareSplash");
  EXPECT_TRUE(Log::Contains("no version text"));
  EXPECT_TRUE(Log::Contains("no logo"));
  splash.world.RunFor(2.1);
  EXPECT_EQ(splash.world.engine().ActiveSceneName(), kGameSceneName);
}
