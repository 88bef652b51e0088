#include "presentation/in_game_player_info.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "match/general_game_settings.h"
#include "presentation/emote_rules.h"
#include "scenes/game_scene.h"
#include "scenes/table_popups.h"
#include "storage/player_profile_manager.h"
#include "tests/support/test_world.h"

namespace {

// Indexed by seat number: 0 is the user, and 1 to 3 are the bots B, C and D.
constexpr const char* kSeatNames[4] = {"SeatA", "SeatB", "SeatC", "SeatD"};

std::string AvatarPath(int seat) {
  return std::string("Table/") + kSeatNames[seat] + "/PlayerAvatar";
}
std::string PanelPath(int seat) {
  return std::string("Table/") + kSeatNames[seat] + "/PlayerTeam";
}
std::string Picture(const std::string& avatar) {
  return "Images/Avatars/" + avatar;
}

// The four seats with the panels and emotes the table builds on them.
class SeatTable {
 public:
  static constexpr const char* kScene = "SeatTable";

  // The draws are handed to the world before it is built; left empty, nothing is scripted. The
  // scene has to be registered before it can be loaded by name.
  explicit SeatTable(std::vector<int> draws = {}) : world(Options(std::move(draws))) {
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      GameObject* table = GameObject::Create("Table", scene.Root());
      table->SetSize({1080, 1920});
      for (const char* name : kSeatNames) {
        GameObject* seat = GameObject::Create(name, table);
        seat->SetSize({240, 240});
        // Gives each seat a child before the panels are added, so that the order of the children
        // can be tested.
        GameObject::Create("TrickBox", seat);
      }
      // Runs after the seats exist, since the panels and avatars are built onto them.
      BuildTablePopups(*table, *GameObject::Create("Managers", scene.Root()));
    });
    world.Load(kScene);
  }

  // Dereferenced without a check, so it relies on the constructor having loaded the scene.
  InGamePlayerInfo& info() { return *InstanceOf<InGamePlayerInfo>(); }
  // The chosen avatars are static and in seat order, so entry 0 belongs to seat 1. They change
  // with each SetPlayerInformation call.
  std::vector<std::string> Bots() const {
    return {InGamePlayerInfo::chosenAvatarB(), InGamePlayerInfo::chosenAvatarC(),
            InGamePlayerInfo::chosenAvatarD()};
  }

  TestWorld world;

 private:
  // Static because it runs in the initialiser of the world member. The game scenes are left out so
  // that only the small scene is registered.
  static TestWorld::Options Options(std::vector<int> draws) {
    TestWorld::Options options;
    options.registerGameScenes = false;
    options.draws = std::move(draws);
    return options;
  }
};

}  // namespace

TEST(InGamePlayerInfo, ListsTheThirtySixAvatarsInOrder) {
  SeatTable table;
  const std::vector<std::string>& avatars = table.info().generalAvatars;
  ASSERT_EQ(avatars.size(), 36u);
  EXPECT_EQ(avatars.front(), "1");
  // Ordered by number and not as text, where "10" would come straight after "1".
  EXPECT_EQ(avatars[9], "10");
  EXPECT_EQ(avatars.back(), "36");
}

TEST(InGamePlayerInfo, PanelsSitBehindTheRestOfTheSeat) {
  SeatTable table;
  for (int seat = 0; seat < 4; ++seat) {
    GameObject* object = table.world.Find(std::string("Table/") + kSeatNames[seat]);
    ASSERT_NE(object, nullptr);
    // The seat already had its TrickBox, so the panel and avatar must be moved ahead of it, not
    // merely appended.
    EXPECT_EQ(object->Child(0)->name(), "PlayerTeam");
    EXPECT_EQ(object->Child(1)->name(), "PlayerAvatar");
  }
}

