#include "match/deck_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log.h"
#include "engine/widgets.h"
#include "match/deal_manager.h"
#include "match/general_game_settings.h"
#include "match/match_equality.h"
#include "presentation/alignment_manager.h"
#include "tests/match/table_fixture.h"
#include "tests/support/model_match.h"

namespace {

// Frames of the new-match timeline at 60 fps: each wait resumes on the first frame at or
// after its start plus the wait.
constexpr int kClearFrame = 12;       // 0.2 s
constexpr int kDealFrame = 42;        // 0.7 s
constexpr int kStartFrame = 72;       // 1.2 s
constexpr int kIndicatorFrame = 102;  // 1.7 s

// Empty handles are skipped, so a table with unset indicators counts as showing none. Only the
// indicator's own flag is read, not whether its parents are active.
bool AnyIndicatorActive(TurnManager& turns) {
  for (const Ref<GameObject>& indicator : turns.turnIndicators) {
    if (indicator && indicator->activeSelf())
      return true;
  }
  return false;
}

TEST(DeckManager, ANewMatchRunsItsTimelineOnTheVirtualClock) {
  GameTable table;
  table.Load(3);
  EXPECT_EQ(table.logic().gameState, "New");

  // A match counts as played at its end, never at its start.
  table.world.RunFrames(kClearFrame);
  EXPECT_EQ(table.world.store().GetInt("Game Count"), 3);

  table.world.RunFrames(kDealFrame - kClearFrame - 1);
  EXPECT_TRUE(DeckManager::playerACards().empty());
  EXPECT_EQ(table.logic().gameState, "New");
  table.world.RunFrames(1);
  EXPECT_EQ(table.logic().gameState, "");
  EXPECT_TRUE(DeckManager::playerACardList().empty());
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(DeckManager::CardsOf(seat)->size(), 13u) << "seat " << seat;
  for (int seat = 1; seat < 4; ++seat) {
    EXPECT_EQ(DeckManager::CardListOf(seat)->size(), 13u) << "seat " << seat;
    for (const Ref<GameObject>& card : *DeckManager::CardsOf(seat))
      EXPECT_EQ(card->name(), "UNCard");
  }
  std::set<std::string> userCards;
  for (const Ref<GameObject>& card : DeckManager::playerACards())
    userCards.insert(card->name());
  EXPECT_EQ(userCards.size(), 13u);
  EXPECT_EQ(table.CardsOnTable(), 52);

  GameObject* banner = InstanceOf<AlignmentManager>()->bannerCover.get();
  table.world.RunFrames(kStartFrame - kDealFrame - 1);
  EXPECT_FALSE(banner->activeSelf());
  table.world.RunFrames(1);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(table.world.store().GetString("Last Game"), "started");

  table.world.RunFrames(kIndicatorFrame - kStartFrame - 1);
  EXPECT_FALSE(AnyIndicatorActive(table.turns()));
  table.world.RunFrames(1);
  const int seat = TurnManager::playerTurn();
  EXPECT_TRUE(table.turns().turnIndicators[static_cast<std::size_t>(seat)]->activeSelf());
}

TEST(DeckManager, WithNoMatchEverStartedTheTableWaitsForTheLayoutPopup) {
  GameTable table;
  table.Load(0);
  table.world.RunFor(3);
  EXPECT_EQ(table.world.store().GetInt("Game Count"), 0);
  EXPECT_EQ(table.CardsOnTable(), 0);
  // Only the table's own start is in the history.
  ASSERT_EQ(table.history.size(), 1u);
  EXPECT_EQ(table.history[0], "{\"event\":\"table\",\"t\":0.000}");
  EXPECT_TRUE(table.world.IsActive("alignmentPopup"));
}

TEST(DeckManager, TheTableStartKeepsOnlyACompetitiveDifficulty) {
  struct Case {
    const char* before;
    const char* after;
  };
  // Only the exact string "competative" survives the table start; an empty value, "hard" and
  // "relax" all end as "relax". The spelling is the value the game compares with, so it has to
  // match here letter for letter.
  for (const Case c : {Case{"", "relax"}, Case{"hard", "relax"}, Case{"competative", "competative"},
                       Case{"relax", "relax"}}) {
    GameTable table;
    // Set before Load, because it is the table start that normalises the value.
    GeneralGameSettings::gameDiff() = c.before;
    table.Load(1);
    EXPECT_EQ(GeneralGameSettings::gameDiff(), c.after) << '"' << c.before << '"';
  }
}

TEST(DeckManager, TheFirstThreeDealsOfASceneAreSteeredSteeredAgainAndPlain) {
  for (std::uint64_t seed : {1u, 9u, 31u}) {
    TestWorld::Options options;
    options.seed = seed;
    GameTable table(options);
    table.Load(2);
    table.world.RunFor(2);
    // Each next deal follows a round the match has finished.
    model_match::FinishRound(table.driver());
    table.driver().NewRoundDealer();
    table.world.RunFor(2);
    model_match::FinishRound(table.driver());
    table.driver().NewRoundDealer();
    table.world.RunFor(2);
    const DealManager& dealer = *InstanceOf<DealManager>();
    EXPECT_EQ(dealer.chosenPick, 5);
    const auto deals = table.Events("deal");
    ASSERT_EQ(deals.size(), 3u);
    std::vector<int> patterns;
    for (const std::string& line : deals)
      patterns.push_back(line[line.find("\"pattern\":") + 10] - '0');
    EXPECT_GE(patterns[0], 1);
    EXPECT_LE(patterns[0], 4);
    EXPECT_GE(patterns[1], 1);
    EXPECT_LE(patterns[1], 4);
    EXPECT_NE(patterns[0], patterns[1]);
    EXPECT_EQ(patterns[2], 5);
  }
}

TEST(DeckManager, ANextRoundKeepsTheTotalsAndTheSeatThatPlayedLast) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(2);
  const std::string firstDeal = table.Events("deal").at(0);

