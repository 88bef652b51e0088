#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deal_cards_button.h"
#include "match/deal_manager.h"
#include "match/deck_manager.h"
#include "match/end_game_manager.h"
#include "match/game_logic.h"
#include "match/hand_history.h"
#include "match/new_game_popup.h"
#include "match/round_titles.h"
#include "match/score_manager.h"
#include "match/turn_end_manager.h"
#include "match/turn_manager.h"
#include "presentation/hands_screen.h"
#include "presentation/in_game_player_info.h"
#include "presentation/seat_labels.h"
#include "progression/game_stats_manager.h"
#include "progression/level_manager.h"
#include "scenes/hands_scene.h"
#include "scenes/table_presentation.h"
#include "scenes/table_progression.h"
#include "scenes/table_round_end.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"
#include "tests/support/model_match.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kScene = "RoundEndTable";
// Widget paths are looked up by name from the table down. The team and solo prefixes end in a
// slash so that a widget name can be appended directly.
constexpr const char* kPopup = "Table/endTurnPopup";
constexpr const char* kTeam = "Table/endTurnPopup/teamContainer/";
constexpr const char* kSolo = "Table/endTurnPopup/soloContainer/";
constexpr const char* kControl = "Table/endTurnPopup/finalButton";

// The table's match driver, score and trick state, statistics, level-up popup and a plain
// new-game popup, with the round-end part built on top, and without the bidding: the scores
// of a round are written by the test, as if the thirteenth trick had just been taken.
void BuildRoundEndTable(Scene& scene) {
  GameObject* table = GameObject::Create("Table", scene.Root());
  table->SetSize({1080, 1920});
  GameObject* holder = GameObject::Create("cardHolder", table);
  GameObject* templates = GameObject::Create("Templates", scene.Root());
  GameObject* cardTemplate = GameObject::Create("cards", templates);
  cardTemplate->AddComponent<Image>();
  cardTemplate->AddComponent<Card>();
  // The card template sits under an inactive parent, so it is there to be used by the driver but
  // is not itself shown on the table.
  templates->SetActive(false);

  GameObject* managers = GameObject::Create("Managers", scene.Root());
  managers->AddComponent<PlayerPrefsManager>();
  managers->AddComponent<PlayerProfileManager>();
  managers->AddComponent<GameStatsManager>();
  BuildTablePresentation(*table, *managers);
  managers->AddComponent<GameLogic>();
  managers->AddComponent<ScoreManager>();
  managers->AddComponent<TurnManager>();
  managers->AddComponent<DealManager>();
  BuildTableProgression(*table, *managers);
  BuildTableRoundEnd(*table, *managers);

  // A bare popup with just the objects the component refers to. Both the backdrop and the popup
  // start inactive, so a test that finds the popup active knows that the round end opened it.
  auto* newGame = managers->AddComponent<NewGamePopup>();
  GameObject* black = GameObject::Create("newGameBlack", table);
  black->SetSize({1080, 1920});
  black->AddComponent<Image>()->tapTarget = true;
  black->SetActive(false);
  GameObject* popup = GameObject::Create("NewGamePopup", table);
  popup->SetSize({900, 900});
  popup->AddComponent<Image>()->tapTarget = true;
  GameObject* close = GameObject::Create("newCloseButton", popup);
  close->AddComponent<Button>();
  popup->SetActive(false);
  newGame->newGameBlack = black;
  newGame->newGamePopup = popup;
  newGame->newCloseButton = close;

  // The driver gets its template and holder before the builder returns, so they are in place by
  // the time the first match is dealt.
  auto* driver = managers->AddComponent<DeckManager>();
  driver->cards = cardTemplate;
  driver->cardHolder = holder;
}

// One round's bids and tricks, seats A to D.
struct Round {
  std::array<int, 4> bids;
  std::array<int, 4> tricks;
};
// Team A bids 5 and takes 7 (52), team B bids 6 and takes 6 (60); solo A 31, B 30, C 21, D 30.
constexpr Round kPlainRound{{3, 3, 2, 3}, {4, 3, 3, 3}};
constexpr int kPlainTeamA = 52;
constexpr int kPlainTeamB = 60;
constexpr std::array<int, 4> kPlainSolo{31, 30, 21, 30};
// Partnership rounds that carry a match to its end: one side bids 13 and takes them all
// (130) while the other's 2 are set (-20); or team A's 13 are set (-130) while B makes 6
// with seven overtricks (67).
constexpr Round kASweep{{6, 1, 7, 1}, {6, 0, 7, 0}};
constexpr Round kBSweep{{1, 6, 1, 7}, {0, 6, 0, 7}};
constexpr Round kASet{{6, 3, 7, 3}, {0, 6, 0, 7}};
// Solo rounds: A makes 6 (60; B 12, C and D 11); C makes 6 (60; A and D 11, B 12); A and C
// each make 6 (60 each, B 10, D -10).
constexpr Round kSoloA{{6, 1, 1, 1}, {6, 3, 2, 2}};
constexpr Round kSoloC{{1, 1, 6, 1}, {2, 3, 6, 2}};
constexpr Round kSoloAC{{6, 1, 6, 1}, {6, 1, 6, 0}};

class RoundEndTable {
 public:
  RoundEndTable() : world(Options()) {
    world.engine().RegisterScene(kScene, BuildRoundEndTable);
    // The sink is set before Load, so the first match and deal are in the history too. It keeps
    // the address of this object, which must therefore stay in place while lines are written.
    HandHistory::Current().SetSink([this](const std::string& line) { history.push_back(line); });
  }

