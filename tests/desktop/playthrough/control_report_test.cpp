#if SPADES_HAVE_DESKTOP

#include "desktop/app/control_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/app/command_line.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "tests/match/quick_player.h"
#include "tests/support/bare_engine.h"
#include "tests/support/model_match.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using desktop::ParseCommandLine;

// ---- the options for scripts ----

TEST(CommandLineForScripts, ReadsSizeControlFileSpeedAndFrames) {
  // Mixes both accepted spellings, a separate value and the "=" form, so that each stays
  // supported.
  const auto parsed = ParseCommandLine({"--size", "600x800", "--control-file=/tmp/c.jsonl",
                                        "--speed", "4", "--frames", "30", "--seed", "9"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.windowWidth, 600);
  EXPECT_EQ(parsed.options.windowHeight, 800);
  EXPECT_EQ(parsed.options.controlFilePath, "/tmp/c.jsonl");
  EXPECT_EQ(parsed.options.speed, 4);
  EXPECT_EQ(parsed.options.frames, 30);
  // The seed is optional; with 0 as the fallback, a seed that was not parsed fails against 9.
  EXPECT_EQ(parsed.options.seed.value_or(0), 9u);
  EXPECT_FALSE(parsed.options.Headless());
}

TEST(CommandLineForScripts, DefaultsLeaveTheWindowAlone) {
  const auto parsed = ParseCommandLine(std::vector<std::string>{});
  ASSERT_TRUE(parsed.ok());
  // A width of 0 means that no size was given, unlike speed, whose default is the working value 1.
  EXPECT_EQ(parsed.options.windowWidth, 0);
  EXPECT_EQ(parsed.options.speed, 1);
  EXPECT_EQ(parsed.options.frames, 0);
  EXPECT_FALSE(parsed.options.WindowOptionsGiven());
}

TEST(CommandLineForScripts, SizeAlsoSetsAScreenshotsPixels) {
  const auto parsed = ParseCommandLine({"--screenshot", "a.png", "--size", "1280x720"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.windowWidth, 1280);
  EXPECT_EQ(parsed.options.windowHeight, 720);
  EXPECT_TRUE(parsed.options.Headless());
}

TEST(CommandLineForScripts, RejectsBadValuesAndHeadlessCombinations) {
  // Most size cases break one thing at a time: a missing value, height or width, a capital X, a
  // side that is too small or too large, a minus sign. The last three rows are about combinations:
  // a contact sheet refuses a size, though a screenshot accepts one, and a screenshot refuses a
  // speed.
  const std::vector<std::vector<std::string>> bad = {
      {"--size"},
      {"--size", "600"},
      {"--size", "600x"},
      {"--size", "x800"},
      {"--size", "600X800"},
      {"--size", "179x800"},
      {"--size", "600x319"},
      {"--size", "16385x800"},
      {"--size", "-600x800"},
      {"--control-file", ""},
      {"--speed", "0"},
      {"--speed", "9"},
      {"--speed", "2.5"},
      {"--frames", "0"},
      {"--frames", "many"},
      {"--contact-sheet", "c.png", "--size", "600x800"},
      {"--contact-sheet", "c.png", "--control-file", "x"},
      {"--screenshot", "a.png", "--speed", "2"},
  };
  for (const auto& args : bad) {
    // Joined only for the failure message, so that a failing row in the loop can be identified.
    std::string joined;
    for (const auto& a : args)
      joined += a + " ";
    const auto parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.ok()) << joined;
    EXPECT_FALSE(parsed.error.empty()) << joined;
  }
}

TEST(CommandLineForScripts, HelpNamesEveryScriptOption) {
  const std::string help = desktop::HelpText();
  // The match is literal, placeholders included, so rewording "WxH" or "PATH" in the help text
  // fails here.
  for (const char* option : {"--size WxH", "--control-file PATH", "--speed N", "--frames N"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

// ---- what can be tapped ----

struct Table : BareEngine {
  GameObject* Box(const char* name, Vec3 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent ? parent : engine.SceneRoot());
    object->SetLocalPosition(at);
    object->SetSize(size);
    return object;
  }
  GameObject* ButtonAt(const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject* object = Box(name, at, {200, 100}, parent);
    object->AddComponent<Button>();
    return object;
  }
  GameObject* CardAt(const char* name, Vec3 at, bool touchable) {
    GameObject* object = Box(name, at, {170, 238});
    object->AddComponent<Card>()->touchable = touchable;
    return object;
  }
  // The match in play with `seat` to act, as the table shows it.
  void TurnAt(int seat) {
    if (driver == nullptr) {
      driver = AddToScene<DeckManager>("Driver");
      AddToScene<TurnManager>("Turns");
    }
    model_match::Begin(*driver, "team", "clock", seat);
  }
  DeckManager* driver = nullptr;
  const desktop::TapTarget* Target(const std::vector<desktop::TapTarget>& all,
                                   const std::string& path) {
    for (const auto& t : all) {
      if (t.path == path)
        return &t;
    }
    return nullptr;
  }
};

TEST(TapTargets, ListsUsableButtonsAndLeavesOutDimmedCoveredAndHiddenOnes) {
  Table table;
  GameObject* popup = table.Box("Popup", {0, 0, 0}, {600, 600});
  table.ButtonAt("Ok", {0, 0, 0}, popup);
  // The buttons in the popup are 100 high and 200 apart, so they don't cover each other: this one
  // is left out for not being interactable, the next for being inactive.
  table.ButtonAt("Off", {0, 200, 0}, popup)->GetComponent<Button>()->interactable = false;
  table.ButtonAt("Hidden", {0, -200, 0}, popup)->SetActive(false);
  // Behind a dimming layer drawn later: a tap there lands on the layer.
  GameObject* behind = table.ButtonAt("Behind", {0, 800, 0});
  // Spans y 650 to 950 and the full 1080 width, which encloses the button's 750 to 850, so no part
  // of it remains to tap.
  GameObject* dim = table.Box("Dim", {0, 800, 0}, {1080, 300});
  dim->AddComponent<Image>()->tapTarget = true;
  (void)behind;

  const auto targets = desktop::FindTapTargets(table.engine);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].path, "Popup/Ok");
  EXPECT_EQ(targets[0].kind, "button");
  EXPECT_NEAR(targets[0].design.x, 0, 1);
  EXPECT_NEAR(targets[0].design.y, 0, 1);
}

TEST(TapTargets, AFannedCardIsTappedInTheMiddleOfWhatShowsOfIt) {
  Table table;
  table.TurnAt(0);
  // The next card covers the right half of the first, exactly up to its centre.
  GameObject* under = table.CardAt("S10", {-85, -700, 0}, true);
  GameObject* over = table.CardAt("S11", {0, -700, 0}, true);
  const auto targets = desktop::FindTapTargets(table.engine);
  const desktop::TapTarget* first = table.Target(targets, "S10");
  const desktop::TapTarget* second = table.Target(targets, "S11");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->kind, "card");
  EXPECT_EQ(table.engine.HitTest(first->design), under);
  EXPECT_EQ(table.engine.HitTest(second->design), over);
  // Well away from the edge the next card starts at, so a rounded click still lands.
  EXPECT_LT(first->design.x, -85 - 20);
  EXPECT_GT(first->design.x, -85 - 85);
}