  ScoreManager& scores = table.scores();
  scores.playerABid = 4;
  scores.playerCPoint = 5;
  const int gameCount = table.world.store().GetInt("Game Count");

  // The match's round ends; the seat that played its last card bids first in the next.
  model_match::FinishRound(table.driver());
  const scoring::MatchTotals totals = ScoreManager::Totals();
  table.turns().PlayerTurnChanger();
  const int lastSeat = TurnManager::playerTurn();
  table.driver().NewRoundDealer();
  table.world.RunFrames(kClearFrame);
  EXPECT_EQ(scores.playerABid, 0);
  EXPECT_EQ(scores.playerCPoint, 0);
  EXPECT_EQ(scores.TeamTricks("A"), 0);
  EXPECT_EQ(ScoreManager::Totals(), totals);
  EXPECT_EQ(table.world.TextOf("Table/Scoreboard/TeamBoard/TeamA/ScoreTxt"),
            std::to_string(totals.teamAScore));
  EXPECT_EQ(table.CardsOnTable(), 0);

  table.world.RunFrames(kDealFrame - kClearFrame);
  EXPECT_EQ(table.CardsOnTable(), 52);
  EXPECT_EQ(TurnManager::playerTurn(), lastSeat);
  EXPECT_EQ(table.world.store().GetInt("Game Count"), gameCount);
  const auto deals = table.Events("deal");
  ASSERT_EQ(deals.size(), 2u);
  EXPECT_NE(deals[1].find("\"round\":2"), std::string::npos);
  EXPECT_EQ(table.Events("match").size(), 1u);

  table.world.RunFrames(kIndicatorFrame - kDealFrame);
  EXPECT_TRUE(table.turns().turnIndicators[static_cast<std::size_t>(lastSeat)]->activeSelf());
}

TEST(DeckManager, ANewMatchResetsEveryTotal) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(2);
  // The first round is scored: team A's and B's totals are far from 0.
  model_match::FinishRound(table.driver());
  const scoring::MatchTotals old = ScoreManager::Totals();
  ASSERT_NE(old.teamAScore, 0);
  table.driver().StartRelaxGame();
  table.world.RunFrames(kClearFrame);
  // Until the new match is dealt the boxes show 0, not the old match's totals.
  EXPECT_EQ(table.world.TextOf("Table/Scoreboard/TeamBoard/TeamA/ScoreTxt"), "0");
  EXPECT_EQ(table.world.TextOf("Table/Scoreboard/TeamBoard/TeamB/ScoreTxt"), "0");
  table.world.RunFrames(kDealFrame - kClearFrame);
  EXPECT_EQ(ScoreManager::Totals(), scoring::MatchTotals{});
  EXPECT_EQ(table.driver().model()->state().round, 1);
}