  // Stored values the table reads as it starts; the match is dealt at once.
  void Load(const std::string& mode = "team", int mercy = 1) {
    world.store().SetInt("App Session", 3);
    world.store().SetInt("Game Count", 3);
    world.store().SetInt("Master Volume", 1);
    world.store().SetString("Game Type", mode);
    world.store().SetInt("Game Lenght", 0);
    world.store().SetInt("Mercy Rule", mercy);
    world.store().SetString("Player Avatar", "5");
    world.Load(kScene);
    world.RunFor(1.5);  // the deal is done
  }

  // The match plays a round with these bids and tricks at once (the first one in a match of
  // its own, begun in the table's settings in place of the one the table dealt, whose lines
  // are dropped), and the table's score state holds them as after the thirteenth trick.
  void SetRound(const Round& round, bool takeBackOnce = false) {
    DeckManager& driver = *InstanceOf<DeckManager>();
    if (driver.model() != nullptr && driver.model()->state().phase != match::Phase::kDeal) {
      match::MatchConfig config = driver.model()->config();
      // The table's own match goes as the test's setup, not the player's choice: its
      // abandonment is taken out of the statistics again.
      const GameStatsManager::Counters counters = GameStatsManager::counters();
      const std::string lastMatches = world.store().GetString("Last Matches");
      const std::string lastGame = world.store().GetString("Last Game");
      driver.BeginMatch(config);
      GameStatsManager::counters() = counters;
      world.store().SetString("Last Matches", lastMatches);
      world.store().SetString("Last Game", lastGame);
      world.store().SetInt("Win Streak", counters.winStreak);
      world.store().SetInt("Game Count", counters.gameCount);
      if (GameStatsManager* stats = InstanceOf<GameStatsManager>())
        stats->SetLastMatchesStart();
      history.clear();
    }
    model_match::PlayRound(driver, round.bids, round.tricks, takeBackOnce);
    ScoreManager& s = scores();
    s.playerABid = round.bids[0];
    s.playerBBid = round.bids[1];
    s.playerCBid = round.bids[2];
    s.playerDBid = round.bids[3];
    s.playerAPoint = round.tricks[0];
    s.playerBPoint = round.tricks[1];
    s.playerCPoint = round.tricks[2];
    s.playerDPoint = round.tricks[3];
  }

  // Opens the popup and lets its opening finish (0.4 s, then 0.6 s of growing).
  void Open() {
    // The call is a toggle: it opens a closed popup and closes an open one. The 1.05 s cover both
    // opening steps with a little to spare.
    turnEnd().DeckEndPopup();
    world.RunFor(1.05);
  }

  // Each accessor looks up the live component and dereferences it unchecked, so they may be used
  // only once Load has built the scene.
  TurnEndManager& turnEnd() { return *InstanceOf<TurnEndManager>(); }
  EndGameManager& celebration() { return *InstanceOf<EndGameManager>(); }
  ScoreManager& scores() { return *InstanceOf<ScoreManager>(); }
  GameLogic& logic() { return *InstanceOf<GameLogic>(); }
  DeckManager& driver() { return *InstanceOf<DeckManager>(); }

  std::string Team(const std::string& name) const { return kTeam + name; }
  std::string Solo(const std::string& name) const { return kSolo + name; }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const auto& line) {
      // The closing quote is part of the search, so only the whole event name matches and not a
      // longer name that begins with it.
      return line.find("\"event\":\"" + event + "\"") != std::string::npos;
    }));
  }
  std::string Last(const std::string& event) const {
    // Searches from the newest line back. With no such event the result is an empty string, which
    // makes the callers' text checks fail instead of crashing.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
      if (it->find("\"event\":\"" + event + "\"") != std::string::npos)
        return *it;
    }
    return {};
  }

  TestWorld world;
  std::vector<std::string> history;

 private:
  static TestWorld::Options Options() {
    TestWorld::Options options;
    // Keeps the game's own scenes out; the constructor registers the one this file needs, and a
    // test that moves on to another scene must register that as well.
    options.registerGameScenes = false;
    return options;
  }
};

