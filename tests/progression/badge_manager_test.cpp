/*
 * Checks the achievement badges from stored counters to unlocked widgets. Load() writes the
 * counters and the badge list to the store before the scene starts, and Open() then pops the
 * widgets in and lays them out, which fills their bars and makes the reached ones ready to tap. A
 * tap adds the badge's code to the list, stores it and plays the unlocking animation. The tests
 * share the fixture's world, and some load its scene again to see what a later start makes of the
 * stored list.
 */
#include "progression/badge_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "progression/badge_controller.h"
#include "progression/game_stats_manager.h"
#include "scenes/table_badges.h"
#include "scenes/table_presentation.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kContent = "Table/midContentB/badgesContent";

// A table holding the statistics, the sound and an achievements section like the goals
// popup's, with the badges built into it.
class BadgeTable : public ::testing::Test {
 protected:
  static constexpr const char* kScene = "BadgeTable";

  BadgeTable() : world(Options()) {
    // The section has to exist before BuildTableBadges runs, as the badges are hung under it.
    // Without it they go hidden onto the table itself, as the last test shows.
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      GameObject::Create("midContentB", table)->SetSize({900, 1900});
      GameObject* managers = GameObject::Create("Managers", scene.Root());
      managers->AddComponent<GameStatsManager>();
      BuildTablePresentation(*table, *managers);
      BuildTableBadges(*table, *managers);
    });
  }

  // Everything is stored before the scene loads, because the managers take their values at the
  // start. A null badgeList leaves the key unwritten, as on a fresh install.
  void Load(int tricks = 0, const char* badgeList = nullptr) {
    world.store().SetInt("Master Volume", 1);
    world.store().SetInt("Bid Win Count", tricks);
    if (badgeList != nullptr)
      world.store().SetString("Badge List", badgeList);
    world.Load(kScene);
  }

  // Opens the achievements section as the goals popup does, and lets the bars fill.
  void Open() {
    // The same order as in the popup: the pop-in first, then the layout. The half second covers
    // the filling of the bars, which is still under way at 0.3 s.
    badges().FirstJump();
    badges().SetBadgesUp();
    world.RunFor(0.5);
  }

  BadgeManager& badges() { return *InstanceOf<BadgeManager>(); }
  static std::string Badge(const std::string& section, int number) {
    return std::string(kContent) + "/" + section + "Section/badge" + std::to_string(number);
  }
  // A bar that is not found gives -1, a value no real fill has, so the check fails instead of
  // crashing.
  float FillOf(const std::string& path) const {
    GameObject* object = world.Find(path);
    Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
    return image != nullptr ? image->fillAmount : -1.0f;
  }
  // False can also mean that there is no such object, so a test that expects false should first
  // have seen true for the same path.
  bool Tweening(const std::string& path) {
    GameObject* object = world.Find(path);
    return object != nullptr && world.engine().Tweens().IsTweening(object);
  }

  TestWorld world;

 private:
  static TestWorld::Options Options() {
    TestWorld::Options options;
    options.registerGameScenes = false;
    return options;
  }
};

TEST_F(BadgeTable, LoadKeepsTheStoredListWithItsEmptyEntries) {
  struct Case {
    const char* stored;
    std::vector<std::string> loaded;
  };
  const Case cases[] = {
      {"", {""}},
      {",B1", {"", "B1"}},
      {",B1,W1", {"", "B1", "W1"}},
      {",B1,X9,B01,G2", {"", "B1", "G2"}},  // garbled entries dropped
  };
  // The same world is loaded again for each case, so each start must replace the list of the one
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    world.store().SetString("Badge List", c.stored);
    world.Load(kScene);
    // The list is split at its commas and empty parts are kept: ",B1" gives an empty entry and B1.
    // In the last case X9 and B01 are dropped while B1 and G2 stay.
    EXPECT_EQ(badges().badgeList, c.loaded);
  }
}