// A new match started at any moment of a running one: nothing of the old match acts on
// the new one, and the new one runs its own timeline in full.
TEST(DeckManager, ANewMatchAtAnyMomentLeavesNothingOfTheOldOneActing) {
  struct Case {
    int frame;  // when the new match is asked for, after the first one started
    bool firstDealt;
  };
  for (const Case c : {Case{3, false}, Case{20, false}, Case{50, true}, Case{78, true},
                       Case{95, true}, Case{110, true}}) {
    GameTable table;
    table.Load(3);
    table.world.RunFrames(c.frame);
    Engine& engine = table.world.engine();
    const ScopeId oldScope = engine.MatchScope();

    table.driver().StartCompetativeGame();
    EXPECT_EQ(engine.Routines().CountInScope(oldScope), 0) << "frame " << c.frame;
    EXPECT_EQ(engine.Tweens().CountInScope(oldScope), 0) << "frame " << c.frame;
    EXPECT_EQ(table.logic().gameState, "New");

    // Until the new match's own indicator time nothing may show a turn, whatever the old
    // match had pending; then exactly the new first bidder's indicator shows.
    table.world.RunFrames(kIndicatorFrame - 1);
    EXPECT_FALSE(AnyIndicatorActive(table.turns())) << "frame " << c.frame;
    table.world.RunFrames(1);
    const int seat = TurnManager::playerTurn();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(table.turns().turnIndicators[static_cast<std::size_t>(i)]->activeSelf(), i == seat)
          << "frame " << c.frame << " seat " << i;
    }
    table.world.RunFor(1);

    EXPECT_EQ(table.CardsOnTable(), 52) << "frame " << c.frame;
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(DeckManager::CardsOf(s)->size(), 13u);
    EXPECT_EQ(table.Events("deal").size(), c.firstDealt ? 2u : 1u) << "frame " << c.frame;
    EXPECT_EQ(table.Events("abandon").size(), c.firstDealt ? 1u : 0u) << "frame " << c.frame;
    EXPECT_EQ(GeneralGameSettings::gameDiff(), "competative");
    // The old match counts as played (and lost) only when it had begun.
    EXPECT_EQ(table.world.store().GetInt("Game Count"), c.firstDealt ? 4 : 3)
        << "frame " << c.frame;
    EXPECT_EQ(table.world.store().GetString("Last Matches"), c.firstDealt ? "L" : "")
        << "frame " << c.frame;
  }
}

TEST(DeckManager, ANewMatchDuringANextRoundDealStopsThatDeal) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(2);
  table.driver().NewRoundDealer();
  // Seventeen frames in, the reset of frame 12 has run and the deal of frame 42 has not.
  table.world.RunFrames(kClearFrame + 5);  // reset done, deal pending
  table.driver().StartRelaxGame();
  table.world.RunFor(2.5);
  const auto deals = table.Events("deal");
  ASSERT_EQ(deals.size(), 2u);
  // Two deals in total, the second being round 1 of match 2, show that round 2 of the first match
  // was never dealt.
  EXPECT_NE(deals[1].find("\"match\":2,\"round\":1"), std::string::npos);
  EXPECT_EQ(table.CardsOnTable(), 52);
}

TEST(DeckManager, AStoredLengthOutsideTheTablesPlaysTheShortMatch) {
  GameTable table;
  table.world.store().SetInt("App Session", 1);  // no first-run step to overwrite it
  table.world.store().SetString("Game Type", "team");
  table.world.store().SetInt("Game Lenght", 7);
  table.Load(3);
  EXPECT_EQ(GeneralGameSettings::chosenScore(), 0);
  EXPECT_TRUE(Log::Contains("Game Lenght"));
  // The match event is written with the deal at 0.7 s, so one second is enough to see it.
  table.world.RunFor(1);
  const auto matches = table.Events("match");
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_NE(matches[0].find("\"length\":0,\"target\":250,\"nil\":50"), std::string::npos);
}

TEST(DeckManager, TheHandHistoryRecordsTheMatchAndTheDealAsDealt) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(1);
  ASSERT_EQ(table.history.size(), 3u);
  EXPECT_EQ(table.history[0], "{\"event\":\"table\",\"t\":0.000}");
  const std::string& match = table.history[1];
  EXPECT_EQ(match.rfind("{\"event\":\"match\",\"t\":0.700,\"match\":1,\"id\":\"", 0), 0u) << match;
  EXPECT_NE(match.find("\",\"mode\":\"team\","), std::string::npos) << match;
  EXPECT_NE(match.find("\"start\":" + std::to_string(TurnManager::playerTurn()) + ",\"names\":["),
            std::string::npos)
      << match;
  const std::string& deal = table.history[2];
  // Seat B's first dealt card is the first of its name list (nothing played yet).
  EXPECT_NE(deal.find("],[\"" + DeckManager::playerBCardList().front() + "\""), std::string::npos)
      << deal;
}

TEST(DeckManager, GeneratingCardsWithAnEmptyHandMakesNothing) {
  GameTable table;
  table.Load(0);
  // The hand lists are static, so they are emptied explicitly instead of trusting whatever is in
  // them.
  DeckManager::ClearHandLists();
  table.driver().GenerateCards();
  EXPECT_TRUE(Log::Contains("Player Does not have Card!"));
  EXPECT_EQ(table.CardsOnTable(), 0);
}