TEST(TapTargets, CardsCountOnlyWhenMarkedAndOnTheUsersTurn) {
  Table table;
  table.CardAt("C02", {-300, 0, 0}, true);
  table.CardAt("C03", {300, 0, 0}, false);
  table.TurnAt(0);
  auto targets = desktop::FindTapTargets(table.engine);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].path, "C02");
  table.TurnAt(2);
  EXPECT_TRUE(desktop::FindTapTargets(table.engine).empty());
}

// On the real table the report lists Undo once there is a card to take back, and Claim
// only while the table offers it.
TEST(TapTargets, TheTablesUndoAndClaimWhenTheyTakeTaps) {
  QuickTable table;
  table.Load(3);
  const auto listed = [&](const std::string& path) {
    for (const desktop::TapTarget& target : desktop::FindTapTargets(table.world.engine())) {
      if (target.path == path)
        return true;
    }
    return false;
  };
  ASSERT_TRUE(table.PlayUntil([&] { return table.PlayableCard() != nullptr; }, 300));
  EXPECT_FALSE(listed("Table/UndoButton"));
  EXPECT_EQ(listed("Table/ClaimButton"), table.world.IsActive("Table/ClaimButton"));
  GameObject* card = table.PlayableCard();
  table.world.TapAt(*table.world.engine().ReachablePoint(*card));
  table.world.RunFrames(2);
  EXPECT_TRUE(listed("Table/UndoButton"));
  EXPECT_FALSE(listed("Table/ClaimButton"));
}