bool SameColour(Color a, Color b) {
  // Exact comparison without tolerance, so it suits colours set to a constant and not a colour in
  // the middle of a fade.
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// ---- the end tests as the popup runs them ----

// The popup shows the outcome the match decided when its last card fell (the end test's own
// cases are the scoring rules' and the match model's).
struct TeamEndCase {
  const char* name;
  int mercy;
  std::vector<Round> rounds;
  // The totals wanted after the round has been added, not the ones the test starts from.
  int teamAAfter;
  int teamBAfter;
  const char* gameEnd;
};

TEST(TurnEndManager, TeamEndTestDecidesAtTargetAndByMercy) {
  const TeamEndCase cases[] = {
      {"a side passes the target", 1, {kASweep, kASweep}, 260, -40, "win"},
      {"user's side at -260 with mercy on", 1, {kASet, kASet}, -260, 134, "lose"},
      {"user's side at -260 with mercy off", 0, {kASet, kASet}, -260, 134, ""},
      {"the other side reaches the target", 1, {kBSweep, kBSweep}, -40, 260, "lose"},
      {"below the target", 1, {kPlainRound}, kPlainTeamA, kPlainTeamB, ""},
  };
  for (const TeamEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoundEndTable table;
    table.Load("team", c.mercy);
    for (const Round& round : c.rounds)
      table.SetRound(round);
    table.Open();

    EXPECT_EQ(table.world.TextOf(table.Team("teamATotalScore")), std::to_string(c.teamAAfter));
    EXPECT_EQ(table.world.TextOf(table.Team("teamBTotalScore")), std::to_string(c.teamBAfter));
    EXPECT_EQ(TurnEndManager::MatchEnd(), c.gameEnd);
    const std::string stored = table.world.store().GetString("Last Game", "");
    EXPECT_EQ(stored, std::string(c.gameEnd).empty() ? "started" : "finished");
    const std::string last = table.Last("round");
    EXPECT_NE(last.find("\"end\":\"" + std::string(c.gameEnd) + "\""), std::string::npos) << last;
  }
}

struct SoloEndCase {
  const char* name;
  std::vector<Round> rounds;
  std::array<int, 4> after;
  const char* gameEnd;
};

TEST(TurnEndManager, SoloEndTestNeedsOneSeatStrictlyAboveTarget) {
  const SoloEndCase cases[] = {
      {"exactly the target does not end", {kSoloA, kSoloA}, {120, 24, 22, 22}, ""},
      {"above the target ends", {kSoloA, kSoloA, kSoloA}, {180, 36, 33, 33}, "win"},
      {"a shared top goes on", {kSoloAC, kSoloAC, kSoloAC}, {180, 30, 180, -30}, ""},
      {"another seat alone on top", {kSoloC, kSoloC, kSoloC}, {33, 36, 180, 33}, "lose"},
  };
  for (const SoloEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoundEndTable table;
    table.Load("solo");
    for (const Round& round : c.rounds)
      table.SetRound(round);
    table.Open();

    const char* seats[] = {"soloA", "soloB", "soloC", "soloD"};
    for (std::size_t seat = 0; seat < 4; ++seat)
      EXPECT_EQ(table.world.TextOf(table.Solo(std::string(seats[seat]) + "TotalScore")),
                std::to_string(c.after[seat]));
    EXPECT_EQ(TurnEndManager::MatchEnd(), c.gameEnd);
  }
}

TEST(TurnEndManager, WonMatchRecordsResultAndCelebrates) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kASweep);
  table.world.store().SetInt("Win Count", 4);
  const int before = GameStatsManager::counters().winGeneral;
  // The result counts when the match ends, with its last card, before any popup opens.
  table.SetRound(kASweep);
  EXPECT_EQ(GameStatsManager::counters().winGeneral, before + 1);
  EXPECT_EQ(table.world.store().GetString("Last Matches", ""), "W");
  EXPECT_EQ(table.world.store().GetString("Last Game", ""), "finished");
  EXPECT_FALSE(table.world.IsActive(kPopup));
  table.Open();

  EXPECT_EQ(TurnEndManager::MatchEnd(), "win");
  EXPECT_EQ(GameStatsManager::counters().winGeneral, before + 1) << "counted once";
  EXPECT_EQ(table.world.store().GetString("Last Matches", ""), "W");
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/headerTxt"), "You Won!");
  EXPECT_EQ(table.world.SpriteOf(std::string(kPopup) + "/endTurnBg"), "Images/PopupStable/WonBg");
  EXPECT_EQ(table.world.TextOf(std::string(kControl) + "/finalButtonTxt"), "New Game");
  EXPECT_TRUE(table.world.IsActive(std::string(kPopup) + "/materialsWon"));
  EXPECT_TRUE(table.celebration().burstStarted);
  EXPECT_GT(table.celebration().FireworkCopies(), 0);
  EXPECT_EQ(table.world.fakes().sound->PlayCount("winGame"), 1);
}

TEST(TurnEndManager, LostMatchShowsLostHeader) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kBSweep);
  table.SetRound(kBSweep);
  table.Open();

  EXPECT_EQ(TurnEndManager::MatchEnd(), "lose");
  EXPECT_EQ(table.world.store().GetString("Last Matches", ""), "L");
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/headerTxt"), "You Lost :(");
  EXPECT_EQ(table.world.SpriteOf(std::string(kPopup) + "/endTurnBg"), "Images/PopupStable/LostBg");
  EXPECT_EQ(table.world.TextOf(std::string(kControl) + "/finalButtonTxt"), "New Game");
  EXPECT_FALSE(table.world.IsActive(std::string(kPopup) + "/materialsWon"));
  EXPECT_FALSE(table.celebration().burstStarted);
}

// ---- the popup's content ----

