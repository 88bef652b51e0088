// The settings' rows of play (pace, auto-plays), the "How to play" page and the "About"
// page, on the table and in the Lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/scoring.h"
#include "presentation/credits.h"
#include "presentation/how_to_play.h"
#include "scenes/lobby_scene.h"
#include "scenes/table_settings.h"
#include "storage/player_prefs_manager.h"
#include "tests/match/settings_fixture.h"

#if SPADES_HAVE_DESKTOP
#include "desktop/app/close_control.h"
#endif

namespace {

constexpr const char* kPage = "SettingsPopup/howToPlayPopup";
constexpr const char* kRules = "SettingsPopup/howToPlayPopup/Viewport/Rules";

// Every text of a page (the rules page unless told), joined by blanks.
std::string PageText(TestWorld& world, const char* path = kRules) {
  GameObject* rules = world.Find(path);
  if (rules == nullptr)
    return {};
  std::vector<Text*> texts;
  rules->CollectComponents(texts, /*includeInactive=*/true);
  std::string all;
  for (const Text* text : texts)
    all += text->text + " ";
  return all;
}

TEST(SettingsPlayRows, GameSpeedRowCyclesTheStoredPaceAndTheTablesPace) {
  SettingsTable table;
  // Stored before the load so that the table starts with it. Because it reads as Normal, the first
  // tap must lead to Fast.
  table.world.store().SetString("Game Speed", "warp");  // not a speed: reads as Normal
  table.Load(3);
  table.Open();
  EXPECT_EQ(table.RowText(kGameSpeedRow), "Normal");
  struct Step {
    const char* shown;
    const char* stored;
    double pace;
  };
  // Three taps go once round the cycle, and the last one wraps back to Normal. The pace scales the
  // length of timed steps, so 0.5 halves them. All three values are exact in binary, which is why
  // comparing doubles with == holds here.
  const Step steps[] = {
      {"Fast", "fast", 0.5}, {"Instant", "instant", 0.25}, {"Normal", "normal", 1}};
  for (const Step& step : steps) {
    table.TapRow(kGameSpeedRow);
    EXPECT_EQ(table.RowText(kGameSpeedRow), step.shown);
    EXPECT_EQ(table.world.store().GetString("Game Speed", ""), step.stored);
    EXPECT_EQ(table.world.engine().Pace(), step.pace) << step.shown;
  }
}

// Reset puts the table's own rows back with the others, the pace in force included, and
// every row shows the reset store.
TEST(SettingsPlayRows, ResetPutsTheTablesOwnRowsBackToo) {
  SettingsTable table;
  MemoryStore& store = table.world.store();
  table.Load(3);
  table.Open();
  table.TapRow(kGameSpeedRow);  // Fast
  table.TapRow(kFourColourRow);
  table.TapRow(kAutoLastCardRow);
  table.TapRow(kAutoOnlyCardRow);
  table.TapRow(kExpertUndoRow);
  ASSERT_EQ(table.RowText(kExpertUndoRow), "On");
  ASSERT_EQ(store.GetInt("Expert Undo", -1), 1);
  ASSERT_EQ(store.GetString("Game Speed", ""), "fast");
  ASSERT_EQ(table.world.engine().Pace(), 0.5);
  // Hints are kept per difficulty; the row shows the one in play, Reset puts back all three.
  store.SetInt("Hints Relaxed", 0);
  store.SetInt("Hints Competitive", 1);
  store.SetInt("Hints Expert", 1);
  ASSERT_TRUE(table.world.Tap(std::string(SettingsTable::kPopup) + "/cancel"));
  EXPECT_EQ(store.GetInt("Hints Relaxed", -1), 1);
  EXPECT_EQ(store.GetInt("Hints Competitive", -1), 0);
  EXPECT_EQ(store.GetInt("Hints Expert", -1), 0);
  EXPECT_EQ(store.GetString("Game Speed", ""), "normal");
  EXPECT_EQ(store.GetInt("Four Colour Deck", -1), 0);
  EXPECT_EQ(store.GetInt("Auto Last Card", -1), 0);
  EXPECT_EQ(store.GetInt("Auto Only Card", -1), 0);
  EXPECT_EQ(store.GetInt("Expert Undo", -1), 0);
  EXPECT_EQ(table.world.engine().Pace(), 1.0);
  EXPECT_EQ(table.RowText(kGameSpeedRow), "Normal");
  for (const char* row : {kFourColourRow, kAutoLastCardRow, kAutoOnlyCardRow, kExpertUndoRow})
    EXPECT_EQ(table.RowText(row), "Off") << row;
}

// The dealt cards keep their faces: a style or deck change in a match says it waits for
// the next deal.
TEST(SettingsPlayRows, ACardChangeInAMatchSaysItComesWithTheNextDeal) {
  SettingsTable table;
  table.Load(3);
  table.world.RunFor(3);
  ASSERT_FALSE(DeckManager::playerACards().empty()) << "no cards dealt";
  const std::string notice = std::string(SettingsTable::kPopup) + "/settingsNotice";
  for (const char* row : {"cardStyle", kFourColourRow}) {
    SCOPED_TRACE(row);
    // The user's bid popup may cover the top bar; the control's handler is the same.
    table.settings().SettingsToggle();
    table.world.RunFor(1.1);
    ASSERT_TRUE(table.settings().IsOpen());
    ASSERT_FALSE(table.world.IsActive(notice));
    table.TapRow(row);
    EXPECT_TRUE(table.world.IsActive(notice));
    EXPECT_EQ(table.world.TextOf(notice), SettingsPopup::kNextDealNotice);
    table.settings().SettingsToggle();
    table.world.RunFor(1.1);
  }
}

TEST(SettingsPlayRows, AFasterPaceTimesTheStepsStartedAfterTheTap) {
  // The popup's close (two 0.2 s steps and a 0.4 s wait) is the first timed step after the
  // tap: at Normal it is still under way after 0.45 s, at Fast it is over.
  for (const bool fast : {false, true}) {
    SettingsTable table;
    table.Load(3);
    table.Open();
    if (fast)
      table.TapRow(kGameSpeedRow);
    ASSERT_TRUE(table.world.Tap(std::string(SettingsTable::kPopup) + "/CloseButton"));
    // The close takes 0.2 + 0.2 + 0.4 = 0.8 s at Normal and 0.4 s at pace 0.5, so 0.45 s lies
    // between the two ends.
    table.world.RunFor(0.45);
    EXPECT_EQ(table.world.IsActive(SettingsTable::kPopup), !fast) << (fast ? "Fast" : "Normal");
  }
}

TEST(SettingsPlayRows, AutoPlayRowsAreOffUntilTappedAndWriteTheirKeys) {
  struct Case {
    const char* row;
    const char* key;
    // The getter is checked beside the raw key, so the row, the store and the code that reads the
    // preference must agree.
    std::int32_t (*read)();
  };
  const Case cases[] = {
      {kAutoLastCardRow, "Auto Last Card", &PlayerPrefsManager::GetAutoLastCard},
      {kAutoOnlyCardRow, "Auto Only Card", &PlayerPrefsManager::GetAutoOnlyCard},
  };
  for (const Case& c : cases) {
    SettingsTable table;
    table.world.store().SetInt(c.key, 7);  // hostile: reads as off
    table.Load(3);
    table.Open();
    EXPECT_EQ(table.RowText(c.row), "Off") << c.row;
    EXPECT_EQ(table.RowIcon(c.row), "Images/BigSetting/Icons/TurnedOff") << c.row;
    // The stored 7 counts as off, so the first tap has to write 1 and the second 0. Off is stored
    // as a value and the key is not removed.
    table.TapRow(c.row);
    EXPECT_EQ(table.RowText(c.row), "On") << c.row;
    EXPECT_EQ(table.RowIcon(c.row), "Images/BigSetting/Icons/TurnedOn") << c.row;
    EXPECT_EQ(table.world.store().GetInt(c.key, -1), 1) << c.row;
    EXPECT_EQ(c.read(), 1) << c.row;
    table.TapRow(c.row);
    EXPECT_EQ(table.RowText(c.row), "Off") << c.row;
    EXPECT_EQ(table.world.store().GetInt(c.key, -1), 0) << c.row;
    // The other auto-play is left as it was.
    const char* other = c.key == cases[0].key ? cases[1].key : cases[0].key;
    // The default of -1 tells an absent key from a stored 0. Comparing the key pointers above is
    // enough, because c refers to an element of cases itself.
    EXPECT_EQ(table.world.store().GetInt(other, -1), -1) << c.row;
  }
}

TEST(SettingsPlayRows, RowsIgnoreTapsWhileThePopupCloses) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  GameObject* row = table.world.Find(SettingsTable::Row(kAutoLastCardRow));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(table.world.Tap(std::string(SettingsTable::kPopup) + "/CloseButton"));
  // Click() goes to the button directly, and no time runs after the tap on the close control, so
  // the popup is still on its way out when both rows are clicked.
  row->GetComponent<Button>()->Click();
  row = table.world.Find(SettingsTable::Row(kGameSpeedRow));
  row->GetComponent<Button>()->Click();
  // Neither default is a value a row would write, so getting them back shows that the keys were
  // never stored.
  EXPECT_EQ(table.world.store().GetInt("Auto Last Card", -1), -1);
  EXPECT_EQ(table.world.store().GetString("Game Speed", "absent"), "absent");
}

