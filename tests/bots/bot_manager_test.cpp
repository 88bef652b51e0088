// The bots' turns on the real table: the wait, the hold while the spades-broken
// announcement runs, the guard of a new match, and the view of the table a bot decides on.
#include "bots/bot_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "match/card.h"
#include "match/general_game_settings.h"
#include "match/throw_card_manager.h"
#include "presentation/spades_broken_manager.h"
#include "tests/match/table_fixture.h"
#include "tests/support/model_match.h"

namespace {

// Whether the table carries the card-play components (a test fails cleanly otherwise).
bool TablePlays() {
  return InstanceOf<ThrowCardManager>() != nullptr && InstanceOf<BotManager>() != nullptr &&
         InstanceOf<SpadesBrokenManager>() != nullptr;
}

std::string FieldOf(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  std::size_t begin = line.find(tag) + tag.size();
  if (line[begin] == '"')
    return line.substr(begin + 1, line.find('"', begin + 1) - begin - 1);
  return line.substr(begin, line.find_first_of(",}", begin) - begin);
}

// Seat B holds every spade, C every heart, D every diamond and the user every club.
match::DealCommand SuitPerSeat() {
  match::DealCommand deal;
  const char* suits[4] = {"C", "S", "H", "D"};
  for (int seat = 0; seat < 4; ++seat) {
    for (int rank = 1; rank <= 13; ++rank)
      deal.hands[static_cast<std::size_t>(seat)].push_back(cards::CardName(suits[seat], rank));
  }
  return deal;
}

// A table dealt by the test, the match in play dealt the same, with `leader` to bid first
// and lead. Everyone bid 3 (`bids` otherwise); nobody has played yet.
class BotTable : public GameTable {
 public:
  explicit BotTable(int leader = 1, const match::DealCommand& deal = SuitPerSeat(),
                    std::array<int, 4> bids = {3, 3, 3, 3}) {
    Load(0);
    for (int seat = 0; seat < 4; ++seat)
      *DeckManager::CardListOf(seat) = deal.hands[static_cast<std::size_t>(seat)];
    TurnManager::turnPath() = "anticlock";
    GeneralGameSettings::gameMode() = "team";
    GeneralGameSettings::gameDiff() = "competative";
    model_match::Begin(driver(), "team", "anticlock", leader, deal, 0, "competative");
    for (int i = 0; i < 4; ++i) {
      const int seat = (leader + i) % 4;
      driver().Send(match::BidCommand{seat, bids[static_cast<std::size_t>(seat)]});
    }
    driver().GenerateCards();
    ScoreManager& s = scores();
    s.playerABid = bids[0];
    s.playerBBid = bids[1];
    s.playerCBid = bids[2];
    s.playerDBid = bids[3];
    world.RunFor(3);
  }