// ---- window points ----

TEST(ControlReport, DesignPointsBecomeWindowPointsThroughTheLetterbox) {
  // 600 x 800 points: the table is 450 wide, with 75-point bars left and right.
  const desktop::PointerMapping plain = desktop::MakePointerMapping(600, 800, 600, 800);
  // Design space has its origin in the centre with y up, while window points start at the top left
  // with y down.
  const Vec2 centre = desktop::DesignToWindow(plain, {0, 0});
  EXPECT_NEAR(centre.x, 300, 0.01);
  EXPECT_NEAR(centre.y, 400, 0.01);
  const Vec2 topLeft = desktop::DesignToWindow(plain, {-540, 960});
  EXPECT_NEAR(topLeft.x, 75, 0.01);
  EXPECT_NEAR(topLeft.y, 0, 0.01);
  // A high-DPI screen: twice the pixels, the same window points.
  const desktop::PointerMapping dense = desktop::MakePointerMapping(600, 800, 1200, 1600);
  // The scale is 1600 / 1920 pixels per unit, then halved to points: 300 + 225 = 525 across and
  // 400 + 400 = 800 down.
  const Vec2 corner = desktop::DesignToWindow(dense, {540, -960});
  EXPECT_NEAR(corner.x, 525, 0.01);
  EXPECT_NEAR(corner.y, 800, 0.01);
  // And back: the input's mapping finds the same design point.
  const auto back = dense.WindowToDesign(desktop::DesignToWindow(dense, {120, -333}));
  // The reverse mapping returns an optional, so it is checked before being dereferenced.
  ASSERT_TRUE(back.has_value());
  EXPECT_NEAR(back->x, 120, 0.01);
  EXPECT_NEAR(back->y, -333, 0.01);
}

// ---- the file ----

