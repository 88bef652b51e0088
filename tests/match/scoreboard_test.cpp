#include "match/scoreboard_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/log.h"
#include "match/turn_end_manager.h"
#include "tests/bidding/bidding_table.h"
#include "tests/match/table_fixture.h"

namespace {

using bidding_test::Config;
using bidding_test::SameColour;
using bidding_test::Table;

constexpr const char* kTeamA = "Table/Scoreboard/TeamBoard/TeamA";
constexpr const char* kTeamB = "Table/Scoreboard/TeamBoard/TeamB";
const Color kRed = Color::Rgb255(255, 84, 91);
const Color kGold = Color::Rgb255(255, 193, 59);
const Color kGreen = Color::Rgb255(44, 255, 104);

// The box is turned into a std::string first because two plain character pointers can't be joined
// with +.
std::string Part(const char* box, const char* part) {
  return std::string(box) + "/" + part;
}

TEST(ScoreboardManager, TeamBidIsThePartnersSum) {
  Table table;
  table.board().NewGameScoreboard();
  table.scores().playerABid = 3;
  table.board().ImplementBidding(0);
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "BidTxt")), "3");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "BidTxt")), kGold));
  table.scores().playerCBid = 4;
  table.board().ImplementBidding(2);
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "BidTxt")), "7");
  EXPECT_EQ(table.scores().TeamBid("A"), 7);
  EXPECT_EQ(table.world().TextOf(Part(kTeamB, "BidTxt")), "0");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamB, "BidTxt")), Color::White()));
  // The pulse on its bounce curve ends at rest.
  table.world().RunFor(0.6);
  EXPECT_FLOAT_EQ(table.world().Find(Part(kTeamA, "BidTxt"))->localScale().x, 1.0f);
}

TEST(ScoreboardManager, SoloModeIgnoresBids) {
  Table table(Config().Mode("solo"));
  table.board().NewGameScoreboard();
  table.scores().playerABid = 5;
  table.board().ImplementBidding(0);
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "BidTxt")), "0");
}

TEST(ScoreboardManager, ReachingTheBidStampsTheTickAndShowsTheLiveTotal) {
  Table table;
  ScoreManager& s = table.scores();
  // Team A's total is 40: four bid and taken in the first round.
  model_match::BeginWithTotals(table.driver(), "team", {2, 1, 2, 1}, {2, 5, 2, 4});
  table.board().NewGameScoreboard();
  s.playerABid = 3;
  s.playerCBid = 4;
  table.board().ImplementBidding(2);
  for (int trick = 0; trick < 6; ++trick)
    table.bidding().ScoreAdjustment(trick % 2 == 0 ? 0 : 2);
  table.world().RunFor(0.6);
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "PointTxt")), "6");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "PointTxt")), Color::White()));
  EXPECT_FALSE(table.world().IsActive(Part(kTeamA, "Tick")));
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "ScoreTxt")), "40");
  EXPECT_FALSE(Log::Contains("ScoreboardManager: no SmileManager"));

  table.bidding().ScoreAdjustment(0);
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "PointTxt")), "7");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "PointTxt")), kGreen));
  EXPECT_TRUE(table.world().IsActive(Part(kTeamA, "Tick")));
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "ScoreTxt")), "110");  // 40 + 70
  EXPECT_TRUE(Log::Contains("ScoreboardManager: no SmileManager"));
  table.world().RunFor(1.0);
  GameObject* tick = table.world().Find(Part(kTeamA, "Tick"));
  EXPECT_NEAR(tick->localScale().x, ScoreboardManager::kTickRestingScale, 1e-4);
  EXPECT_NEAR(tick->GetComponent<Image>()->color.a, 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(table.world().Find(kTeamA)->localScale().x, 1.0f);

  Log::Clear();
  table.bidding().ScoreAdjustment(2);
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "ScoreTxt")), "111");
  EXPECT_FALSE(Log::Contains("ScoreboardManager: no SmileManager"));
}

TEST(ScoreboardManager, FailedNilWithholdsTheSuccessReaction) {
  Table table;
  ScoreManager& s = table.scores();
  table.board().NewGameScoreboard();
  s.playerABid = 0;
  s.playerCBid = 2;
  table.board().ImplementBidding(2);
  table.nils().SetPlayerNilState(0);
  table.bidding().ScoreAdjustment(0);  // A's Nil fails
  // Clearing after A's trick limits the log check to the trick that brings the team to its bid.
  Log::Clear();
  table.bidding().ScoreAdjustment(2);  // 2 tricks on a bid of 2
  // The green count and the reaction are decided apart: reaching 2 of 2 still colours the text,
  // though the failed Nil holds the reaction back.
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "PointTxt")), kGreen));
  EXPECT_FALSE(Log::Contains("ScoreboardManager: no SmileManager"));
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "ScoreTxt")), "-30");  // 20 - 50
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "ScoreTxt")), kRed));
}

