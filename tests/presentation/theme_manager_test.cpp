// The table's felt colour: the stored name's colour, green for anything else, and the tint
// coming back at the table start and at every new match.
#include "presentation/theme_manager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "scenes/game_scene.h"
#include "scenes/table_theme.h"
#include "storage/player_prefs_manager.h"
#include "tests/support/test_world.h"

namespace {

// The defaulted comparison is what lets EXPECT_EQ compare two colours as whole values.
struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Opacity is dropped here, so the tests that care about it check `a` separately.
Rgb Rgb255(Color c) {
  return {Color::To255(c.r), Color::To255(c.g), Color::To255(c.b)};
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show the raw bytes of the struct. It has to stay in the same namespace as Rgb.
void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Doubles as the colour of the stored name "Green" and as the fallback for names that are not
// known.
constexpr Rgb kGreen{21, 115, 14};

// A table with only its felt and the theme on it; the felt starts off white and half
// transparent so a tint that misses it, or leaves the opacity, shows.
constexpr const char* kThemeScene = "ThemeTable";

// The game's own scenes are left out, so a test loads just the scenes it registers itself.
TestWorld::Options ThemeOptions() {
  TestWorld::Options options;
  options.registerGameScenes = false;
  return options;
}

// Without the felt the table holds only TopBar, and BuildTableTheme has to lay a felt itself.
// TopBar is there so that the felt has something to lie under.
void RegisterThemeScene(TestWorld& world, bool withFelt) {
  world.engine().RegisterScene(kThemeScene, [withFelt](Scene& scene) {
    GameObject* table = GameObject::Create("Table", scene.Root());
    GameObject::Create("TopBar", table);
    if (withFelt) {
      GameObject* felt = GameObject::Create("gameBg", table);
      felt->AddComponent<Image>()->color = Color::White().WithAlpha(0.5f);
      // The felt is created after TopBar and would be drawn over it if it were not moved to the
      // front of the list.
      felt->SetAsFirstSibling();
    }
    GameObject* managers = GameObject::Create("Managers", scene.Root());
    BuildTableTheme(*table, *managers);
  });
}

}  // namespace

// Names are matched exactly: "green" and "Blue " with its trailing space both count as unknown.
// The first gives the right green all the same, so only the log tells it from "Green".
TEST(ThemeManager, EachStoredNameHasItsColourAndAnythingElseIsGreen) {
  const struct {
    const char* stored;
    Rgb expected;
    bool logged;
  } cases[] = {
      {"Green", kGreen, false},
      {"Blue", {29, 89, 157}, false},
      {"Red", {151, 40, 58}, false},
      {"Black", {50, 54, 68}, false},
      {"", kGreen, true},
      {"green", kGreen, true},
      {"Purple", kGreen, true},
      {"Blue ", kGreen, true},
  };
  for (const auto& c : cases) {
    // Cleared for each name, or the message from one unknown name would still be found when the
    // next is checked.
    Log::Clear();
    const Color colour = GameBgColour(c.stored);
    EXPECT_EQ(Rgb255(colour), c.expected) << '"' << c.stored << '"';
    EXPECT_FLOAT_EQ(colour.a, 1) << '"' << c.stored << '"';
    EXPECT_EQ(Log::Contains("unknown table colour"), c.logged) << '"' << c.stored << '"';
  }
}

TEST(ThemeManager, PickGameBgTintsTheFeltOpaqueWithTheStoredColour) {
  const struct {
    const char* stored;
    Rgb expected;
  } cases[] = {{"Blue", {29, 89, 157}}, {"Black", {50, 54, 68}}, {"Teal", kGreen}};
  for (const auto& c : cases) {
    TestWorld world(ThemeOptions());
    RegisterThemeScene(world, /*withFelt=*/true);
    world.Load(kThemeScene);
    // Stored after the scene has loaded, so the colour seen below comes from the call to
    // PickGameBg() and not from the start of the table.
    PlayerPrefsManager::SetGameBg(c.stored);
    ThemeManager* theme = InstanceOf<ThemeManager>();
    ASSERT_NE(theme, nullptr);
    theme->PickGameBg();
    EXPECT_EQ(Rgb255(world.ColorOf("Table/gameBg")), c.expected) << c.stored;
    EXPECT_FLOAT_EQ(world.ColorOf("Table/gameBg").a, 1) << c.stored;
  }
}

TEST(ThemeManager, PickRoomThemeShowsASettingsChangeOnlyWhenCalled) {
  TestWorld world(ThemeOptions());
  RegisterThemeScene(world, /*withFelt=*/true);
  world.Load(kThemeScene);
  ThemeManager& theme = *InstanceOf<ThemeManager>();
  PlayerPrefsManager::SetGameBg("Red");
  theme.PickGameBg();
  // The extra parentheses keep the macro from splitting the braced colour at its commas.
  ASSERT_EQ(Rgb255(world.ColorOf("Table/gameBg")), (Rgb{151, 40, 58}));

  PlayerPrefsManager::SetGameBg("Blue");
  // Half a second of frames passes with "Blue" stored, and the felt must stay red: storing a name
  // does not tint by itself.
  world.RunFor(0.5);
  EXPECT_EQ(Rgb255(world.ColorOf("Table/gameBg")), (Rgb{151, 40, 58}));
  theme.PickRoomTheme();
  EXPECT_EQ(Rgb255(world.ColorOf("Table/gameBg")), (Rgb{29, 89, 157}));
}

TEST(ThemeManager, BuildTableThemeUsesTheTablesFeltOrLaysOne) {
  {
    TestWorld world(ThemeOptions());
    RegisterThemeScene(world, /*withFelt=*/true);
    world.Load(kThemeScene);
    ThemeManager& theme = *InstanceOf<ThemeManager>();
    EXPECT_EQ(theme.gameBg.get(), world.Find("Table/gameBg")->GetComponent<Image>());
    // TopBar and the felt that was already there: a count of three would mean a second felt had
    // been laid.
    EXPECT_EQ(world.Find("Table")->ChildCount(), 2);
    EXPECT_FALSE(Log::Contains("no felt"));
  }
  {
    TestWorld world(ThemeOptions());
    RegisterThemeScene(world, /*withFelt=*/false);
    world.Load(kThemeScene);
    ThemeManager& theme = *InstanceOf<ThemeManager>();
    GameObject* felt = world.Find("Table/gameBg");
    ASSERT_NE(felt, nullptr);
    EXPECT_EQ(felt->SiblingIndex(), 0);  // under everything else on the table
    EXPECT_EQ(world.SpriteOf("Table/gameBg"), "Images/Table/Felt");
    // The manager must hold the new felt's image, or later tints would not reach what the table
    // shows.
    EXPECT_EQ(theme.gameBg.get(), felt->GetComponent<Image>());
    EXPECT_TRUE(Log::Contains("no felt"));
  }
}

TEST(ThemeManager, WithoutABackgroundPickGameBgLogsAndDoesNothing) {
  TestWorld world(ThemeOptions());
  // A ThemeManager added by hand, without BuildTableTheme, has no felt image to tint.
  world.engine().RegisterScene(kThemeScene, [](Scene& scene) {
    GameObject::Create("Managers", scene.Root())->AddComponent<ThemeManager>();
  });
  world.Load(kThemeScene);
  InstanceOf<ThemeManager>()->PickGameBg();
  EXPECT_TRUE(Log::Contains("no table background"));
}

// Loading another scene has to clear the instance, so that a lookup afterwards gives null and not
// a manager from the scene before.
TEST(ThemeManager, TheInstanceGoesWithItsScene) {
  TestWorld world(ThemeOptions());
  RegisterThemeScene(world, /*withFelt=*/true);
  world.engine().RegisterScene("Empty", [](Scene&) {});
  world.Load(kThemeScene);
  EXPECT_NE(InstanceOf<ThemeManager>(), nullptr);
  world.Load("Empty");
  EXPECT_EQ(InstanceOf<ThemeManager>(), nullptr);
}

// On the real table: the stored colour shows as the scene starts, and a change in the
// settings shows at the next new match.
TEST(ThemeManager, TheTableIsTintedAtItsStartAndAgainAtANewMatch) {
  // The default options keep the game's scenes registered, which this test needs for the real
  // table.
  TestWorld world;
  world.store().SetInt("App Session", 1);  // not the first run, so the stored colour stays
  world.store().SetInt("Game Count", 3);
  world.store().SetString("Game Bg", "Blue");
  world.Load(kGameSceneName);
  ASSERT_NE(InstanceOf<ThemeManager>(), nullptr) << "the table has no ThemeManager";
  EXPECT_EQ(Rgb255(world.ColorOf("Table/gameBg")), (Rgb{29, 89, 157}));

  world.RunFor(1);
  // The new name is stored while the match is on. The felt stays blue for the next second and
  // turns black only after NewGameDealer().
  PlayerPrefsManager::SetGameBg("Black");
  world.RunFor(1);
  EXPECT_EQ(Rgb255(world.ColorOf("Table/gameBg")), (Rgb{29, 89, 157}));
  InstanceOf<DeckManager>()->NewGameDealer();
  world.RunFrames(1);
  EXPECT_EQ(Rgb255(world.ColorOf("Table/gameBg")), (Rgb{50, 54, 68}));
}