TEST(HowToPlayPage, OpensFromTheSettingsOverThemAndNamesTheScoringNumbers) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  EXPECT_FALSE(table.world.IsActive(kPage));
  table.TapRow(kHowToPlayRow);
  table.world.RunFor(1);
  ASSERT_TRUE(table.world.IsActive(kPage));
  EXPECT_TRUE(table.world.IsActive(SettingsTable::kPopup));  // still open beneath
  EXPECT_EQ(table.world.TextOf(std::string(kPage) + "/Ribbon/Title"), "How to play");

  const std::string text = PageText(table.world);
  // The blank put before each number keeps a short one from matching the tail of a longer one: 50
  // would otherwise be found inside 250. The last value is one below the mercy floor, and that is
  // the figure the page has to print.
  for (int value : {GeneralGameSettings::endScoreTeam[0], GeneralGameSettings::endScoreTeam[1],
                    GeneralGameSettings::endScoreSolo[0], GeneralGameSettings::endScoreSolo[1],
                    GeneralGameSettings::nilScore[0], GeneralGameSettings::nilScore[1],
                    scoring::kPointsPerBidTrick, scoring::kMercyFloor - 1}) {
    EXPECT_NE(text.find(" " + std::to_string(value)), std::string::npos) << value;
  }
  for (const HowToPlaySection& section : HowToPlaySections())
    EXPECT_NE(text.find(section.heading), std::string::npos) << section.heading;

  // A tap on the page's own close control closes it and leaves the settings open.
  ASSERT_TRUE(table.world.Tap(std::string(kPage) + "/CloseButton"));
  table.world.RunFor(1);
  EXPECT_FALSE(table.world.IsActive(kPage));
  // The dimming layer is an object of its own beside the page, so it is checked separately:
  // closing must take down both.
  EXPECT_FALSE(table.world.IsActive("SettingsPopup/howToPlayBlack"));
  EXPECT_TRUE(table.world.IsActive(SettingsTable::kPopup));
}