TEST(TurnEndManager, ContinuingRoundReadsItsNumberAndDealsTheNextRound) {
  RoundEndTable table;
  table.Load("team");
  // The third round of the match ends.
  for (int round = 0; round < 3; ++round)
    table.SetRound(kPlainRound);
  const int deals = table.Count("deal");
  table.Open();

  EXPECT_TRUE(table.world.IsActive("Table/endTurnBlack"));
  EXPECT_TRUE(table.world.IsActive(kPopup));
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/headerTxt"), "3. Round End");
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/headerSubTxt"), "Partner Game - 250 Points");
  EXPECT_EQ(table.world.SpriteOf(std::string(kPopup) + "/endTurnBg"),
            "Images/PopupStable/GeneralPopup");
  EXPECT_EQ(table.world.TextOf(std::string(kControl) + "/finalButtonTxt"), "Next Round");
  EXPECT_TRUE(table.world.IsActive(std::string(kPopup) + "/teamContainer"));
  EXPECT_FALSE(table.world.IsActive(std::string(kPopup) + "/soloContainer"));
  EXPECT_NEAR(table.world.Find(kPopup)->localScale().x, 1.0f, 1e-4);

  table.world.RunFor(0.4);  // the level bar has filled
  ASSERT_TRUE(table.world.Tap(kControl));
  table.world.RunFor(0.45);
  EXPECT_FALSE(table.world.IsActive(kPopup));
  EXPECT_FALSE(table.world.IsActive("Table/endTurnBlack"));
  table.world.RunFor(0.5);
  EXPECT_EQ(table.Count("deal"), deals + 1);
  EXPECT_EQ(table.scores().playerABid, 0);
  EXPECT_EQ(ScoreManager::TeamTotal("A"), 3 * kPlainTeamA);  // the totals stay
}

TEST(TurnEndManager, RoundEventCarriesBidsScoresAndTotals) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kASweep);  // 130 and -20
  table.SetRound(kPlainRound);
  table.Open();
  const std::string line = table.Last("round");
  EXPECT_NE(line.find("\"bids\":[3,3,2,3]"), std::string::npos) << line;
  EXPECT_NE(line.find("\"tricks\":[4,3,3,3]"), std::string::npos) << line;
  EXPECT_NE(line.find("\"scores\":[52,60]"), std::string::npos) << line;
  EXPECT_NE(line.find("\"totals\":[182,40]"), std::string::npos) << line;
  EXPECT_NE(line.find("\"round\":2"), std::string::npos) << line;
}

struct ScoreTextCase {
  const char* name;
  Round round;
  const char* text;
  Color colour;
};

TEST(TurnEndManager, RoundScoreTextHasSignAndColour) {
  const ScoreTextCase cases[] = {
      {"made bid, overtricks", {{4, 2, 3, 2}, {5, 2, 4, 2}}, "+72", round_titles::kScoreGreen},
      {"set bid", {{2, 3, 2, 3}, {2, 5, 1, 5}}, "-40", round_titles::kScoreRed},
      {"zero after a failed Nil", {{0, 4, 5, 4}, {1, 4, 4, 4}}, "+0", round_titles::kScoreRed},
      {"made Nil, partner set", {{0, 5, 4, 4}, {0, 5, 3, 5}}, "+10", round_titles::kScoreGreen},
  };
  for (const ScoreTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoundEndTable table;
    table.Load("team");
    table.SetRound(c.round);
    table.Open();
    EXPECT_EQ(table.world.TextOf(table.Team("teamATurnScore")), c.text);
    EXPECT_TRUE(SameColour(table.world.TextColorOf(table.Team("teamATurnScore")), c.colour));
    EXPECT_EQ(table.world.TextOf(table.Team("teamATotalScore")),
              std::to_string(ScoreManager::TeamTotal("A")));
  }
}

TEST(TurnEndManager, TeamTrophyGoesToTheLeaderOnly) {
  struct Case {
    const char* name;
    std::vector<Round> rounds;
    bool trophyA;
    bool trophyB;
  };
  const Case cases[] = {{"level at 110", {kASweep, kBSweep}, false, false},
                        {"A ahead, 130 to -20", {kASweep}, true, false},
                        {"B ahead, 60 to 52", {kPlainRound}, false, true}};
  for (const Case& c : cases) {
    RoundEndTable table;
    table.Load("team");
    for (const Round& round : c.rounds)
      table.SetRound(round);
    table.Open();
    EXPECT_EQ(table.world.IsActive(table.Team("trophyA")), c.trophyA) << c.name;
    EXPECT_EQ(table.world.IsActive(table.Team("trophyB")), c.trophyB) << c.name;
  }
}

TEST(TurnEndManager, SoloLayoutShowsEverySeat) {
  RoundEndTable table;
  table.Load("solo");
  InGamePlayerInfo::chosenAvatarB() = "7";
  InGamePlayerInfo::chosenAvatarC() = "8";
  InGamePlayerInfo::chosenAvatarD() = "9";
  // After a plain round (31, 30, 21, 30): A bids Nil and takes 1 (1 - 50), B 4/4, C 3/2
  // (set), D 5/6.
  table.SetRound(kPlainRound);
  table.SetRound({{0, 4, 3, 5}, {1, 4, 2, 6}});
  table.Open();

  EXPECT_FALSE(table.world.IsActive(std::string(kPopup) + "/teamContainer"));
  EXPECT_TRUE(table.world.IsActive(std::string(kPopup) + "/soloContainer"));
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/headerSubTxt"), "Solo Game - 120 Points");
  const char* texts[] = {"-49", "+40", "-30", "+51"};
  const char* totals[] = {"-18", "70", "-9", "81"};
  const char* seats = "ABCD";
  for (int seat = 0; seat < 4; ++seat) {
    const std::string prefix = std::string("solo") + seats[seat];
    EXPECT_EQ(table.world.TextOf(table.Solo(prefix + "TurnScore")), texts[seat]) << prefix;
    EXPECT_EQ(table.world.TextOf(table.Solo(prefix + "TotalScore")), totals[seat]) << prefix;
    const Color expected =
        seat == 0 || seat == 2 ? round_titles::kScoreRed : round_titles::kScoreGreen;
    EXPECT_TRUE(SameColour(table.world.TextColorOf(table.Solo(prefix + "TurnScore")), expected))
        << prefix;
    EXPECT_EQ(table.world.IsActive(table.Solo(prefix + "Trophy")), seat == 3) << prefix;
  }
  EXPECT_EQ(table.world.SpriteOf(table.Solo("soloAAvatar")), "Images/Avatars/5");
  EXPECT_EQ(table.world.SpriteOf(table.Solo("soloBAvatar")), "Images/Avatars/7");
  EXPECT_EQ(table.world.SpriteOf(table.Solo("soloDAvatar")), "Images/Avatars/9");
  EXPECT_TRUE(table.world.IsActive(table.Solo("soloANil")));
  EXPECT_TRUE(table.world.IsActive(table.Solo("soloANilFail")));
  EXPECT_FALSE(table.world.IsActive(table.Solo("soloBNil")));
}

