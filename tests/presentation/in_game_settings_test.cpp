#include "presentation/in_game_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "match/game_logic.h"
#include "presentation/hands_screen.h"
#include "presentation/lobby_manager.h"
#include "scenes/lobby_scene.h"
#include "tests/match/table_fixture.h"

namespace {

constexpr const char* kPopup = "InMatchSettings/settingPopup";
constexpr const char* kQuestion = "InMatchSettings/questionPopup";

InGameSettings& InMatch() {
  return *InstanceOf<InGameSettings>();
}

void OpenInMatch(GameTable& table) {
  // The user's bid popup may cover the top bar; the control's handler is the same.
  InMatch().SettingsToggleButton();
  table.world.RunFor(1.1);
}

void AskToLeave(GameTable& table) {
  OpenInMatch(table);
  table.world.Tap(std::string(kPopup) + "/LeaveButton");
  table.world.RunFor(1.1);
}

// The "t" of a history line.
double TimeOf(const std::string& line) {
  const std::size_t at = line.find("\"t\":");
  return std::stod(line.substr(at + 4));
}

}  // namespace

TEST(InGameSettings, TopBarButtonOpensThePopupAndItsCloseControlClosesIt) {
  GameTable table;
  table.Load(0);  // the first-match popup: nothing covers the top bar but its own layer
  table.world.RunFor(1);
  InMatch().SettingsToggleButton();
  table.world.RunFor(0.2);
  EXPECT_GT(table.world.Find(kPopup)->localScale().x, 1.0f);  // on its way to 1.2
  table.world.RunFor(0.9);
  EXPECT_TRUE(InMatch().IsOpen());
  EXPECT_FLOAT_EQ(table.world.Find(kPopup)->localScale().x, 1.0f);
  table.world.Tap(std::string(kPopup) + "/CloseButton");
  table.world.RunFor(1);
  EXPECT_FALSE(InMatch().IsOpen());
  EXPECT_FALSE(table.world.IsActive("InMatchSettings/settingBlack"));
}

// The gear's popup and this one hold different things: each title says which.
TEST(InGameSettings, ItsTitleIsNotTheSettingsPopups) {
  GameTable table;
  table.Load(0);
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/Ribbon/Title"), "Match Menu");
  EXPECT_EQ(table.world.TextOf("SettingsPopup/settingPopup/Ribbon/settingTitle"), "Settings");
}

TEST(InGameSettings, SoundSwitchTwiceRestoresTheStoreAndThePicture) {
  GameTable table;
  table.Load(3);
  table.world.store().SetInt("Master Volume", 1);
  OpenInMatch(table);
  const std::string sound = std::string(kPopup) + "/SoundButton";
  EXPECT_EQ(table.world.SpriteOf(sound), InGameSettings::kSoundOn);
  table.world.Tap(sound);
  EXPECT_EQ(table.world.store().GetInt("Master Volume", -1), 0);
  EXPECT_EQ(table.world.SpriteOf(sound), InGameSettings::kSoundOff);
  table.world.Tap(sound);
  EXPECT_EQ(table.world.store().GetInt("Master Volume", -1), 1);
  EXPECT_EQ(table.world.SpriteOf(sound), InGameSettings::kSoundOn);
}

TEST(InGameSettings, SwitchShowsTheStoredSoundWhenThePopupOpens) {
  GameTable table;
  table.Load(3);
  table.world.store().SetInt("Master Volume", 0);
  OpenInMatch(table);
  EXPECT_EQ(table.world.SpriteOf(std::string(kPopup) + "/SoundButton"), InGameSettings::kSoundOff);
}

TEST(InGameSettings, NoClosesTheQuestionAndTheMatchGoesOn) {
  GameTable table;
  table.Load(3);
  AskToLeave(table);
  ASSERT_TRUE(InMatch().IsQuestionOpen());
  EXPECT_EQ(table.world.TextOf(std::string(kQuestion) + "/questionTxt"),
            "Leave this match? It counts as a loss.");
  EXPECT_EQ(table.world.TextOf(std::string(kQuestion) + "/NoButton/questionNo"), "No");
  EXPECT_EQ(table.world.TextOf(std::string(kQuestion) + "/NoButton/questionNo/Sub"), "No");
  EXPECT_EQ(table.world.TextOf(std::string(kQuestion) + "/YesButton/questionYes/Sub"), "Yes");
  const std::size_t before = table.history.size();
  table.world.Tap(std::string(kQuestion) + "/NoButton");
  table.world.RunFor(1);
  EXPECT_FALSE(InMatch().IsQuestionOpen());
  EXPECT_EQ(table.world.engine().ActiveSceneName(), "Game");
  // Close the settings too; the match carries on: nothing covers the table any more, and
  // the bidding goes round to the user.
  InMatch().SettingsToggleButton();
  table.world.RunFor(8);
  EXPECT_FALSE(table.world.IsActive("InMatchSettings/settingBlack"));
  EXPECT_FALSE(table.world.IsActive("InMatchSettings/questionBlack"));
  EXPECT_GE(table.history.size(), before);
  ASSERT_TRUE(table.world.IsActive("BiddingPopup/Confirm"));
  GameObject* hit =
      table.world.engine().HitTest(table.world.Find("BiddingPopup/Confirm")->position().xy());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Path().rfind("BiddingPopup", 0), 0u) << hit->Path();
  EXPECT_TRUE(table.Events("abandon").empty());
}

