// The card play of whole rounds on the real table: the user's taps through the hit test,
// the bots' turns, trick resolution, the end of a round and new matches started in the
// middle of a trick.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bidding/bidding_manager.h"
#include "bots/bot_manager.h"
#include "engine/log.h"
#include "match/card.h"
#include "match/throw_card_manager.h"
#include "match/trick_rules.h"
#include "presentation/spades_broken_manager.h"
#include "tests/match/table_fixture.h"

namespace {

// Whether the table carries the card-play components (a test fails cleanly otherwise).
bool TablePlays() {
  return InstanceOf<ThrowCardManager>() != nullptr && InstanceOf<BotManager>() != nullptr &&
         InstanceOf<SpadesBrokenManager>() != nullptr;
}

// A field of a hand-history line: the number after "key": or the text in quotes.
std::string FieldOf(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos)
    return {};
  std::size_t begin = at + tag.size();
  if (line[begin] == '"') {
    const std::size_t end = line.find('"', begin + 1);
    return line.substr(begin + 1, end - begin - 1);
  }
  std::size_t end = line.find_first_of(",}", begin);
  return line.substr(begin, end - begin);
}

int IntField(const std::string& line, const std::string& key) {
  return std::stoi(FieldOf(line, key));
}

// The table playing whole rounds: the user bids 3 and taps the first tappable card of
// the fan; the bots play themselves.
class PlayTable : public GameTable {
 public:
  using GameTable::GameTable;

  // Bids for the user when the bid popup is open; taps a card on the user's turn.
  // Returns true when it acted.
  bool AutopilotStep() {
    BiddingManager* bidding = InstanceOf<BiddingManager>();
    // The popup takes a bid until its confirm is tapped; it still shows while it closes.
    if (bidding != nullptr && bidding->biddingPopup && bidding->biddingPopup->activeSelf() &&
        !bidding->buttonProtector && bidding->biddingButton &&
        bidding->biddingButton->interactable) {
      bidding->PickBid(3);
      bidding->BiddingFinalButton();
      return true;
    }
    if (TurnManager::playerTurn() != 0)
      return false;
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      Card* part = card ? card->GetComponent<Card>() : nullptr;
      if (part == nullptr || !part->touchable)
        continue;
      if (std::optional<Vec2> point = world.engine().ReachablePoint(*card)) {
        world.TapAt(*point);
        return true;
      }
    }
    return false;
  }

  // Plays frame by frame until `done` holds or `seconds` of virtual time have passed.
  bool PlayUntil(const std::function<bool()>& done, double seconds = 120) {
    const double end = world.Seconds() + seconds;
    while (world.Seconds() < end) {
      if (done())
        return true;
      if (!AutopilotStep())
        world.RunFrames(1);
    }
    return done();
  }

  int CountEvents(const std::string& event) const { return static_cast<int>(Events(event).size()); }
  int UserPlays() const {
    const std::vector<std::string> plays = Events("play");
    return static_cast<int>(std::count_if(
        plays.begin(), plays.end(), [](const std::string& p) { return IntField(p, "seat") == 0; }));
  }
};