// Under each side's scores, why: the popup hands the round the match scored to the line
// maker (its own cases are in round_reasons_test.cpp), the solo columns named as the solo
// scoreboard names the seats.
TEST(TurnEndManager, EachSidesScoreComesWithItsReasons) {
  {
    RoundEndTable table;
    table.Load("team");
    table.SetRound({{0, 3, 4, 4}, {1, 3, 6, 3}});  // A's Nil fails; B is set
    table.Open();
    EXPECT_EQ(table.world.TextOf(table.Team("teamAReasons")),
              "made: bid 4, took 7, +40\n3 overtricks +3\n" + SeatLabels::SeatNames()[0] +
                  ": Nil failed -50");
    EXPECT_EQ(table.world.TextOf(table.Team("teamBReasons")), "set: bid 7, took 6, -70");
  }
  {
    RoundEndTable table;
    table.Load("solo");
    table.SetRound({{0, 4, 3, 5}, {1, 4, 2, 6}});
    SeatLabels::chosen().names = {"Ada", "Kira", "Bram"};  // the bots' names of this match
    table.Open();
    const char* reasons[] = {"1 trick over Nil +1\nNil failed -50", "made: bid 4, took 4, +40",
                             "set: bid 3, took 2, -30", "made: bid 5, took 6, +50\n1 overtrick +1"};
    const char* names[] = {"You", "Ada", "Kira", "Bram"};
    const char* seats = "ABCD";
    for (std::size_t seat = 0; seat < 4; ++seat) {
      const std::string prefix = std::string("solo") + seats[seat];
      EXPECT_EQ(table.world.TextOf(table.Solo(prefix + "Reasons")), reasons[seat]) << prefix;
      EXPECT_EQ(table.world.TextOf(table.Solo(prefix + "Label")), names[seat]) << prefix;
    }
  }
}

TEST(TurnEndManager, SoloSharedTopShowsNoTrophy) {
  RoundEndTable table;
  table.Load("solo");
  table.SetRound(kSoloAC);  // A and C both at 60
  table.Open();
  for (const char* trophy : {"soloATrophy", "soloBTrophy", "soloCTrophy", "soloDTrophy"})
    EXPECT_FALSE(table.world.IsActive(table.Solo(trophy))) << trophy;
}

TEST(TurnEndManager, TeamAvatarsAndNilMarksFollowTheSeats) {
  RoundEndTable table;
  table.Load("team");
  InGamePlayerInfo::chosenAvatarB() = "11";
  InGamePlayerInfo::chosenAvatarC() = "12";
  InGamePlayerInfo::chosenAvatarD() = "13";
  const int nils = GameStatsManager::counters().nilCount;
  // A made its Nil, D failed its Nil; B and C bid.
  table.SetRound({{0, 4, 5, 0}, {0, 6, 6, 1}});
  table.Open();

  // Seat A is the first player of team A and C the second; B and D fill team B in the same way.
  // Mixing up this order would put the avatars and Nil marks on the wrong players.
  EXPECT_EQ(table.world.SpriteOf(table.Team("teamA1Avatar")), "Images/Avatars/5");
  EXPECT_EQ(table.world.SpriteOf(table.Team("teamA2Avatar")), "Images/Avatars/12");
  EXPECT_EQ(table.world.SpriteOf(table.Team("teamB1Avatar")), "Images/Avatars/11");
  EXPECT_EQ(table.world.SpriteOf(table.Team("teamB2Avatar")), "Images/Avatars/13");
  EXPECT_TRUE(table.world.IsActive(table.Team("teamA1Nil")));
  EXPECT_FALSE(table.world.IsActive(table.Team("teamA1NilFail")));
  EXPECT_FALSE(table.world.IsActive(table.Team("teamA2Nil")));
  EXPECT_FALSE(table.world.IsActive(table.Team("teamB1Nil")));
  EXPECT_TRUE(table.world.IsActive(table.Team("teamB2Nil")));
  EXPECT_TRUE(table.world.IsActive(table.Team("teamB2NilFail")));
  // One more only: the user's made Nil counts, and D's failed one adds nothing.
  EXPECT_EQ(GameStatsManager::counters().nilCount, nils + 1);
}