std::vector<std::string> Lines(const fs::path& path) {
  // A file that cannot be opened gives an empty list, which the caller's line count check then
  // catches.
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

// Frames on the test world's clock until `micros` of game time have passed, the report
// shown each one, with `each` run before every frame.
template <class Each>
void Play(Table& table, desktop::ControlReport& report, Micros micros, Each each) {
  const desktop::PointerMapping mapping = desktop::MakePointerMapping(600, 800, 600, 800);
  const Micros end = table.engine.Now() + micros;
  while (table.engine.Now() < end) {
    each();
    table.Frames(1);
    report.AfterFrame(table.engine, mapping);
  }
}
void Play(Table& table, desktop::ControlReport& report, Micros micros) {
  Play(table, report, micros, [] {});
}

TEST(ControlReport, WritesTheFirstFrameThenEachSettledChange) {
  const ScratchFolder dir("spades-control");
  const fs::path file = dir / "controls.jsonl";
  Table table;
  GameObject* ok = table.ButtonAt("Ok", {0, 0, 0});
  constexpr Micros kSettle = desktop::ControlReport::kSettleMicros;
  {
    desktop::ControlReport report(file.string());
    ASSERT_TRUE(report.ok());
    Play(table, report, kSettle);
    EXPECT_EQ(report.reportsWritten(), 0);  // not settled yet
    Play(table, report, kFrameMicros);
    EXPECT_EQ(report.reportsWritten(), 1);
    // Settled: nothing more is worked out, and the loop may sleep as long as it likes.
    const int looks = report.looks();
    EXPECT_EQ(report.NextLookDue(), -1);
    Play(table, report, SecondsToMicros(2));
    EXPECT_EQ(report.reportsWritten(), 1);
    EXPECT_EQ(report.looks(), looks);
    // Moving: no report until it has stood still again, and a look asked for by then.
    int step = 0;
    Play(table, report, SecondsToMicros(0.4), [&] {
      ok->SetLocalPosition({static_cast<float>(++step * 10), 0, 0});
    });
    EXPECT_EQ(report.reportsWritten(), 1);
    EXPECT_EQ(report.NextLookDue(), table.engine.Now() + kSettle);
    Play(table, report, kSettle);
    EXPECT_EQ(report.reportsWritten(), 2);
  }
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("{\"event\":\"firstFrame\",\"frame\":1,\"monotonicUs\":", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[1].find("\"seq\":1,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\"window\":[600,800]"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("{\"path\":\"Ok\",\"kind\":\"button\",\"x\":300,\"y\":400}"),
            std::string::npos)
      << lines[1];
  // 240 design units right is 240 * 800 / 1920 points.
  EXPECT_NE(lines[2].find("\"x\":400,\"y\":400}"), std::string::npos) << lines[2];
}

TEST(ControlReport, ATableThatNeverStopsMovingIsReportedOnceItsControlsHold) {
  const ScratchFolder dir("spades-control-moving");
  const fs::path file = dir / "controls.jsonl";
  Table table;
  table.ButtonAt("Ok", {0, 0, 0});
  // Sparks that never stop: the screen changes every frame, the controls do not.
  GameObject* sparks = table.Box("Sparks", {0, 600, 0}, {50, 50});
  Image* spark = sparks->AddComponent<Image>();
  desktop::ControlReport report(file.string());
  int frame = 0;
  Play(table, report, SecondsToMicros(1), [&] {
    spark->color = Color{1, 1, 1, (++frame % 2) ? 0.5f : 1.0f};
  });
  EXPECT_EQ(report.reportsWritten(), 1);
  // Worked out a few times a second, not every frame.
  EXPECT_LE(report.looks(), 1 + SecondsToMicros(1) / desktop::ControlReport::kMovingLookMicros);
  // A turn coming to the user changes what may be tapped, though nothing is drawn anew.
  table.CardAt("S10", {0, -700, 0}, true);
  model_match::ShowTurn(1);
  Play(table, report, SecondsToMicros(0.5));
  const int before = report.reportsWritten();
  model_match::ShowTurn(0);
  Play(table, report, SecondsToMicros(0.5));
  EXPECT_EQ(report.reportsWritten(), before + 1);
}

TEST(ControlReport, AFileThatCannotBeWrittenIsAClearError) {
  desktop::ControlReport report("/nonexistent-folder/for/controls.jsonl");
  EXPECT_FALSE(report.ok());
  EXPECT_NE(report.error().find("/nonexistent-folder/for/controls.jsonl"), std::string::npos);
  Table table;
  // Must be callable on a report that failed to open, without counting anything as written.
  report.AfterFrame(table.engine, desktop::MakePointerMapping(600, 800, 600, 800));
  EXPECT_EQ(report.reportsWritten(), 0);
}

TEST(ControlReport, JsonStringsAreEscaped) {
  EXPECT_EQ(desktop::JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