TEST(InGamePlayerInfo, ScriptedDrawsPickFromWhatIsLeft) {
  // Without the user's "1" the pool is "2" to "36": index 34 is "36"; then "2" to "35",
  // index 0 is "2"; then "3" to "35", index 32 is "35".
  SeatTable table({34, 0, 32});
  table.world.store().SetString("Player Avatar", "1");
  table.info().SetPlayerInformation();
  EXPECT_EQ(table.Bots(), (std::vector<std::string>{"36", "2", "35"}));
  EXPECT_EQ(table.world.SpriteOf(AvatarPath(0)), Picture("1"));
  EXPECT_EQ(table.world.SpriteOf(AvatarPath(1)), Picture("36"));
  EXPECT_EQ(table.world.SpriteOf(AvatarPath(2)), Picture("2"));
  EXPECT_EQ(table.world.SpriteOf(AvatarPath(3)), Picture("35"));
  // One draw per bot: chosen avatars leave the pool, so no draw is repeated because of a clash.
  EXPECT_EQ(table.world.random().IntDrawsConsumed(), 3);
}

TEST(InGamePlayerInfo, BotsGetThreeDistinctAvatarsNeverTheUsers) {
  for (const char* user : {"1", "17", "36"}) {
    SCOPED_TRACE(user);
    SeatTable table;
    table.world.store().SetString("Player Avatar", user);
    std::set<std::string> seen;
    // Each match shows 3 of the 35 avatars. If the draws are even, a given one is missed in all
    // 300 with a chance of (32/35)^300, around 2 in a million million, so the count of 35 below is
    // a steady check.
    for (int match = 0; match < 300; ++match) {
      table.info().SetPlayerInformation();
      const std::vector<std::string> bots = table.Bots();
      const std::set<std::string> distinct(bots.begin(), bots.end());
      ASSERT_EQ(distinct.size(), 3u);
      ASSERT_EQ(distinct.count(user), 0u);
      for (int seat = 1; seat < 4; ++seat)
        ASSERT_EQ(table.world.SpriteOf(AvatarPath(seat)), Picture(bots[seat - 1]));
      seen.insert(bots.begin(), bots.end());
    }
    EXPECT_EQ(seen.size(), 35u) << "every other avatar turns up";
  }
}

// The user's own avatar never lands on the one seat whose draw would hit it when the
// user's entry stays in the pool: "1" at index 0.
TEST(InGamePlayerInfo, UserAvatarIsTakenOutBeforeTheDraws) {
  // With "2" removed first, the front of the pool is "1", then "3", then "4". Were it still there,
  // the second draw of 0 would hand the user's avatar to a bot.
  SeatTable table({0, 0, 0});
  table.world.store().SetString("Player Avatar", "2");
  table.info().SetPlayerInformation();
  EXPECT_EQ(table.Bots(), (std::vector<std::string>{"1", "3", "4"}));
}

TEST(InGamePlayerInfo, PanelColoursByMode) {
  struct Case {
    const char* mode;
    const char* sprites[4];
  };
  // Solo gives four colours. In team mode seats 0 and 2 share one and seats 1 and 3 the other, and
  // an empty mode looks the same as team.
  const Case cases[] = {
      {"solo",
       {"Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer",
        "Images/PlayerBoard/PurpleContainer", "Images/PlayerBoard/GoldContainer"}},
      {"team",
       {"Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer",
        "Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer"}},
      {"",
       {"Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer",
        "Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer"}},
  };
  // One table serves all modes, so each pass must also repaint the colours left by the one before.
  SeatTable table;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode \"") + c.mode + "\"");
    GeneralGameSettings::gameMode() = c.mode;
    table.info().SetPlayerInformation();
    for (int seat = 0; seat < 4; ++seat)
      EXPECT_EQ(table.world.SpriteOf(PanelPath(seat)), c.sprites[seat]) << "seat " << seat;
  }
}