TEST(TurnEndManager, RoundStatisticsCountTheUsersRound) {
  RoundEndTable table;
  table.Load("team");
  // Held by value, because opening the popup changes the counters and the old numbers are needed
  // for comparison.
  const GameStatsManager::Counters before = GameStatsManager::counters();
  table.SetRound(kPlainRound);  // A bid 3, took 4
  table.Open();
  const GameStatsManager::Counters& after = GameStatsManager::counters();
  EXPECT_EQ(after.winRound, before.winRound + 1);
  // The tricks taken are added, 4, and not the 3 that were bid. In a team game the total score
  // grows by the team's 52 and not by the seat's own 31.
  EXPECT_EQ(after.bidWinCount, before.bidWinCount + 4);
  EXPECT_EQ(after.totalScore, before.totalScore + kPlainTeamA);
}

// ---- the level bar and the control ----

TEST(TurnEndManager, ControlStaysLockedWhileTheLevelBarFills) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kPlainRound);
  // Toggled directly instead of through Open, whose longer wait would pass over the start of the
  // fill.
  table.turnEnd().DeckEndPopup();
  table.world.RunFor(0.45);  // open: the fill has just begun
  EXPECT_FALSE(table.world.IsInteractable(kControl));
  // The locked control still receives the tap, so Tap reports success. What matters is that the
  // popup stays open afterwards.
  ASSERT_TRUE(table.world.Tap(kControl));  // swallowed
  table.world.RunFor(0.8);
  EXPECT_FALSE(table.world.IsInteractable(kControl));
  EXPECT_TRUE(table.world.IsActive(kPopup));
  table.world.RunFor(0.25);
  EXPECT_TRUE(table.world.IsInteractable(kControl));
  // The player's score started at 0, so the round's 52 points fill 52 of the 100 needed for level
  // 1.
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/currentResult"), "52/100");
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/levelBadge/nextLevel"), "1");
  EXPECT_NEAR(
      table.world.Find(std::string(kPopup) + "/levelBar")->GetComponent<Image>()->fillAmount, 0.52f,
      1e-3);
}

// Levels are paid for one at a time: the first costs 100, the second 150 more and the third 200
// more. The score of 252 therefore shows as 252/100, then 152/150, then 2/200. Each fill takes
// about a second, and the control must stay locked until the last one ends.
TEST(TurnEndManager, TwoLevelsInOneRoundFillTheBarTwiceAndOpenTheLevelUpEachTime) {
  RoundEndTable table;
  table.world.store().SetInt("Player Score", 200);  // + 52 = 252: past 100 and 250
  table.Load("team");
  table.SetRound(kPlainRound);
  table.turnEnd().DeckEndPopup();
  table.world.RunFor(0.45);
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/currentResult"), "252/100");

  table.world.RunFor(1.0);  // first fill done: level 1, the level-up popup opens
  // The level is counted when its fill ends and not when the popup opens, so it goes up one step
  // at a time.
  EXPECT_EQ(GameStatsManager::counters().previousLevel, 1);
  EXPECT_TRUE(table.world.IsActive("Table/levelPopup"));
  // It opens over the round-end popup.
  EXPECT_GT(table.world.Find("Table/levelPopup")->SiblingIndex(),
            table.world.Find(kPopup)->SiblingIndex());
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/currentResult"), "152/150");
  EXPECT_FALSE(table.world.IsInteractable(kControl));

  table.world.RunFor(1.0);  // second fill done: level 2
  EXPECT_EQ(GameStatsManager::counters().previousLevel, 2);
  // The new level is stored as well as counted.
  EXPECT_EQ(table.world.store().GetInt("Previous Level", 0), 2);
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/currentResult"), "2/200");
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/levelBadge/nextLevel"), "3");
  EXPECT_FALSE(table.world.IsInteractable(kControl));

  table.world.RunFor(1.0);  // third fill stops short of level 3
  EXPECT_EQ(GameStatsManager::counters().previousLevel, 2);
  // Only a fill that gains no further level ends the chain and unlocks the control.
  EXPECT_TRUE(table.world.IsInteractable(kControl));
}

TEST(TurnEndManager, ControlAtMatchEndOpensNewGamePopupWithItsClose) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kBSweep);
  table.SetRound(kBSweep);
  table.Open();
  table.world.RunFor(0.4);
  const int deals = table.Count("deal");
  ASSERT_TRUE(table.world.Tap(kControl));
  EXPECT_FALSE(table.world.IsInteractable(kControl));
  table.world.RunFor(1.5);
  EXPECT_FALSE(table.world.IsActive(kPopup));
  EXPECT_TRUE(table.world.IsActive("Table/NewGamePopup"));
  EXPECT_TRUE(table.world.IsActive("Table/NewGamePopup/newCloseButton"))
      << "the player may close it and look at the finished table";
  EXPECT_EQ(table.Count("deal"), deals);
}

TEST(TurnEndManager, InterstitialFromTheSecondMatchOn) {
  for (int gameCount : {1, 2, 5}) {
    RoundEndTable table;
    table.Load("team");
    table.SetRound(kPlainRound);
    table.Open();
    table.world.RunFor(0.4);
    // Written after Load, which stores 3, so the value that counts is the one in the store when
    // the control is tapped.
    table.world.store().SetInt("Game Count", gameCount);
    // Cleared so that only what the tap itself logs is looked at.
    Log::Clear();
    ASSERT_TRUE(table.world.Tap(kControl));
    // This table has no advertising: the attempt to show one is its log line.
    EXPECT_EQ(Log::Contains("no interstitial is shown"), gameCount > 1) << gameCount;
  }
}