TEST(HowToPlayPage, ScrollsAndOpensAtTheTopOfTheRules) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  table.TapRow(kHowToPlayRow);
  table.world.RunFor(1);
  GameObject* rules = table.world.Find(kRules);
  ASSERT_NE(rules, nullptr);
  ScrollView* view = rules->parent()->GetComponent<ScrollView>();
  ASSERT_NE(view, nullptr);
  // Without slack ScrollToEnd() could not move the rules, and the checks below would say nothing
  // about opening at the top.
  ASSERT_GT(view->VerticalSlack(), 0) << "the rules are taller than the page";
  const float top = rules->localPosition().y;
  view->ScrollToEnd();
  EXPECT_NE(rules->localPosition().y, top);
  ASSERT_TRUE(table.world.Tap(std::string(kPage) + "/CloseButton"));
  table.world.RunFor(1);
  table.TapRow(kHowToPlayRow);
  table.world.RunFor(1);
  // The pointer from the first opening is used again, so this relies on closing the page hiding
  // its objects and not destroying them. Reopening must restore the exact position.
  EXPECT_EQ(rules->localPosition().y, top);
}

TEST(HowToPlayPage, OpensFromTheLobbyWhoseQuitStaysLast) {
  GameTable table;
  table.world.fakes().deviceInfo->platform = "Desktop";
  table.world.store().SetInt("App Session", 4);
  table.world.Load(kLobbySceneName);
  table.world.RunFor(0.5);
  GameObject* column = table.world.Find("Lobby/Buttons");
  ASSERT_NE(column, nullptr);
  const std::vector<GameObject*> buttons = column->Children();
  ASSERT_GE(buttons.size(), 2u);
  EXPECT_EQ(buttons.back()->name(), "QuitButton");
  EXPECT_EQ(buttons[buttons.size() - 2]->name(), "HowToPlayButton");
  EXPECT_EQ(table.world.TextOf("Lobby/Buttons/HowToPlayButton/Label"), "How to play");

  ASSERT_TRUE(table.world.Tap("Lobby/Buttons/HowToPlayButton"));
  table.world.RunFor(1);
  ASSERT_TRUE(table.world.IsActive(kPage));
  EXPECT_NE(PageText(table.world).find(std::to_string(GeneralGameSettings::endScoreTeam[0])),
            std::string::npos);
  ASSERT_TRUE(table.world.Tap(std::string(kPage) + "/CloseButton"));
  table.world.RunFor(1);
  EXPECT_FALSE(table.world.IsActive(kPage));

  // The Lobby's settings carry the same rows, writing the same keys.
  ASSERT_TRUE(table.world.Tap("Lobby/Buttons/SettingsButton"));
  table.world.RunFor(1.1);
  GameObject* row = table.world.Find(SettingsTable::Row(kAutoOnlyCardRow));
  ASSERT_NE(row, nullptr);
  GameObject* viewport = table.world.Find("SettingsPopup/settingPopup/Viewport");
  // The row into the list's view (the house rules rows stand between it and the end).
  viewport->GetComponent<ScrollView>()->ScrollBy({0, viewport->position().y - row->position().y});
  ASSERT_TRUE(table.world.Tap(SettingsTable::Row(kAutoOnlyCardRow)));
  EXPECT_EQ(table.world.store().GetInt("Auto Only Card", -1), 1);
  ASSERT_TRUE(table.world.Tap(SettingsTable::Row(kGameSpeedRow)));
  EXPECT_EQ(table.world.store().GetString("Game Speed", ""), "fast");
}