TEST(ScoreboardManager, DoubleNilTeamIsGreenOnItsFirstTrick) {
  Table table;
  table.board().NewGameScoreboard();
  table.board().ImplementBidding(1);  // B and D both bid Nil: team bid 0
  // With a bid of 0 the first trick already goes past the bid, so a comparison for equality after
  // a trick would miss this case.
  table.bidding().ScoreAdjustment(3);
  EXPECT_EQ(table.world().TextOf(Part(kTeamB, "PointTxt")), "1");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamB, "PointTxt")), kGreen));
  EXPECT_TRUE(table.world().IsActive(Part(kTeamB, "Tick")));
}

TEST(ScoreboardManager, NegativeTotalsAreRed) {
  Table table;
  // Team A was set on a bid of 3 (-30); B bid 2 and took 11 (29).
  model_match::BeginWithTotals(table.driver(), "team", {2, 1, 1, 1}, {1, 6, 1, 5});
  table.board().NewGameScoreboard();
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "ScoreTxt")), "-30");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "ScoreTxt")), kRed));
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamB, "ScoreTxt")), Color::White()));
  table.scores().playerABid = 1;
  table.scores().playerCBid = 1;
  table.board().ImplementBidding(2);
  table.bidding().ScoreAdjustment(0);
  table.bidding().ScoreAdjustment(2);
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "ScoreTxt")), "-10");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "ScoreTxt")), kRed));
  table.board().TeamScoreForNil("B", 50);
  EXPECT_EQ(table.world().TextOf(Part(kTeamB, "ScoreTxt")), "-21");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamB, "ScoreTxt")), kRed));
}

TEST(ScoreboardManager, SoloTotalMovesOnlyFromTheTrickThatReachesTheBid) {
  Table table(Config().Mode("solo"));
  // B bid 2 and took 7 (25); D was set on a bid of 1 (-10).
  model_match::BeginWithTotals(table.driver(), "solo", {1, 2, 1, 1}, {3, 7, 3, 0});
  table.board().NewGameScoreboard();
  EXPECT_FALSE(table.world().IsActive("Table/Scoreboard/TeamBoard"));
  EXPECT_TRUE(table.world().IsActive("Table/Scoreboard/SoloB"));
  EXPECT_TRUE(SameColour(table.world().TextColorOf("Table/Scoreboard/SoloD/Txt"), kRed));
  table.scores().playerBBid = 3;
  const char* expected[] = {"25", "25", "55", "56"};
  for (const char* text : expected) {
    table.bidding().ScoreAdjustment(1);
    EXPECT_EQ(table.world().TextOf("Table/Scoreboard/SoloB/Txt"), text);
  }
}

TEST(ScoreboardManager, ResetShowsTheModesBoxesWithTheirEntrance) {
  Table table;
  table.board().NewGameScoreboard();
  EXPECT_TRUE(table.world().IsActive("Table/Scoreboard/TeamBoard"));
  EXPECT_FALSE(table.world().IsActive("Table/Scoreboard/SoloA"));
  EXPECT_FLOAT_EQ(table.world().Find(kTeamA)->localScale().x, 0.0f);
  table.world().RunFor(0.15);
  // Team B's box is still at 0 after 0.15 s, so its entrance must not show before then.
  EXPECT_FLOAT_EQ(table.world().Find(kTeamB)->localScale().x, 0.0f);
  table.world().RunFor(0.6);
  EXPECT_FLOAT_EQ(table.world().Find(kTeamA)->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(table.world().Find(kTeamB)->localScale().x, 1.0f);

  // A round's marks go at the next reset.
  table.scores().playerABid = 1;
  table.board().ImplementBidding(0);
  table.bidding().ScoreAdjustment(0);
  // The tick has to be showing first, or the check after the reset would pass without proving
  // anything.
  ASSERT_TRUE(table.world().IsActive(Part(kTeamA, "Tick")));
  table.board().NewGameScoreboard();
  EXPECT_FALSE(table.world().IsActive(Part(kTeamA, "Tick")));
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "BidTxt")), "0");
  EXPECT_EQ(table.world().TextOf(Part(kTeamA, "PointTxt")), "0");
  EXPECT_TRUE(SameColour(table.world().TextColorOf(Part(kTeamA, "PointTxt")), Color::White()));

  // The mode is changed on the same table, so the next reset has to read it again and swap the
  // team board for the four solo boxes.
  GeneralGameSettings::gameMode() = "solo";
  table.board().NewGameScoreboard();
  EXPECT_FALSE(table.world().IsActive("Table/Scoreboard/TeamBoard"));
  for (const char* box : {"SoloA", "SoloB", "SoloC", "SoloD"})
    EXPECT_TRUE(table.world().IsActive(std::string("Table/Scoreboard/") + box)) << box;
}

TEST(ScoreboardManager, ResetTeamBidTextsZeroesBothBids) {
  Table table;
  table.scores().playerBBid = 5;
  // This brings the 5 to B's text first, so the 0 below can only come from the reset.
  table.board().ImplementBidding(1);
  table.board().ResetTeamBidTexts();
  EXPECT_EQ(table.world().TextOf(Part(kTeamB, "BidTxt")), "0");
}

// ---- the round just scored ----