// ---- the round title ----

TEST(TurnEndManager, RoundTitleShowsForStrongRoundsWithoutFailedNil) {
  struct Case {
    const char* name;
    Round round;
    const char* sprite;  // null: no title
  };
  // The title compares the team's tricks with its bid: 6 + 5 = 11 on 10 is perfect, 4 + 4 = 8 on 6
  // is excellent, and 7 on 6 earns nothing. In the last case the team takes 8 on 4, but the user's
  // failed Nil rules the title out.
  const Case cases[] = {
      {"11 tricks on 10: perfect", {{5, 1, 5, 2}, {6, 1, 5, 1}}, round_titles::kPerfectIcon},
      {"8 tricks on 6: excellent", {{3, 3, 3, 3}, {4, 2, 4, 3}}, round_titles::kExcellentIcon},
      {"7 tricks on 6: none", {{3, 3, 3, 3}, {4, 3, 3, 3}}, nullptr},
      {"failed Nil on the user's side: none", {{0, 2, 4, 2}, {1, 2, 7, 3}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoundEndTable table;
    table.Load("team");
    table.SetRound(c.round);
    table.Open();
    table.world.RunFor(0.9);  // 0.2 + 0.5 + 0.3 after the opening, and the top icon's fade
    if (c.sprite == nullptr) {
      EXPECT_FALSE(table.world.IsActive(std::string(kPopup) + "/topTitleIcon"));
      // The table carries no such controller, so the log line is the trace of the call. It must
      // come with a title and not without one.
      EXPECT_FALSE(Log::Contains("TurnEndManager: no review controller on the table"));
      continue;
    }
    EXPECT_TRUE(table.world.IsActive(std::string(kPopup) + "/topTitleIcon"));
    EXPECT_TRUE(table.world.IsActive(std::string(kPopup) + "/downTitleIcon"));
    EXPECT_TRUE(table.world.IsActive(std::string(kPopup) + "/topParticle"));
    EXPECT_EQ(table.world.SpriteOf(std::string(kPopup) + "/topTitleIcon"), c.sprite);
    EXPECT_NEAR(table.world.ColorOf(std::string(kPopup) + "/topTitleIcon").a, 1.0f, 1e-3);
    // The icons settle at their own resting sizes, 0.9 for the top and 0.8 for the bottom, and not
    // at full scale.
    EXPECT_NEAR(table.world.Find(std::string(kPopup) + "/topTitleIcon")->localScale().x, 0.9f,
                1e-3);
    EXPECT_NEAR(table.world.Find(std::string(kPopup) + "/downTitleIcon")->localScale().x, 0.8f,
                1e-3);
    EXPECT_TRUE(Log::Contains("TurnEndManager: no review controller on the table"));
  }
}

// A round in which the user took a card back earns no title, however strong.
TEST(TurnEndManager, ARoundWithACardTakenBackEarnsNoTitle) {
  for (const bool takenBack : {false, true}) {
    SCOPED_TRACE(takenBack ? "taken back" : "played straight");
    RoundEndTable table;
    table.Load("team");
    table.SetRound({{5, 1, 5, 2}, {6, 1, 5, 1}}, takenBack);  // 11 tricks on 10: perfect
    ASSERT_EQ(table.driver().model()->state().roundUndone, takenBack);
    table.Open();
    table.world.RunFor(0.9);
    EXPECT_EQ(table.world.IsActive(std::string(kPopup) + "/topTitleIcon"), !takenBack);
  }
}

// The sparkles and stars go with the title: a later round's popup without a title bursts
// nothing.
TEST(TurnEndManager, ARoundWithoutATitleShowsNoneOfTheLastTitlesParticles) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound({{5, 1, 5, 2}, {6, 1, 5, 1}});  // perfect
  table.Open();
  table.world.RunFor(1.0);
  // Both bursts have to be seen running first; otherwise the checks at the end would prove
  // nothing.
  ASSERT_TRUE(table.world.IsActive(std::string(kPopup) + "/topParticle"));
  ASSERT_TRUE(table.world.IsActive(std::string(kPopup) + "/downParticle"));
  table.turnEnd().DeckEndPopup();  // closed, as the control does
  table.world.RunFor(1.0);

  table.SetRound({{3, 3, 3, 3}, {4, 3, 3, 3}});  // 7 tricks on 6: no title
  table.Open();
  table.world.RunFor(1.0);
  for (const char* part : {"/topParticle", "/downParticle", "/topTitleIcon", "/downTitleIcon"})
    EXPECT_FALSE(table.world.IsActive(std::string(kPopup) + part)) << part;
}

// The same bids and tricks earn a perfect title in a team game, so only the mode can be what holds
// it back here.
TEST(TurnEndManager, SoloRoundShowsNoTitle) {
  RoundEndTable table;
  table.Load("solo");
  table.SetRound({{5, 1, 5, 2}, {6, 1, 5, 1}});
  table.Open();
  table.world.RunFor(1.0);
  EXPECT_FALSE(table.world.IsActive(std::string(kPopup) + "/topTitleIcon"));
}

// ---- a new match while the old one is still on the table ----

TEST(TurnEndManager, NewMatchDuringCelebrationLeavesNothingOfTheOldMatch) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kASweep);
  table.SetRound(kASweep);
  table.turnEnd().DeckEndPopup();
  table.world.RunFor(0.95);  // open at 0.4 s; two confetti copies by 0.9 s
  ASSERT_EQ(TurnEndManager::MatchEnd(), "win");
  ASSERT_EQ(table.celebration().FireworkCopies(), 2);
  const float spin =
      table.world.Find(std::string(kPopup) + "/materialsWon/burstA")->localRotation();

  // What the dealer does as a new match begins.
  table.driver().NewGameDealer();
  table.turnEnd().ResetForNewMatch();
  table.world.RunFor(2.0);

  EXPECT_EQ(table.celebration().FireworkCopies(), 0);
  EXPECT_EQ(table.world.Find("Table/endTurnPopup/pos3")->ChildCount(), 0);
  EXPECT_FALSE(table.world.IsActive(kPopup));
  EXPECT_FALSE(table.world.IsActive("Table/endTurnBlack"));
  EXPECT_TRUE(table.world.IsInteractable(kControl));
  EXPECT_EQ(TurnEndManager::MatchEnd(), "");
  // The scene-long spin keeps turning.
  EXPECT_GT(table.world.Find(std::string(kPopup) + "/materialsWon/burstA")->localRotation(),
            spin + 30);

  // The next round end of the new match starts from round 1 again.
  table.SetRound(kPlainRound);
  table.Open();
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/headerTxt"), "1. Round End");
  EXPECT_NEAR(table.world.Find(kPopup)->localScale().x, 1.0f, 1e-4);
}