TEST(InGamePlayerInfo, UnsetSnapshotAvatarBecomesTheFirst) {
  SeatTable table;
  // Emptied after the table is built, so that SetPlayerInformation finds no avatar and has to
  // write the default back.
  PlayerProfileManager::playerAvatar().clear();
  table.info().SetPlayerInformation();
  EXPECT_EQ(PlayerProfileManager::playerAvatar(), "1");
  EXPECT_EQ(table.world.SpriteOf(AvatarPath(0)), Picture("1"));
  for (const std::string& bot : table.Bots())
    EXPECT_NE(bot, "1");
}

TEST(InGamePlayerInfo, UnknownStoredAvatarIsLoggedAndShowsTheFirst) {
  // The values just outside 1 to 36, a text that is no number, and a negative one. The bots must
  // then avoid the "1" shown in its place.
  for (const char* stored : {"0", "37", "abc", "-3"}) {
    SCOPED_TRACE(stored);
    SeatTable table;
    table.world.store().SetString("Player Avatar", stored);
    // Cleared so that the message found below comes from this call.
    Log::Clear();
    table.info().SetPlayerInformation();
    EXPECT_TRUE(Log::Contains("is not one of the avatars"));
    EXPECT_EQ(table.world.SpriteOf(AvatarPath(0)), Picture("1"));
    for (const std::string& bot : table.Bots())
      EXPECT_NE(bot, "1");
  }
}

TEST(InGamePlayerInfo, SetPlayerAvatarReloadsTheStoredAvatarOnly) {
  SeatTable table;
  table.world.store().SetString("Player Avatar", "5");
  table.info().SetPlayerInformation();
  const std::vector<std::string> bots = table.Bots();
  // Taken before the second store write: reloading the user's avatar must neither use a draw nor
  // change the bots.
  const int draws = table.world.random().IntDrawsConsumed();
  table.world.store().SetString("Player Avatar", "12");
  table.info().SetPlayerAvatar();
  EXPECT_EQ(table.world.SpriteOf(AvatarPath(0)), Picture("12"));
  EXPECT_EQ(table.Bots(), bots);
  EXPECT_EQ(table.world.random().IntDrawsConsumed(), draws);
}

TEST(InGamePlayerInfo, TooSmallPoolIsLoggedAndFilledWithTheFirstAvatar) {
  ScriptedRandom random({0});
  Log::Clear();
  // Removing the user's "1" leaves only "2", which uses the single scripted draw. The other two
  // bots fall back to the first avatar, although it is the user's, and each logs once.
  const auto bots = emote_rules::DrawBotAvatars({"1", "2"}, "1", random);
  EXPECT_EQ(bots[0], "2");
  EXPECT_EQ(bots[1], "1");
  EXPECT_EQ(bots[2], "1");
  EXPECT_EQ(Log::Count("too few avatars"), 2);
}

// Through the real table: every new match draws the bots afresh.
TEST(InGamePlayerInfo, EveryNewMatchDressesTheSeats) {
  TestWorld world;
  world.engine().RegisterScene("PopupGame", [](Scene& scene) {
    BuildGameScene(scene);
    if (scene.Root()->FindDeep("newGamePopup") == nullptr)
      BuildTablePopups(*scene.Find("Table"), *scene.Find("Managers"));
  });
  world.store().SetInt("Game Count", 3);
  world.store().SetString("Game Type", "solo");
  world.store().SetInt("App Session", 1);  // not the first run: the stored type stays
  world.store().SetString("Player Avatar", "9");
  world.Load("PopupGame");
  EXPECT_EQ(world.SpriteOf(AvatarPath(0)), Picture("9"));
  EXPECT_EQ(world.SpriteOf(PanelPath(2)), "Images/PlayerBoard/PurpleContainer");
  EXPECT_EQ(world.SpriteOf(AvatarPath(1)), Picture(InGamePlayerInfo::chosenAvatarB()));
  EXPECT_NE(InGamePlayerInfo::chosenAvatarB(), "9");
}
