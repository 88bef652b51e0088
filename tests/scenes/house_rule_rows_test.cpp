// The settings' "House rules" rows, the new-game popup's list of them and the rules page.
#include "scenes/house_rule_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/house_rules.h"
#include "match/layout_popup.h"
#include "match/new_game_popup.h"
#include "match/settings_popup.h"
#include "presentation/how_to_play_popup.h"
#include "scenes/table_settings.h"
#include "tests/match/settings_fixture.h"
#include "tests/support/model_match.h"

namespace {

constexpr const char* kNotice = "SettingsPopup/settingPopup/settingsNotice";

// The stored key of each row, in row order.
constexpr const char* kKeys[] = {"House Bags",       "House Blind Nil",   "House Nil Value",
                                 "House Spades Led", "House Minimum Bid", "House Ten For 200"};

std::string PageText(TestWorld& world) {
  GameObject* rules = world.Find("SettingsPopup/howToPlayPopup/Viewport/Rules");
  std::string all;
  if (rules == nullptr)
    return all;
  std::vector<Text*> texts;
  rules->CollectComponents(texts, /*includeInactive=*/true);
  for (const Text* text : texts)
    all += text->text + " ";
  return all;
}

}  // namespace

// Every row stores at its tap and shows what is stored; the section stands before the
// rules page's row; Reset turns every rule off again.
TEST(HouseRuleRows, RowsStoreAtOnceShowTheStoreAndResetTurnsThemOff) {
  SettingsTable table;
  MemoryStore& store = table.world.store();
  store.SetInt("House Nil Value", 75);  // not a value the rule takes: reads as by length
  table.Load(3);
  table.Open();
  GameObject* content = table.world.Find(std::string(SettingsTable::kRows) + kHouseRulesHeading);
  ASSERT_NE(content, nullptr);
  GameObject* howToPlay = table.world.Find(SettingsTable::Row(kHowToPlayRow));
  ASSERT_NE(howToPlay, nullptr);
  EXPECT_GT(content->position().y, howToPlay->position().y) << "the section stands below the page";
  EXPECT_EQ(table.RowText("houseNilValue"), "By length");

  const char* const shown[] = {"10 cost 100", "On", "50", "Any time", "4 a team", "On"};
  const int stored[] = {1, 1, 50, 1, 4, 1};
  for (std::size_t i = 0; i < std::size(kHouseRuleRows); ++i) {
    SCOPED_TRACE(kHouseRuleRows[i]);
    table.TapRow(kHouseRuleRows[i]);
    EXPECT_EQ(store.GetInt(kKeys[i], -1), stored[i]);
    EXPECT_EQ(table.RowText(kHouseRuleRows[i]), shown[i]);
    EXPECT_EQ(table.RowIcon(kHouseRuleRows[i]),
              std::string(SettingsPopup::kIconFolder) + "TurnedOn");
  }
  table.TapRow("houseNilValue");
  EXPECT_EQ(store.GetInt("House Nil Value", -1), 100);

  ASSERT_TRUE(table.world.Tap(std::string(SettingsTable::kPopup) + "/cancel"));
  for (std::size_t i = 0; i < std::size(kHouseRuleRows); ++i) {
    EXPECT_EQ(store.GetInt(kKeys[i], -1), 0) << kKeys[i];
    EXPECT_EQ(table.RowIcon(kHouseRuleRows[i]),
              std::string(SettingsPopup::kIconFolder) + "TurnedOff")
        << kHouseRuleRows[i];
  }
  EXPECT_EQ(table.RowText("houseBags"), "Off");
}

// The match in play keeps its rules: a tap says the change waits, and the next match is
// dealt with it.
TEST(HouseRuleRows, AChangeInAMatchWaitsForTheNextMatch) {
  SettingsTable table;
  table.Load(3);
  table.world.RunFor(3);
  ASSERT_NE(table.driver().model(), nullptr);
  ASSERT_FALSE(table.driver().model()->config().rules.bags);
  table.settings().SettingsToggle();
  table.world.RunFor(1.1);
  ASSERT_FALSE(table.world.IsActive(kNotice));
  table.TapRow("houseBags");
  EXPECT_TRUE(table.world.IsActive(kNotice));
  EXPECT_EQ(table.world.TextOf(kNotice), SettingsPopup::kNextMatchNotice);
  EXPECT_FALSE(table.driver().model()->config().rules.bags) << "the match in play changed rules";
  table.settings().SettingsToggle();
  table.world.RunFor(1.1);

  table.driver().StartRelaxGame();
  table.world.RunFor(2);
  ASSERT_NE(table.driver().model(), nullptr);
  EXPECT_TRUE(table.driver().model()->config().rules.bags);
  ASSERT_FALSE(table.Events("match").empty());
  EXPECT_NE(table.Events("match").back().find("\"rules\":{\"bags\":true}"), std::string::npos)
      << table.Events("match").back();
}

// The new-game popup lists the rules that are on, and says nothing of them when none is.
TEST(HouseRuleRows, NewGamePopupListsTheRulesThatAreOn) {
  SettingsTable table;
  table.world.store().SetInt("House Blind Nil", 1);
  table.world.store().SetInt("House Ten For 200", 1);
  table.Load(3);
  table.world.RunFor(1);
  NewGamePopup* popup = InstanceOf<NewGamePopup>();
  ASSERT_NE(popup, nullptr);
  popup->NewGamePopupToggle();
  table.world.RunFor(1);
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_TRUE(table.world.IsActive("newGamePopup/houseRulesLine"));
  EXPECT_EQ(table.world.TextOf("newGamePopup/houseRulesLine"),
            "House rules: Blind Nil, Ten For 200");

  // Turned off in the settings opened over it, the list goes when they close.
  table.world.store().SetInt("House Blind Nil", 0);
  table.world.store().SetInt("House Ten For 200", 0);
  table.settings().SettingsToggle();
  table.world.RunFor(1.1);
  table.settings().SettingsToggle();
  table.world.RunFor(1.1);
  EXPECT_FALSE(table.world.IsActive("newGamePopup/houseRulesLine"));
}