TEST_F(BadgeTable, FirstUnlockOnAFreshInstallStoresALeadingComma) {
  Load();
  // The empty entry at the front of the list is what puts the comma before B1 when the entries are
  // joined again.
  badges().AddBadgeToList("B1");
  EXPECT_EQ(world.store().GetString("Badge List"), ",B1");
  badges().AddBadgeToList("W1");
  EXPECT_EQ(world.store().GetString("Badge List"), ",B1,W1");

  // The next start shows B1 unlocked.
  world.Load(kScene);
  // Reading the text back gives the same three entries, so the leading comma neither grows nor
  // vanishes from one start to the next.
  EXPECT_EQ(badges().badgeList, (std::vector<std::string>{"", "B1", "W1"}));
  Open();
  EXPECT_TRUE(world.IsActive(Badge("bids", 1) + "/badgeContainer"));
  EXPECT_FALSE(world.IsActive(Badge("bids", 1) + "/lockIcon"));
  EXPECT_TRUE(world.IsActive(Badge("bids", 1) + "/barTick"));
  EXPECT_FALSE(world.IsActive(Badge("bids", 1) + "/barCover"));
  EXPECT_TRUE(world.IsActive(Badge("bids", 1) + "/highlight"));
  EXPECT_EQ(world.SpriteOf(Badge("bids", 1) + "/badgeContainer/badgeIcon"), "Images/Badges/B1");
  EXPECT_TRUE(world.IsActive(Badge("wins", 1) + "/badgeContainer"));
  // B2 is not in the list and must keep its lock, which shows that unlocking goes by the code and
  // not by the row.
  EXPECT_FALSE(world.IsActive(Badge("bids", 2) + "/badgeContainer"));
  EXPECT_TRUE(world.IsActive(Badge("bids", 2) + "/lockIcon"));
  EXPECT_EQ(world.SpriteOf(Badge("bids", 2) + "/lockIcon/Icon"), "Images/Badges/Lock");
}

TEST_F(BadgeTable, WhatIsNoBadgeOrUnlockedAlreadyIsNotStored) {
  Load(0, ",B1");
  // Cleared after the load, so the messages checked below come from these calls alone.
  Log::Clear();
  // B1 is a duplicate, B5 lies past the four badges of a row, X1 has no row, and the last two are
  // not codes at all. None of them may change the stored text.
  for (const char* code : {"B1", "B5", "X1", "", "B01"}) {
    SCOPED_TRACE(code);
    badges().AddBadgeToList(code);
    EXPECT_EQ(world.store().GetString("Badge List"), ",B1");
  }
  EXPECT_TRUE(Log::Contains("unlocked already"));
  EXPECT_TRUE(Log::Contains("not a badge code"));
  EXPECT_EQ(badges().badgeList, (std::vector<std::string>{"", "B1"}));
}

TEST_F(BadgeTable, CheckNewBadgeIsTrueUntilEveryReachedBadgeIsUnlocked) {
  // 300 tricks reach B1 and B2 but not B3, which needs 750. B2 is unlocked first to show that the
  // order does not matter and that B1 still counts as new.
  Load(300);
  EXPECT_TRUE(badges().CheckNewBadge());
  badges().AddBadgeToList("B2");
  EXPECT_TRUE(badges().CheckNewBadge());
  badges().AddBadgeToList("B1");
  EXPECT_FALSE(badges().CheckNewBadge());
  // A counter that moves on makes the next one ready.
  GameStatsManager::counters().goalCount = 10;
  EXPECT_TRUE(badges().CheckNewBadge());
}

TEST_F(BadgeTable, ThreeHundredTricksMakeTwoBadgesReadyAndShowTheThirdsProgress) {
  Load(300);
  Open();
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    const std::string badge = Badge("bids", number);
    EXPECT_TRUE(world.IsInteractable(badge));
    EXPECT_EQ(world.ColorOf(badge + "/lockIcon/Icon"), Color::White());
    EXPECT_TRUE(world.IsActive(badge + "/barCover/tapTo"));
    EXPECT_TRUE(world.IsActive(badge + "/highlight"));
    EXPECT_FLOAT_EQ(FillOf(badge + "/barCover/filledBar"), 1.0f);
    EXPECT_FALSE(world.IsActive(badge + "/badgeContainer"));
  }
  // The count shown stops at the target: 300 tricks read as 50/50 on the first badge, not 300/50.
  EXPECT_EQ(world.TextOf(Badge("bids", 1) + "/barCover/processTxt"), "50/50");
  const std::string third = Badge("bids", 3);
  EXPECT_FALSE(world.IsInteractable(third));
  EXPECT_EQ(world.TextOf(third + "/barCover/processTxt"), "300/750");
  // 300 of 750 is 0.4 of the bar.
  EXPECT_NEAR(FillOf(third + "/barCover/filledBar"), 0.4f, 1e-4);
  EXPECT_FALSE(world.IsActive(third + "/barCover/tapTo"));
  EXPECT_FALSE(world.IsActive(third + "/highlight"));
  EXPECT_NE(world.ColorOf(third + "/lockIcon/Icon"), Color::White());
  EXPECT_EQ(world.TextOf(Badge("goals", 1) + "/barCover/processTxt"), "0/10");
  EXPECT_FLOAT_EQ(FillOf(Badge("goals", 1) + "/barCover/filledBar"), 0.0f);
}