// The rounds of a match; after the last one's last trick the board shows the match's totals,
// a set side's and seat's too (it kept their old totals until the next deal).
struct ScoredCase {
  const char* name;
  const char* mode;
  std::vector<std::array<std::array<int, 4>, 2>> rounds;  // bids, then tricks
  std::vector<int> totals;                                // team A, B or seats A to D
};

TEST(ScoreboardManager, ShowsTheScoredTotalsAsSoonAsTheLastTrickIsIn) {
  const ScoredCase cases[] = {
      {"a side set in its second round: 40, then 6 bid and 4 taken",
       "team",
       {{{{2, 1, 2, 1}, {2, 5, 2, 4}}}, {{{3, 1, 3, 1}, {2, 5, 2, 4}}}},
       {-20, 54}},
      {"the user's side set at once", "team", {{{{6, 3, 7, 3}, {0, 6, 0, 7}}}}, {-130, 67}},
      {"two solo seats set", "solo", {{{{3, 4, 2, 1}, {5, 3, 4, 1}}}}, {32, -40, 22, 10}},
  };
  for (const ScoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameTable table;
    table.Load(0);  // the first-match popup waits: nothing else plays
    table.driver().BeginMatch(match::MatchConfig::For(c.mode, "relax", 0, "anticlock", 1, 0));
    GeneralGameSettings::gameMode() = c.mode;
    ScoreboardManager& board = *InstanceOf<ScoreboardManager>();
    for (const auto& [bids, tricks] : c.rounds) {
      board.NewGameScoreboard();  // as each deal does
      model_match::PlayRound(table.driver(), bids, tricks);
    }
    InstanceOf<TurnEndManager>()->DeckEndPopup();
    table.world.RunFrames(1);
    const bool solo = std::string(c.mode) == "solo";
    const std::vector<Text*> boxes =
        solo ? std::vector<Text*>{board.playerATxt.get(), board.playerBTxt.get(),
                                  board.playerCTxt.get(), board.playerDTxt.get()}
             : std::vector<Text*>{board.teamAScoreTxt.get(), board.teamBScoreTxt.get()};
    ASSERT_EQ(boxes.size(), c.totals.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i]->text, std::to_string(c.totals[i])) << i;
      EXPECT_TRUE(SameColour(boxes[i]->color, c.totals[i] < 0 ? kRed : Color::White())) << i;
    }
    // The popup, once open, says the same.
    table.world.RunFor(1.05);
    const std::string total = solo ? "Table/endTurnPopup/soloContainer/soloBTotalScore"
                                   : "Table/endTurnPopup/teamContainer/teamATotalScore";
    EXPECT_EQ(table.world.TextOf(total), std::to_string(c.totals[solo ? 1 : 0]));
  }
}

// With the bags rule each side's bags stand under its box, and the round end shows the
// penalty in the total and in the side's reasons; without it no bags are shown.
TEST(ScoreboardManager, WithTheBagsRuleEachSideShowsItsBags) {
  for (const bool bags : {true, false}) {
    SCOPED_TRACE(bags ? "bags on" : "bags off");
    GameTable table;
    table.Load(0);
    house_rules::HouseRules rules;
    rules.bags = bags;
    table.driver().BeginMatch(
        match::MatchConfig::For("team", "relax", 0, "anticlock", 1, 0, rules));
    GeneralGameSettings::gameMode() = "team";
    ScoreboardManager& board = *InstanceOf<ScoreboardManager>();
    TurnEndManager& roundEnd = *InstanceOf<TurnEndManager>();
    // B bids 2 and takes 9 twice: 7 bags, then 14, of which 10 cost 100.
    model_match::PlayRound(table.driver(), {2, 1, 2, 1}, {2, 5, 2, 4});
    roundEnd.DeckEndPopup();
    table.world.RunFor(1.05);
    EXPECT_EQ(board.teamBagsTxt[1]->gameObject()->parent()->activeSelf(), bags);
    if (bags) {
      EXPECT_EQ(board.teamBagsTxt[0]->text, "0 bags");
      EXPECT_EQ(board.teamBagsTxt[1]->text, "7 bags");
    }
    roundEnd.DeckEndPopup();
    table.world.RunFor(0.5);
    board.NewGameScoreboard();  // as the next deal does
    model_match::PlayRound(table.driver(), {3, 1, 3, 1}, {2, 5, 2, 4});
    roundEnd.DeckEndPopup();
    table.world.RunFor(1.05);
    EXPECT_EQ(board.teamBScoreTxt->text, bags ? "-46" : "54");
    const std::string reasons = table.world.TextOf("Table/endTurnPopup/teamContainer/teamBReasons");
    if (bags) {
      EXPECT_EQ(board.teamBagsTxt[1]->text, "4 bags");
      EXPECT_EQ(reasons, "made: bid 2, took 9, +20\n7 overtricks +7\nbag penalty -100\nbags: 4");
    } else {
      EXPECT_FALSE(board.teamBagsTxt[0]->gameObject()->parent()->activeSelf());
      EXPECT_EQ(reasons, "made: bid 2, took 9, +20\n7 overtricks +7");
    }
  }
}

}  // namespace