TEST(TrickPlay, AWholeRoundPlaysThirteenLegalTricksAndTheLastSeatBidsNext) {
  PlayTable table;
  table.Load();
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  // Every card thrown while the trick state still holds exactly the earlier tricks.
  std::vector<std::string> problems;
  HandHistory::Current().SetSink([&](const std::string& line) {
    table.history.push_back(line);
    if (FieldOf(line, "event") != "play")
      return;
    const GameLogic& logic = table.logic();
    const int trick = IntField(line, "trick");
    if (static_cast<int>(logic.thrownCardRecords.size()) != 4 * (trick - 1))
      problems.push_back("trick " + std::to_string(trick) + ": " +
                         std::to_string(logic.thrownCardRecords.size()) + " records");
    for (const Ref<GameObject>& card : logic.thrownCardList) {
      if (card && std::count(logic.thrownCardRecords.begin(), logic.thrownCardRecords.end(),
                             card->name()) != 0)
        problems.push_back(card->name() + " of the current trick is already recorded");
    }
  });

  ASSERT_TRUE(table.PlayUntil([&] { return table.CountEvents("trick") == 13; }));
  EXPECT_TRUE(problems.empty()) << problems.front();
  const std::vector<std::string> plays = table.Events("play");
  ASSERT_EQ(plays.size(), 52u);
  const int lastSeat = IntField(plays.back(), "seat");

  // Each trick's winner is the rule's winner, and the winner leads the next trick.
  std::set<std::string> seen;
  const std::vector<std::string> tricks = table.Events("trick");
  for (int t = 0; t < 13; ++t) {
    trick_rules::Trick trick;
    for (int k = 0; k < 4; ++k) {
      const std::string& play = plays[static_cast<std::size_t>(4 * t + k)];
      EXPECT_EQ(IntField(play, "trick"), t + 1);
      ASSERT_TRUE(trick_rules::RecordCard(trick, FieldOf(play, "card"), IntField(play, "seat")));
      EXPECT_TRUE(seen.insert(FieldOf(play, "card")).second) << "played twice: " << play;
    }
    const std::optional<trick_rules::TrickWinner> winner = trick_rules::PickWinnerCard(trick);
    ASSERT_TRUE(winner.has_value());
    EXPECT_EQ(IntField(tricks[static_cast<std::size_t>(t)], "winner"), winner->seat);
    if (t < 12) {
      EXPECT_EQ(IntField(plays[static_cast<std::size_t>(4 * t + 4)], "seat"), winner->seat);
    }
  }

  // The thirteenth trick is collected and counted, and no fourteenth starts: the round-end
  // popup opens, and its control deals the next round with the last seat bidding first.
  const char* control = "Table/endTurnPopup/finalButton";
  ASSERT_TRUE(table.PlayUntil(
      [&] { return table.world.IsActive(control) && table.world.IsInteractable(control); }, 20));
  EXPECT_EQ(table.CountEvents("play"), 52);
  EXPECT_EQ(table.CountEvents("deal"), 1);
  ASSERT_TRUE(table.world.Tap(control));
  ASSERT_TRUE(table.PlayUntil([&] { return table.CountEvents("deal") == 2; }, 10));
  EXPECT_EQ(table.logic().endTurnCount, 0);  // the new deal reset it
  ASSERT_TRUE(table.PlayUntil([&] { return table.CountEvents("bid") == 5; }, 10))
      << table.history.back() << "\n"
      << testing::PrintToString(Log::Lines());
  EXPECT_EQ(IntField(table.Events("bid")[4], "seat"), lastSeat);
  EXPECT_EQ(IntField(table.Events("bid")[4], "round"), 2);
}

TEST(TrickPlay, AfterTheThirteenthTrickTheTurnStaysWithTheLastSeat) {
  PlayTable table;
  table.Load();
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  ASSERT_TRUE(table.PlayUntil([&] { return table.CountEvents("play") == 52; }));
  const int lastSeat = IntField(table.Events("play").back(), "seat");
  // The last trick is collected and counted (1.25 s after its fourth card)...
  table.world.RunFor(1.5);
  EXPECT_EQ(table.CountEvents("trick"), 13);
  EXPECT_EQ(table.logic().endTurnCount, 13);
  const ScoreManager& s = table.scores();
  EXPECT_EQ(s.playerAPoint + s.playerBPoint + s.playerCPoint + s.playerDPoint, 13);
  // ...and after the box bounce no turn is given to the winner.
  table.world.RunFor(0.3);
  EXPECT_EQ(table.CountEvents("play"), 52);
  EXPECT_EQ(TurnManager::playerTurn(), lastSeat);
  EXPECT_EQ(table.logic().thrownCardList.size(), 4u);
}

TEST(TrickPlay, TapsOnALockedCardOrDuringABotsTurnDoNothing) {
  PlayTable table;
  table.Load();
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  // The user's first turn in a trick: some card is tappable.
  ASSERT_TRUE(table.PlayUntil([&] {
    if (TurnManager::playerTurn() != 0 || table.CountEvents("bid") < 4)
      return false;
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      if (card && card->GetComponent<Card>()->touchable)
        return true;
    }
    return false;
  }));
  const int plays = table.CountEvents("play");
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    if (!card || card->GetComponent<Card>()->touchable)
      continue;
    if (std::optional<Vec2> point = table.world.engine().ReachablePoint(*card))
      table.world.TapAt(*point);
  }
  table.world.RunFrames(2);
  EXPECT_EQ(table.CountEvents("play"), plays) << "a locked card was thrown";
  EXPECT_EQ(DeckManager::playerACards().size(), static_cast<std::size_t>(13 - plays / 4));

  // Throw a card, then tap every card while the bots play.
  ASSERT_TRUE(table.AutopilotStep());
  const int afterThrow = table.CountEvents("play");
  EXPECT_EQ(afterThrow, plays + 1);
  EXPECT_NE(TurnManager::playerTurn(), 0);
  const std::size_t held = DeckManager::playerACards().size();
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    // A touchable flag left on does not let a tap through on a bot's turn either.
    if (card)
      card->GetComponent<Card>()->touchable = true;
  }
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    if (std::optional<Vec2> point =
            card ? table.world.engine().ReachablePoint(*card) : std::nullopt)
      table.world.TapAt(*point);
  }
  EXPECT_EQ(DeckManager::playerACards().size(), held);
  EXPECT_EQ(table.UserPlays(), 1 + plays / 4) << "a card was thrown on a bot's turn";
}