TEST_F(BadgeTable, TheBarFillsBeforeTheBadgeBecomesReady) {
  Load(50);
  Open();
  world.Load(kScene);  // a fresh table, to watch the fill from its start
  badges().SetBadgesUp();
  // The fill is caught halfway, when the badge must not take taps yet; 0.2 s later it is full and
  // the button works.
  world.RunFor(0.3);
  EXPECT_GT(FillOf(Badge("bids", 1) + "/barCover/filledBar"), 0.0f);
  EXPECT_LT(FillOf(Badge("bids", 1) + "/barCover/filledBar"), 1.0f);
  EXPECT_FALSE(world.IsInteractable(Badge("bids", 1)));
  world.RunFor(0.2);
  EXPECT_TRUE(world.IsInteractable(Badge("bids", 1)));
}

TEST_F(BadgeTable, FirstJumpPopsEveryWidgetIn) {
  Load();
  badges().FirstJump();
  // The last badge of the nils row stands for the rest. It starts at nothing, overshoots to 1.1 at
  // 0.15 s and is back at its own size by 0.25 s.
  GameObject* widget = world.Find(Badge("nils", 4));
  ASSERT_NE(widget, nullptr);
  EXPECT_FLOAT_EQ(widget->localScale().x, 0.0f);
  world.RunFor(0.15);
  EXPECT_NEAR(widget->localScale().x, 1.1f, 0.02f);
  world.RunFor(0.1);
  EXPECT_NEAR(widget->localScale().x, 1.0f, 0.02f);
}