TEST(InGameSettings, YesLoadsTheLobbyOnceAndAbandonsTheMatchOnce) {
  GameTable table;
  table.Load(3);
  AskToLeave(table);
  const int loads = table.world.engine().sceneLoads();
  const int sets = table.world.store().SetCount();
  table.world.Tap(std::string(kQuestion) + "/YesButton");
  table.world.Tap(std::string(kQuestion) + "/YesButton");  // the Lobby is already loading
  table.world.RunFrames(2);
  EXPECT_EQ(table.world.engine().ActiveSceneName(), kLobbySceneName);
  EXPECT_EQ(table.world.engine().sceneLoads(), loads + 1);
  // The match is abandoned once, as a loss, and its journal cleared: nothing else is written.
  EXPECT_EQ(table.world.store().GetString("Last Game", ""), "abandoned");
  EXPECT_EQ(table.world.store().GetString("Last Matches", ""), "L");
  EXPECT_EQ(table.world.store().GetString("Match Journal", "x"), "");
  EXPECT_EQ(table.Events("abandon").size(), 1u);
  EXPECT_LE(table.world.store().SetCount(), sets + 6);
}

TEST(Lobby, LeavingAbandonsTheMatchAsALossAndPlayAsksForTheNextOne) {
  GameTable table;
  table.world.fakes().deviceInfo->platform = "Desktop";
  table.world.store().SetInt("App Session", 2);
  table.world.store().SetString("Player Name", "Marguerite");
  table.world.store().SetString("Player Avatar", "07");  // damaged: shows avatar 1
  table.world.store().SetInt("Previous Level", 4);
  table.world.store().SetString("Last Matches", "W");
  table.world.store().SetInt("Win Streak", 3);
  table.Load(3);
  table.world.RunFor(5);
  AskToLeave(table);
  table.world.Tap(std::string(kQuestion) + "/YesButton");
  table.world.RunFrames(2);
  ASSERT_EQ(table.world.engine().ActiveSceneName(), "Lobby");
  const int sessions = table.world.store().GetInt("App Session", 0);
  EXPECT_EQ(table.world.TextOf("Lobby/PlayerCard/playerName"), "Marguerite");
  EXPECT_EQ(table.world.TextOf("Lobby/PlayerCard/playerLevel"), "Level 4");
  EXPECT_EQ(table.world.SpriteOf("Lobby/PlayerCard/playerAvatar"), "Images/Avatars/1");
  EXPECT_TRUE(table.world.IsActive("Lobby/Buttons/QuitButton"));  // a desktop can quit
  table.world.RunFor(3);
  // Leaving decided it: abandoned, a loss, and nothing left to resume.
  EXPECT_EQ(table.Events("abandon").size(), 1u);
  EXPECT_EQ(table.world.store().GetString("Last Matches", ""), "W,L");
  EXPECT_EQ(table.world.store().GetInt("Win Streak", -1), 0);
  EXPECT_EQ(table.world.store().GetInt("Game Count", -1), 4);
  EXPECT_EQ(table.world.store().GetString("Match Journal", "x"), "");

  table.world.Tap("Lobby/Buttons/PlayButton");
  table.world.Tap("Lobby/Buttons/PlayButton");
  table.world.RunFrames(2);
  EXPECT_EQ(table.world.engine().ActiveSceneName(), "Game");
  table.world.RunFor(2);
  // The table asks for the difficulty first, and deals nothing until it is answered.
  EXPECT_TRUE(table.world.IsActive("newGamePopup"));
  // The left match was abandoned as the player left: none is in play, so no warning.
  EXPECT_FALSE(table.world.IsActive("newGamePopup/warningSection"));
  EXPECT_EQ(table.Events("match").size(), 1u);
  ASSERT_EQ(table.Events("abandon").size(), 1u);
  ASSERT_TRUE(table.world.Tap("newGamePopup/CompetitiveButton"));
  table.world.RunFor(2);
  ASSERT_EQ(table.Events("abandon").size(), 1u);
  ASSERT_NE(table.Events("match")[1].find("\"diff\":\"competative\""), std::string::npos)
      << table.Events("match")[1];
  EXPECT_EQ(table.Events("match").size(), 2u);
  EXPECT_EQ(table.world.store().GetString("Last Matches", ""), "W,L");
  EXPECT_EQ(table.world.store().GetInt("Game Count", -1), 4);
  // The Lobby counted no session of its own; the new table counts one.
  EXPECT_EQ(table.world.store().GetInt("App Session", 0), sessions + 1);
  // The history's clock never went back across the two scene loads.
  double last = 0;
  for (const std::string& line : table.history) {
    EXPECT_GE(TimeOf(line), last) << line;
    last = TimeOf(line);
  }
  // Written as the player left, before the Lobby.
  EXPECT_LT(TimeOf(table.Events("abandon")[0]), 10.0);
}