TEST(DeckManager, DeletingAllCardsKeepsTheTemplate) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(1);
  ASSERT_EQ(table.CardsOnTable(), 52);
  table.driver().DeleteAllCards();
  // The count is taken a frame later, which leaves room for destruction that takes effect at the
  // end of a frame.
  table.world.RunFrames(1);
  EXPECT_EQ(table.CardsOnTable(), 0);
  ASSERT_TRUE(table.driver().cards);
  EXPECT_NE(table.driver().cards->GetComponent<Card>(), nullptr);
  for (const Ref<GameObject>& card : DeckManager::playerACards())
    EXPECT_FALSE(card);  // the handles read as gone
}

TEST(DeckManager, AThrownBotCardLeavesTheFirstListHoldingIt) {
  GameTable table;
  table.Load(0);
  // No real deal gives H05 to two seats. It is doubled here to show that the hands are searched in
  // seat order and that the search stops at the first match: B loses it, C keeps it.
  DeckManager::playerBCardList() = {"H05", "S01"};
  DeckManager::playerCCardList() = {"H05", "C02"};
  DeckManager::playerDCardList() = {"D09"};
  table.driver().RemoveThrownCard("H05");
  EXPECT_EQ(DeckManager::playerBCardList(), (std::vector<std::string>{"S01"}));
  EXPECT_EQ(DeckManager::playerCCardList(), (std::vector<std::string>{"H05", "C02"}));
  table.driver().RemoveThrownCard("D09");
  table.driver().RemoveThrownCard("S13");  // nobody holds it: nothing happens
  EXPECT_TRUE(DeckManager::playerDCardList().empty());
  EXPECT_EQ(DeckManager::playerCCardList().size(), 2u);
}

TEST(DeckManager, AThrownUserCardLeavesItsSuitList) {
  GameTable table;
  table.Load(3);
  table.world.RunFor(1);
  AlignmentManager& layout = *InstanceOf<AlignmentManager>();
  // The four suit lists together must hold the user's hand exactly once, so their sizes add up to
  // 13 whatever the suits are.
  const std::size_t total = layout.listOfDiamonds.size() + layout.listOfClubs.size() +
                            layout.listOfHearts.size() + layout.listOfSpades.size();
  ASSERT_EQ(total, 13u);
  GameObject* card = DeckManager::playerACards().front().get();
  table.driver().RemoveFromSuits(card);
  const std::size_t after = layout.listOfDiamonds.size() + layout.listOfClubs.size() +
                            layout.listOfHearts.size() + layout.listOfSpades.size();
  EXPECT_EQ(after, 12u);
  table.driver().RemoveFromSuits(card);  // no longer in any list
  EXPECT_EQ(layout.listOfDiamonds.size() + layout.listOfClubs.size() + layout.listOfHearts.size() +
                layout.listOfSpades.size(),
            12u);
}

TEST(DeckManager, TheStartingSeatFollowsTheDraws) {
  struct Case {
    int draw;
    int second;
    int seat;
  };
  for (const Case c : {Case{49, 3, 0}, Case{50, 2, 2}}) {
    GameTable table;
    table.Load(0);
    table.world.random().PushInts({c.draw, c.second});
    table.driver().PickingStartingPlayer();
    EXPECT_EQ(table.driver().startSeat(), c.seat);
  }
}

}  // namespace

// ---- the collaborators ----

TEST(DeckManager, MissingCollaboratorsAreNamedOnceAndOneAddedLaterIsStillUsed) {
  // Builds its own scene with just GameLogic and DeckManager, because GameTable would bring the
  // very collaborators that have to be absent.
  TestWorld world;
  world.engine().RegisterScene("BareDriver", [](Scene& scene) {
    GameObject* managers = GameObject::Create("Managers", scene.Root());
    managers->AddComponent<GameLogic>();
    managers->AddComponent<DeckManager>();
  });
  // A count of 0 keeps a match from starting on load, so the only rounds are those asked for
  // below.
  world.store().SetInt("Game Count", 0);
  Log::Clear();
  world.Load("BareDriver");
  // All the absent collaborators share one log line, so the prefix must occur exactly once.
  ASSERT_EQ(Log::Count("DeckManager:"), 1);
  EXPECT_TRUE(
      Log::Contains("DeckManager: missing on the table: hand layout, dealer, bidding, bots"));
  EXPECT_TRUE(Log::Contains(", advertising"));
  EXPECT_FALSE(Log::Contains("trick state"));

  // The scores arrive after the driver started: the next round's reset still reaches them.
  GameObject* late = GameObject::Create("Late", world.Find("Managers"));
  ScoreManager* scores = late->AddComponent<ScoreManager>();
  // A frame passes before the component is used, so that it can finish joining the scene.
  world.RunFrames(1);
  scores->playerABid = 3;
  InstanceOf<DeckManager>()->NewRoundDealer();
  // 0.3 s is past the reset at 0.2 s but short of the deal at 0.7 s, which this table has no
  // dealer for.
  world.RunFor(0.3);
  EXPECT_EQ(scores->playerABid, 0);
}