  BotManager& bots() { return *InstanceOf<BotManager>(); }
  std::vector<std::string> Plays() const { return Events("play"); }
};

TEST(BotManager, ABotWaitsWhileTheAnnouncementRunsAndPlaysWithinATenthAfter) {
  BotTable table;
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  // B leads, holding only spades: its spade lead breaks spades and starts the announcement.
  ASSERT_EQ(TurnManager::playerTurn(), 1);
  table.driver().RegularTurnStart();
  const double start = table.world.Seconds();
  table.world.RunFor(0.75);
  ASSERT_EQ(table.Plays().size(), 1u);
  const double lead = std::stod(FieldOf(table.Plays()[0], "t"));
  EXPECT_TRUE(table.driver().model()->state().spadesBroken);
  SpadesBrokenManager& announcement = *InstanceOf<SpadesBrokenManager>();
  ASSERT_TRUE(announcement.animProtection);

  // C's turn comes 0.7 s after the lead, but C holds its card until the announcement ends
  // 1.6 s after the lead.
  double released = -1;
  while (table.Plays().size() < 2 && table.world.Seconds() < start + 5) {
    table.world.RunFrames(1);
    if (released < 0 && !announcement.animProtection)
      released = table.world.engine().SceneSeconds();
  }
  ASSERT_EQ(table.Plays().size(), 2u);
  const double second = std::stod(FieldOf(table.Plays()[1], "t"));
  EXPECT_GE(second - lead, SpadesBrokenManager::kAnnouncementSeconds - 1e-6);
  EXPECT_LE(second - released, BotManager::kAnnouncementPollSeconds + 1e-6);
  EXPECT_EQ(FieldOf(table.Plays()[1], "seat"), "2");

  // With no announcement running the next bot plays 0.7 s after the card before it.
  table.world.RunFor(0.8);
  ASSERT_EQ(table.Plays().size(), 3u);
  const double third = std::stod(FieldOf(table.Plays()[2], "t"));
  EXPECT_NEAR(third - second, 0.7, 0.02);
}

TEST(BotManager, NoBotTurnStartsWhileANewMatchIsBeingDealt) {
  BotTable table(2);
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  ASSERT_EQ(TurnManager::playerTurn(), 2);
  table.logic().gameState = "New";
  table.bots().BotPlay();
  table.world.RunFor(1.0);
  EXPECT_TRUE(table.Plays().empty());
  table.logic().gameState.clear();
  table.bots().BotPlay();
  table.world.RunFor(0.55);
  EXPECT_EQ(table.Plays().size(), 1u);
}

TEST(BotManager, TheBotDecidesOnTheTableAsItStands) {
  // B bid Nil; everyone else 3.
  BotTable table(1, SuitPerSeat(), {3, 0, 3, 3});
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  table.logic().gameState = "New";  // the test throws the cards
  ThrowCardManager& play = *InstanceOf<ThrowCardManager>();
  // B leads its spades (it holds nothing else) and takes the first trick.
  for (const auto& [seat, card] :
       std::vector<std::pair<int, std::string>>{{1, "S07"}, {2, "H01"}, {3, "D01"}}) {
    ASSERT_EQ(TurnManager::playerTurn(), seat);
    play.BotThrowCard(card, *DeckManager::CardsOf(seat));
  }
  ASSERT_EQ(TurnManager::playerTurn(), 0);
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    if (card && card->name() == "C01") {
      play.ThrowCard(card.get());
      break;
    }
  }
  table.world.RunFor(2.5);  // the trick is gathered to B
  ASSERT_EQ(TurnManager::playerTurn(), 1) << "B won the trick";
  play.BotThrowCard("S08", DeckManager::playerBCards());
  ASSERT_EQ(TurnManager::playerTurn(), 2);
  GeneralGameSettings::gameDiff() = "relax";

  const bots::BotPosition position = table.bots().PositionOf(2, DeckManager::playerCCardList());
  EXPECT_EQ(position.seat, 2);
  EXPECT_EQ(position.cardList, DeckManager::playerCCardList());
  EXPECT_EQ(position.trick.chosenSuit, "S");
  EXPECT_EQ(position.trick.highest, 8);
  EXPECT_EQ(position.trick.highestPlayer, "1");
  ASSERT_EQ(position.trick.cards.size(), 1u);
  EXPECT_EQ(position.trick.cards[0].card, "S08");
  EXPECT_EQ(position.trick.cards[0].seat, 1);
  EXPECT_EQ(position.thrownCardRecords, (std::vector<std::string>{"S07", "H01", "D01", "C01"}));
  EXPECT_EQ(position.bids, (std::array<int, 4>{3, 0, 3, 3}));
  EXPECT_EQ(position.points, (std::array<int, 4>{0, 1, 0, 0}));
  EXPECT_EQ(position.gameMode, "team");
  EXPECT_EQ(position.gameDiff, "relax");
  EXPECT_TRUE(position.spadesBroken);
}

TEST(BotManager, ANilBidderPlaysTheNilProcedure) {
  // B holds the queen of hearts and twelve spades, C the other hearts and the ace of spades.
  match::DealCommand deal = SuitPerSeat();
  deal.hands[1].back() = "H12";
  deal.hands[2][11] = "S13";
  BotTable table(1, deal, {3, 3, 0, 3});
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  GameLogic& logic = table.logic();
  // C bid Nil and follows the queen of hearts: it stays under it with the jack.
  logic.gameState = "New";
  ASSERT_EQ(TurnManager::playerTurn(), 1);
  InstanceOf<ThrowCardManager>()->BotThrowCard("H12", DeckManager::playerBCards());
  ASSERT_EQ(TurnManager::playerTurn(), 2);
  EXPECT_EQ(DeckManager::playerBCardList().size(), 12u);
  EXPECT_EQ(DeckManager::playerCCardList().size(), 13u);
  logic.gameState.clear();
  table.bots().BotPlay();
  table.world.RunFor(0.55);
  ASSERT_EQ(table.Plays().size(), 2u);
  EXPECT_EQ(FieldOf(table.Plays()[1], "card"), "H11");
  EXPECT_EQ(table.bots().suitLists.heartsList.size(), 12u);
}

}  // namespace