// The rules page is written afresh at each opening with the rules the settings hold.
TEST(HouseRuleRows, RulesPageFollowsTheRowsBetweenOpenings) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  HowToPlayPopup* page = InstanceOf<HowToPlayPopup>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(PageText(table.world).find("Blind Nil"), std::string::npos);
  table.TapRow("houseBlindNil");
  table.TapRow(kHowToPlayRow);
  table.world.RunFor(1.1);
  ASSERT_TRUE(page->IsOpen());
  EXPECT_NE(PageText(table.world).find("Only a side at least 100 points behind"),
            std::string::npos);
  EXPECT_NE(PageText(table.world).find("not rule-aware"), std::string::npos);
  page->Toggle();
  table.world.RunFor(1.1);
  table.TapRow("houseBlindNil");
  table.TapRow(kHowToPlayRow);
  table.world.RunFor(1.1);
  EXPECT_EQ(PageText(table.world).find("Blind Nil"), std::string::npos);
}

// The section makes the list much longer than the popup: it still opens at its first row.
TEST(HouseRuleRows, TheLongerListStillOpensAtItsTop) {
  SettingsTable table;
  table.Load(3);
  table.Open();
  GameObject* viewport = table.world.Find("SettingsPopup/settingPopup/Viewport");
  GameObject* content = table.world.Find("SettingsPopup/settingPopup/Viewport/settingsMidContent");
  GameObject* first = table.world.Find(SettingsTable::Row("soundButton"));
  ASSERT_TRUE(viewport && content && first);
  ASSERT_GT(content->size().y, 3 * viewport->size().y) << "the list is not long";
  const float top = viewport->position().y + viewport->size().y / 2;
  EXPECT_NEAR(content->position().y + content->size().y / 2, top, 1.0f);
  EXPECT_LT(first->position().y + first->size().y / 2, top);
  EXPECT_TRUE(table.world.Tap(SettingsTable::Row("soundButton")));
}

// Under the bags rule the statistics count the player's side's bags and penalties as rounds
// are scored, and show them in a row of their own while the rule is on.
TEST(HouseRuleRows, StatisticsCountAndShowTheSidesBags) {
  GameTable table;
  table.world.store().SetInt("House Bags", 1);
  table.Load(0);  // no deal of its own
  table.world.RunFor(1.5);
  DeckManager& driver = table.driver();
  house_rules::HouseRules bags;
  bags.bags = true;
  driver.BeginMatch(match::MatchConfig::For("team", "relax", 0, "clock", 1, 0, bags));
  model_match::PlayRound(driver, {2, 3, 2, 3}, {4, 3, 5, 1});  // us: 4 bid, 9 taken: 5 bags
  EXPECT_EQ(table.world.store().GetInt("Bags Taken", -1), 5);
  EXPECT_EQ(table.world.store().GetInt("Bag Penalties", 0), 0);
  model_match::PlayRound(driver, {2, 3, 2, 3}, {4, 3, 4, 2});  // 4 more: 9, no penalty yet
  model_match::PlayRound(driver, {1, 3, 1, 3}, {2, 3, 2, 6});  // 2 more: 11, one penalty
  EXPECT_EQ(table.world.store().GetInt("Bags Taken", -1), 11);
  EXPECT_EQ(table.world.store().GetInt("Bag Penalties", -1), 1);

  const std::string content = "Table/statsPopup/Viewport/midContent/";
  if (LayoutPopup* layout = InstanceOf<LayoutPopup>())
    layout->AlignmentPopup();
  table.world.RunFor(1.5);
  ASSERT_TRUE(table.world.Tap("Table/StatisticsButton"));
  table.world.RunFor(1.5);
  ASSERT_TRUE(table.world.IsActive(content + "houseRuleTiles"));
  EXPECT_EQ(table.world.TextOf(content + "houseRuleTiles/bagsTakenTile/bagsTaken"), "11");
  EXPECT_EQ(table.world.TextOf(content + "houseRuleTiles/bagPenaltiesTile/bagPenalties"), "1");
  // The row lies below the last matches, and the content still opens at its top.
  GameObject* row = table.world.Find(content + "houseRuleTiles");
  GameObject* results = table.world.Find(content + "MatchResult1");
  GameObject* avatar = table.world.Find(content + "playerAvatar");
  GameObject* viewport = table.world.Find("Table/statsPopup/Viewport");
  ASSERT_TRUE(row && results && avatar && viewport);
  EXPECT_LT(row->position().y + row->size().y / 2, results->position().y - results->size().y / 2);
  EXPECT_LT(avatar->position().y + avatar->size().y / 2,
            viewport->position().y + viewport->size().y / 2);
  ASSERT_TRUE(table.world.Tap("Table/statsPopup/CloseButton"));
  table.world.RunFor(1.5);

  // With the rule off the row goes and the content is as it was.
  const float grown = table.world.Find(content.substr(0, content.size() - 1))->size().y;
  table.world.store().SetInt("House Bags", 0);
  ASSERT_TRUE(table.world.Tap("Table/StatisticsButton"));
  table.world.RunFor(1.5);
  EXPECT_FALSE(table.world.IsActive(content + "houseRuleTiles"));
  EXPECT_LT(table.world.Find(content.substr(0, content.size() - 1))->size().y, grown);
}