TEST_F(BadgeTable, TappingAReadyBadgeUnlocksAndStoresIt) {
  Load(60);
  Open();
  const std::string badge = Badge("bids", 1);
  ASSERT_TRUE(world.Tap(badge));
  EXPECT_FALSE(world.IsInteractable(badge));
  // The code is stored at the tap itself, before the animation has run, so closing the popup early
  // cannot lose the badge. The lock is still showing and the applause has not started.
  EXPECT_EQ(world.store().GetString("Badge List"), ",B1");
  EXPECT_TRUE(world.IsActive(badge + "/badgeContainer"));
  EXPECT_TRUE(world.IsActive(badge + "/lockIcon"));
  EXPECT_EQ(world.fakes().sound->PlayCount("applause"), 0);

  world.RunFor(0.25);
  EXPECT_FALSE(world.IsActive(badge + "/lockIcon"));
  EXPECT_FALSE(world.IsActive(badge + "/barCover"));
  EXPECT_TRUE(world.IsActive(badge + "/barTick"));
  // The cover is hidden by now, but its text can still be read and must have been emptied.
  EXPECT_EQ(world.TextOf(badge + "/barCover/processTxt"), "");
  EXPECT_EQ(world.fakes().sound->PlayCount("applause"), 1);
  EXPECT_EQ(world.fakes().sound->PlayCount("taDaSound"), 1);

  world.RunFor(0.3);
  EXPECT_TRUE(world.IsActive(badge + "/highlight"));
  GameObject* icon = world.Find(badge + "/badgeContainer/badgeIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_GE(icon->localScale().x, 1.0f);
  // With 60 tricks B1 was the only badge reached, so nothing new is left once it is unlocked.
  EXPECT_FALSE(badges().CheckNewBadge());

  // A second tap does nothing: the button is no longer interactable.
  world.Tap(badge);
  world.RunFor(0.5);
  EXPECT_EQ(world.store().GetString("Badge List"), ",B1");
  EXPECT_EQ(world.fakes().sound->PlayCount("applause"), 1);
}

TEST_F(BadgeTable, ALockedBadgeIgnoresTaps) {
  // 10 of the 50 tricks needed: the badge is laid out but not ready, so its button does not react.
  Load(10);
  Open();
  world.Tap(Badge("bids", 1));
  world.RunFor(0.5);
  EXPECT_EQ(world.store().GetString("Badge List"), "");
  EXPECT_FALSE(world.IsActive(Badge("bids", 1) + "/badgeContainer"));
}

TEST_F(BadgeTable, AWidgetNotLaidOutRefusesToUnlock) {
  Load(60);
  Log::Clear();
  auto* widget = world.Find(Badge("bids", 1))->GetComponent<BadgeController>();
  // Called directly, past the button and without Open(). The widget has not been told its state
  // yet, so it must refuse and store nothing.
  widget->TapToUnlock();
  world.RunFor(0.6);
  EXPECT_EQ(world.store().GetString("Badge List"), "");
  EXPECT_TRUE(Log::Contains("not laid out yet"));
}

TEST_F(BadgeTable, LoopsRunWhileShownAndStopWhenTheSectionHides) {
  Load(60, ",B1");
  // Set after the load but before Open(), because the layout is what turns the counter into a
  // ready badge. B1 is unlocked and G1 ready, so both kinds of loop run at once.
  GameStatsManager::counters().goalCount = 10;  // G1 ready
  Open();
  const std::string icon = Badge("bids", 1) + "/badgeContainer/badgeIcon";
  const std::string hint = Badge("goals", 1) + "/barCover/tapTo";
  // Five seconds are long enough to tell a repeating loop from an animation that plays through
  // once.
  world.RunFor(5.0);
  EXPECT_TRUE(Tweening(icon));
  EXPECT_TRUE(Tweening(Badge("bids", 1) + "/highlight"));
  EXPECT_TRUE(Tweening(hint));

  // Hiding the section above the widgets has to be enough to stop them. The loops get 2.1 s to
  // come to their end.
  world.Find("Table/midContentB")->SetActive(false);
  world.RunFor(2.1);
  EXPECT_FALSE(Tweening(icon));
  EXPECT_FALSE(Tweening(Badge("bids", 1) + "/highlight"));
  EXPECT_FALSE(Tweening(hint));
}

TEST_F(BadgeTable, ReopeningTheSectionDoesNotStackLoops) {
  Load(60, ",B1");
  Open();
  world.RunFor(3.0);
  // The count is taken once the opening has settled, so it holds the lasting loops and not the
  // pop-ins or the fills.
  const int routines = world.engine().Routines().Count();
  for (int i = 0; i < 3; ++i) {
    badges().FirstJump();
    badges().SetBadgesUp();
    world.RunFor(0.6);
  }
  // The same settling time as before the first count. A loop started again on top of the old one
  // would leave the number higher.
  world.RunFor(3.0);
  EXPECT_EQ(world.engine().Routines().Count(), routines);
  // chosenSection only grows by membership: B1 once.
  EXPECT_EQ(badges().chosenSection.size(), 1u);
}

TEST_F(BadgeTable, WithoutAnAchievementsSectionTheContentWaitsHiddenOnTheTable) {
  world.engine().RegisterScene("Bare", [](Scene& scene) {
    GameObject* table = GameObject::Create("Table", scene.Root());
    GameObject* managers = GameObject::Create("Managers", scene.Root());
    BuildTableBadges(*table, *managers);
  });
  world.Load("Bare");
  GameObject* content = world.Find("Table/badgesContent");
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(content->activeSelf());
  ASSERT_NE(InstanceOf<BadgeManager>(), nullptr);
  // The widgets are still built and listed by the manager, although there is no section to show
  // them in.
  EXPECT_EQ(InstanceOf<BadgeManager>()->bidsSection.size(), 4u);
  ASSERT_NE(world.Find("Table/badgesContent/nilsSection/badge4"), nullptr);
}

}  // namespace
