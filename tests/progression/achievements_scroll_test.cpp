#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "progression/daily_goals_manager.h"
#include "tests/match/table_fixture.h"

// The achievements section of the goals popup on the real table: it opens at its top,
// scrolls, and every row of badges can be brought into view and unlocked.
namespace {

constexpr const char* kViewport = "Table/goalsPopup/midMainContainer";
constexpr const char* kBadges = "Table/goalsPopup/midMainContainer/midContentB/badgesContent/";

struct Span {
  float bottom;
  float top;
};

Span WorldSpan(const GameObject& object) {
  const float half = object.size().y * object.lossyScale().y / 2;
  return {object.position().y - half, object.position().y + half};
}

bool InView(const GameObject& viewport, const GameObject& object) {
  const Span view = WorldSpan(viewport);
  const Span span = WorldSpan(object);
  return span.bottom >= view.bottom - 0.5f && span.top <= view.top + 0.5f;
}

class AchievementsTable : public GameTable {
 public:
  void Open() {
    world.store().SetInt("Goal Day", world.calendar().DayOfMonth());
    world.store().SetInt("Nil Count", 10);  // badge N1 is ready
    Load(3);
    world.RunFor(2);
    // The user's bid popup, when it is the user's turn, covers the table; put it away.
    if (GameObject* bidding = world.Find("BiddingPopup"))
      bidding->SetActive(false);
    ASSERT_TRUE(world.Tap("Table/GoalsButton"));
    world.RunFor(1.0);
    ASSERT_TRUE(world.Tap("Table/goalsPopup/achievementButton"));
    world.RunFor(1.0);
  }
  ScrollView& View() { return *world.Find(kViewport)->GetComponent<ScrollView>(); }
  GameObject& Object(const std::string& path) { return *world.Find(path); }
};

}  // namespace

TEST(AchievementsScroll, TheSectionOpensAtItsTopAndScrollsToEveryRow) {
  AchievementsTable table;
  table.Open();
  GameObject& viewport = table.Object(kViewport);
  ASSERT_NE(table.world.Find(std::string(kBadges) + "nilsSection/badge1"), nullptr);
  // The first row in full, title included; the last is further down.
  EXPECT_TRUE(InView(viewport, table.Object(std::string(kBadges) + "bidsSection/badge1")));
  EXPECT_TRUE(InView(viewport, table.Object(std::string(kBadges) + "bidsSection/sectionTitle")));
  EXPECT_FALSE(InView(viewport, table.Object(std::string(kBadges) + "nilsSection/badge1")));
  EXPECT_GT(table.View().VerticalSlack(), 0);

  table.View().ScrollToEnd();
  for (int n = 1; n <= 4; ++n) {
    const std::string badge = std::string(kBadges) + "nilsSection/badge" + std::to_string(n);
    EXPECT_TRUE(InView(viewport, table.Object(badge))) << badge;
  }
  EXPECT_TRUE(InView(viewport, table.Object(std::string(kBadges) + "nilsSection/sectionTitle")));

  // The ready badge of the lowest row unlocks with a tap.
  table.world.RunFor(0.6);  // its fill has reached the end: ready
  ASSERT_TRUE(table.world.Tap(std::string(kBadges) + "nilsSection/badge1"));
  table.world.RunFor(0.6);
  EXPECT_NE(table.world.store().GetString("Badge List").find("N1"), std::string::npos);
}

TEST(AchievementsScroll, ReopeningTheSectionShowsItsTopAgain) {
  AchievementsTable table;
  table.Open();
  table.View().ScrollToEnd();
  ASSERT_TRUE(table.world.Tap("Table/goalsPopup/dailyButton"));
  table.world.RunFor(0.6);
  ASSERT_TRUE(table.world.Tap("Table/goalsPopup/achievementButton"));
  table.world.RunFor(1.0);
  EXPECT_TRUE(InView(table.Object(kViewport),
                     table.Object(std::string(kBadges) + "bidsSection/sectionTitle")));
}