#if SPADES_HAVE_DESKTOP
// Esc taps the topmost close control a player could tap: over the settings, the page's.
TEST(HowToPlayPage, EscClosesThePageBeforeTheSettings) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  table.TapRow(kHowToPlayRow);
  table.world.RunFor(1);
  ASSERT_TRUE(table.world.IsActive(kPage));
  EXPECT_EQ(desktop::FindCloseControl(table.world.engine()),
            table.world.Find(std::string(kPage) + "/CloseButton"));
  table.world.TapAt(desktop::FindCloseControl(table.world.engine())->position().xy());
  table.world.RunFor(1);
  EXPECT_FALSE(table.world.IsActive(kPage));
  EXPECT_EQ(desktop::FindCloseControl(table.world.engine()),
            table.world.Find(std::string(SettingsTable::kPopup) + "/CloseButton"));
}
#endif

TEST(AboutPage, OpensFromTheSettingsWithTheLicenceAndEveryNotice) {
  constexpr const char* kAbout = "SettingsPopup/aboutPopup";
  SettingsTable table;
  table.Load(3);
  table.Open();
  EXPECT_EQ(table.RowText(kAboutRow), "Licences");
  table.TapRow(kAboutRow);
  table.world.RunFor(1);
  ASSERT_TRUE(table.world.IsActive(kAbout));
  EXPECT_FALSE(table.world.IsActive(kPage));
  EXPECT_TRUE(table.world.IsActive(SettingsTable::kPopup));
  EXPECT_EQ(table.world.TextOf(std::string(kAbout) + "/Ribbon/Title"), "About");

  const std::string text = PageText(table.world, "SettingsPopup/aboutPopup/Viewport/Rules");
  for (const char* expected :
       {"The Spade Table authors", "MIT licence", "Permission is hereby granted", "DejaVu",
        "Bitstream", "SDL2", "SDL2_ttf", "SDL2_mixer", "cairo", "pixman", "FreeType",
        "www.freetype.org", "libpng", "zlib", "Jean-loup Gailly", "SQLite", "blessing"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  GameObject* credits = table.world.Find("SettingsPopup/aboutPopup/Viewport/Rules");
  ASSERT_NE(credits, nullptr);
  EXPECT_GT(credits->parent()->GetComponent<ScrollView>()->VerticalSlack(), 0);

  ASSERT_TRUE(table.world.Tap(std::string(kAbout) + "/CloseButton"));
  table.world.RunFor(1);
  EXPECT_FALSE(table.world.IsActive(kAbout));
  EXPECT_TRUE(table.world.IsActive(SettingsTable::kPopup));
}

TEST(HowToPlayText, WrapsAtBlanksWithinTheWidth) {
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 10, {}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 13, {"one two three"}},
      {"  spaced   out  ", 20, {"spaced out"}},
      {"a verylongword b", 4, {"a", "verylongword", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.text;
  // On the page capitals count wider: a disclaimer in capitals breaks sooner.
  EXPECT_EQ(WrapPageWords("abcd efgh", 9), (std::vector<std::string>{"abcd efgh"}));
  EXPECT_EQ(WrapPageWords("ABCD EFGH", 9), (std::vector<std::string>{"ABCD", "EFGH"}));
  EXPECT_EQ(WrapPageWords("one two three", 7), WrapWords("one two three", 7));
  for (const auto& sections : {HowToPlaySections(), CreditsSections()}) {
    for (const HowToPlaySection& section : sections) {
      for (const std::string& line : WrapWords(section.text, 38))
        EXPECT_LE(line.size(), 38u) << line;
      for (const std::string& line : WrapPageWords(section.text, 38)) {
        const auto capitals =
            std::count_if(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        EXPECT_LE(static_cast<double>(line.size()) + 0.35 * static_cast<double>(capitals), 38.0)
            << line;
      }
    }
  }
}

}  // namespace

// The coach's "Hints" row: the difficulty chosen now, on at Relaxed until turned off, off
// at the others until turned on; each difficulty keeps its own.
TEST(SettingsPlayRows, HintsRowSwitchesTheHintsOfTheDifficultyChosen) {
  struct Case {
    const char* diff;
    const char* key;
    const char* before;
  };
  for (const Case& c :
       {Case{"relax", "Hints Relaxed", "On"}, Case{"competative", "Hints Competitive", "Off"},
        Case{"expert", "Hints Expert", "Off"}}) {
    SettingsTable table;
    table.Load(3);
    GeneralGameSettings::gameDiff() = c.diff;
    table.Open();
    EXPECT_EQ(table.RowText(kHintsRow), c.before) << c.diff;
    table.TapRow(kHintsRow);
    EXPECT_EQ(table.RowText(kHintsRow), std::string(c.before) == "On" ? "Off" : "On") << c.diff;
    EXPECT_EQ(table.world.store().GetInt(c.key, -1), std::string(c.before) == "On" ? 0 : 1)
        << c.diff;
    for (const char* other : {"Hints Relaxed", "Hints Competitive", "Hints Expert"}) {
      if (std::string(other) != c.key) {
        EXPECT_EQ(table.world.store().GetInt(other, -1), -1) << c.diff << " " << other;
      }
    }
  }
}