// A new match started at a moment of the old one's play: nothing of the old match acts on
// the new one, and the new match plays on to its tricks.
void ExpectCleanNewMatch(PlayTable& table) {
  const int oldPlays = table.CountEvents("play");
  const int oldTricks = table.CountEvents("trick");
  table.driver().StartCompetativeGame();
  // Through the clear and the deal: the old match neither throws nor resolves a trick.
  table.world.RunFor(1.3);
  EXPECT_EQ(table.CountEvents("play"), oldPlays);
  EXPECT_EQ(table.CountEvents("trick"), oldTricks);
  EXPECT_EQ(table.CountEvents("match"), 2);
  const GameLogic& logic = table.logic();
  EXPECT_TRUE(logic.thrownCardList.empty());
  EXPECT_TRUE(logic.thrownCardRecords.empty());
  EXPECT_EQ(logic.endTurnCount, 0);
  EXPECT_FALSE(table.driver().model()->state().spadesBroken);
  EXPECT_EQ(DeckManager::playerACards().size(), 13u);
  for (int seat = 1; seat < 4; ++seat)
    EXPECT_EQ(DeckManager::CardListOf(seat)->size(), 13u) << seat;
  EXPECT_FALSE(InstanceOf<SpadesBrokenManager>()->animProtection);
  EXPECT_EQ(InstanceOf<SpadesBrokenManager>()->CurrentAnnouncement(), nullptr);
  // The new match bids and plays a whole first trick, the bots included.
  ASSERT_TRUE(table.PlayUntil([&] { return table.CountEvents("trick") == oldTricks + 1; }, 30));
  EXPECT_EQ(table.CountEvents("play"), oldPlays + 4);
  const std::vector<std::string> plays = table.Events("play");
  for (std::size_t i = static_cast<std::size_t>(oldPlays); i < plays.size(); ++i)
    EXPECT_EQ(IntField(plays[i], "match"), 2) << plays[i];
}

TEST(TrickPlay, ANewMatchWhileACardFliesLeavesNothingOfTheOldMatchActing) {
  PlayTable table;
  table.Load();
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  ASSERT_TRUE(table.PlayUntil([&] { return table.CountEvents("play") == 2; }));
  // The second card has just been thrown and is on its way to the middle.
  ASSERT_FALSE(table.logic().thrownCardList.empty());
  ExpectCleanNewMatch(table);
}

TEST(TrickPlay, ANewMatchWhileATrickIsGatheredLeavesNothingOfTheOldMatchActing) {
  PlayTable table;
  table.Load();
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  ASSERT_TRUE(table.PlayUntil([&] { return table.CountEvents("trick") == 1; }));
  table.world.RunFor(0.6);  // the cards are being gathered onto the winner
  ASSERT_FALSE(table.logic().collectedCardList.empty());
  ExpectCleanNewMatch(table);
  table.world.RunFor(1.3);  // the new match's first trick is counted
  EXPECT_EQ(table.scores().playerAPoint + table.scores().playerBPoint +
                table.scores().playerCPoint + table.scores().playerDPoint,
            1);  // only the new match's first trick is counted
}

TEST(TrickPlay, ANewMatchWhileTheAnnouncementRunsPutsTheGuardBack) {
  PlayTable table;
  table.Load();
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  SpadesBrokenManager* announcement = InstanceOf<SpadesBrokenManager>();
  ASSERT_TRUE(table.PlayUntil([&] { return announcement->animProtection; }, 600));
  ASSERT_NE(announcement->CurrentAnnouncement(), nullptr);
  ExpectCleanNewMatch(table);
}

}  // namespace