// The score of 252 is enough for two levels, but the reset comes after the first. The second must
// not be granted by a fill that was left running, and the level-up popup has to be closed too.
TEST(TurnEndManager, NewMatchDuringLevelChainStopsIt) {
  RoundEndTable table;
  table.world.store().SetInt("Player Score", 200);
  table.Load("team");
  table.SetRound(kPlainRound);
  table.turnEnd().DeckEndPopup();
  table.world.RunFor(1.5);  // first level gained, the second fill under way
  ASSERT_EQ(GameStatsManager::counters().previousLevel, 1);

  table.driver().NewGameDealer();
  table.turnEnd().ResetForNewMatch();
  // Longer than the two fills that remained, so a chain still alive would have reached level 2 by
  // now.
  table.world.RunFor(3.0);
  EXPECT_EQ(GameStatsManager::counters().previousLevel, 1);
  EXPECT_FALSE(table.world.IsActive("Table/levelPopup"));
  EXPECT_FALSE(table.world.IsActive(kPopup));
}

TEST(TurnEndManager, SecondToggleWhileOpeningIsIgnored) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kPlainRound);
  table.turnEnd().DeckEndPopup();
  table.world.RunFor(0.2);
  table.turnEnd().DeckEndPopup();
  table.world.RunFor(1.0);
  EXPECT_EQ(table.Count("round"), 1);  // written once
  EXPECT_EQ(table.world.TextOf(std::string(kPopup) + "/headerTxt"), "1. Round End");
  EXPECT_TRUE(Log::Contains("toggle ignored"));
}

// ---- the shortcut past the control ----

TEST(DealCardsButton, TogglesThePopupAndDealsOnward) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kPlainRound);
  table.Open();
  table.world.RunFor(0.4);
  const int deals = table.Count("deal");
  InstanceOf<DealCardsButton>()->DealCards();
  table.world.RunFor(1.0);
  EXPECT_FALSE(table.world.IsActive(kPopup));
  EXPECT_EQ(table.Count("deal"), deals + 1);
  EXPECT_EQ(table.Count("match"), 1);
}

TEST(DealCardsButton, AtADecidedMatchStartsANewOne) {
  RoundEndTable table;
  table.Load("team");
  table.SetRound(kASweep);
  table.SetRound(kASweep);
  table.Open();
  ASSERT_EQ(TurnEndManager::MatchEnd(), "win");
  ASSERT_EQ(table.Count("match"), 1);
  InstanceOf<DealCardsButton>()->DealCards();
  table.world.RunFor(1.5);
  EXPECT_EQ(table.Count("match"), 2);
  EXPECT_FALSE(table.world.IsActive(kPopup));
  EXPECT_EQ(table.celebration().FireworkCopies(), 0);
}

// "Review this match" shows once a match is decided, on a table that records its history,
// and opens the Hands screen on the newest match of that file.
TEST(TurnEndManager, DecidedMatchOffersItsReview) {
  const std::string review = std::string(kPopup) + "/reviewButton";
  {
    RoundEndTable table;
    table.Load("team");
    HandsRequest::Current().path = "no-such-history.jsonl";
    table.SetRound(kPlainRound);
    table.Open();
    EXPECT_FALSE(table.world.IsActive(review));
  }
  RoundEndTable table;
  table.world.engine().RegisterScene(kHandsSceneName, BuildHandsScene);
  table.Load("team");
  HandsRequest::Current().path = "no-such-history.jsonl";
  table.SetRound(kBSweep);
  table.SetRound(kBSweep);
  table.Open();
  table.world.RunFor(0.4);
  ASSERT_TRUE(table.world.IsActive(review));
  ASSERT_TRUE(table.world.Tap(review));
  table.world.RunFrames(1);
  EXPECT_EQ(table.world.engine().ActiveSceneName(), "Hands");
  EXPECT_EQ(HandsRequest::Current().match, HandsRequest::kNewestMatch);
  EXPECT_EQ(HandsRequest::Current().returnScene, kScene);
}

}  // namespace