// "Review this match" leaves for the recorded matches; their Close comes back to a table
// that asks which match to start, and the popup's close leaves the table undealt.
TEST(Lobby, BackFromTheRecordedMatchesTheTableAsksBeforeDealing) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(3);
  ASSERT_EQ(table.Events("match").size(), 1u);
  HandsRequest& request = HandsRequest::Current();
  request.path = "no-such-history.jsonl";
  request.returnScene = "Game";
  table.world.engine().LoadScene(kHandsScreenScene);
  table.world.RunFrames(2);
  ASSERT_TRUE(table.world.Tap("Hands/HandsList/Close"));
  table.world.RunFrames(2);
  ASSERT_EQ(table.world.engine().ActiveSceneName(), "Game");
  table.world.RunFor(2);
  EXPECT_TRUE(table.world.IsActive("newGamePopup"));
  EXPECT_TRUE(table.world.IsActive("newGamePopup/newCloseButton"));
  EXPECT_EQ(table.Events("match").size(), 1u) << "a match was dealt without asking";
  ASSERT_TRUE(table.world.Tap("newGamePopup/newCloseButton"));
  table.world.RunFor(2);
  EXPECT_FALSE(table.world.IsActive("newGamePopup"));
  EXPECT_EQ(table.Events("match").size(), 1u);

  // The request is used once: a later table start (the splash's) deals at once.
  table.world.engine().LoadScene("Game");
  table.world.RunFor(3);
  EXPECT_EQ(table.Events("match").size(), 2u);
}

TEST(Lobby, StatisticsAndSettingsOpenTheirPopupsAndQuitEndsTheRun) {
  GameTable table;
  table.world.fakes().deviceInfo->platform = "Desktop";
  table.world.store().SetInt("App Session", 4);
  table.world.Load(kLobbySceneName);
  table.world.RunFor(0.5);
  table.world.Tap("Lobby/Buttons/StatisticsButton");
  table.world.RunFor(1.2);
  EXPECT_TRUE(table.world.IsActive("Lobby/statsPopup"));
  table.world.Tap("Lobby/statsPopup/CloseButton");
  table.world.RunFor(1.2);
  EXPECT_FALSE(table.world.IsActive("Lobby/statsPopup"));

  table.world.Tap("Lobby/Buttons/SettingsButton");
  table.world.RunFor(1.1);
  ASSERT_TRUE(table.world.IsActive("SettingsPopup/settingPopup"));
  table.world.Tap("SettingsPopup/settingPopup/Viewport/settingsMidContent/avatarButton");
  table.world.Tap("SettingsPopup/settingPopup/CloseButton");
  table.world.RunFor(1.1);
  EXPECT_FALSE(table.world.IsActive("SettingsPopup/settingPopup"));
  EXPECT_EQ(table.world.SpriteOf("Lobby/PlayerCard/playerAvatar"), "Images/Avatars/2");
  EXPECT_EQ(table.world.store().GetInt("App Session", 0), 4);

  EXPECT_FALSE(table.world.engine().quitRequested());
  table.world.Tap("Lobby/Buttons/QuitButton");
  EXPECT_TRUE(table.world.engine().quitRequested());
}

TEST(Lobby, PhonesHaveNoQuit) {
  GameTable table;
  table.world.fakes().deviceInfo->platform = "Android";
  table.world.Load(kLobbySceneName);
  EXPECT_FALSE(table.world.IsActive("Lobby/Buttons/QuitButton"));
  EXPECT_TRUE(table.world.IsActive("Lobby/Buttons/PlayButton"));
}

TEST(Lobby, HandsOpensTheRecordedMatchesOnceAndItsCloseComesBack) {
  GameTable table;
  table.world.store().SetInt("App Session", 4);
  table.world.Load(kLobbySceneName);
  table.world.RunFor(0.5);
  const int loads = table.world.engine().sceneLoads();
  table.world.Tap("Lobby/Buttons/HandsButton");
  table.world.Tap("Lobby/Buttons/HandsButton");  // the list is already loading
  table.world.RunFrames(2);
  ASSERT_EQ(table.world.engine().ActiveSceneName(), kHandsScreenScene);
  EXPECT_EQ(table.world.engine().sceneLoads(), loads + 1);
  EXPECT_EQ(HandsRequest::Current().returnScene, kLobbySceneName);
  EXPECT_EQ(HandsRequest::Current().match, 0);

  HandsScreen* screen = InstanceOf<HandsScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->listClose, nullptr);
  ASSERT_TRUE(table.world.IsActive(screen->listClose->Path()));
  table.world.Tap(screen->listClose->Path());
  table.world.RunFrames(2);
  EXPECT_EQ(table.world.engine().ActiveSceneName(), kLobbySceneName);
  EXPECT_EQ(table.world.store().GetInt("App Session", 0), 4);
}
