#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bidding/bidding_manager.h"
#include "engine/widgets.h"
#include "history_checker.h"
#include "match/game_logic.h"
#include "match/match_equality.h"
#include "match/score_manager.h"
#include "match/scoreboard_manager.h"
#include "match/turn_manager.h"
#include "presentation/last_trick.h"
#include "tests/match/quick_player.h"

namespace {

using match::MatchState;
using match::Phase;

struct StopPoint {
  const char* name;
  // Where the first run stops, read on the table's model.
  std::function<bool(const MatchState&)> reached;
  // And the round-end popup is up (it has written and counted the round).
  bool popupOpen = false;
  bool solo = false;
};

// The names of a seat's card objects as the table shows them.
std::vector<std::string> Names(const DeckManager::CardObjects& objects) {
  std::vector<std::string> names;
  for (const Ref<GameObject>& card : objects) {
    if (card)
      names.push_back(card->name());
  }
  return names;
}

std::vector<std::string> Sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

class MatchResume : public ::testing::TestWithParam<StopPoint> {};

// The program stops at a moment of the match (the table simply goes away, as a kill leaves
// it) and starts again on the same store: the match comes back whole, the table shows it as
// it stood, and play goes on from there to a history the checker passes.
TEST_P(MatchResume, TheMatchGoesOnWhereItStood) {
  MatchState before;
  std::vector<std::string> history;
  std::unique_ptr<MemoryStore> kept;
  {
    QuickTable first;
    if (GetParam().solo) {
      // A store of a later session: the first one's start writes the first-run values,
      // the game type "team" among them, over whatever the store held.
      first.world.store().SetInt("App Session", 2);
      first.world.store().SetString("Game Type", "solo");
    }
    first.Load(3);
    const auto stopped = [&] {
      const match::MatchModel* model = first.driver().model();
      return model != nullptr && model->InPlay() && GetParam().reached(model->state()) &&
             (!GetParam().popupOpen || first.world.IsActive("Table/endTurnPopup/finalButton"));
    };
    ASSERT_TRUE(first.PlayUntil(stopped, 600));
    before = first.driver().model()->state();
    ASSERT_EQ(before.config.solo(), GetParam().solo);
    history = first.history;
    kept = std::make_unique<MemoryStore>(first.world.store());
  }

  QuickTable second;
  second.world.store() = *kept;
  second.Load(3);
  const match::MatchModel* model = second.driver().model();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->state() == before);
  ASSERT_EQ(second.Events("resume").size(), 1u);
  EXPECT_NE(second.Events("resume")[0].find("\"match\":1"), std::string::npos);
  EXPECT_NE(second.Events("resume")[0].find("\"id\":\"" + before.config.id + "\""),
            std::string::npos);
  EXPECT_TRUE(second.Events("match").empty());
  EXPECT_TRUE(second.Events("deal").empty());
  second.world.RunFrames(1);

  if (before.phase != Phase::kDeal) {
    // The hands at rest, the bids, the trick in the middle, the tricks, whose turn.
    EXPECT_EQ(Sorted(Names(DeckManager::playerACards())), Sorted(before.hands[0]));
    for (int seat = 1; seat < 4; ++seat)
      EXPECT_EQ(DeckManager::CardsOf(seat)->size(),
                before.hands[static_cast<std::size_t>(seat)].size());
    std::vector<std::string> trick;
    for (const trick_rules::TrickCard& play : before.trick.cards)
      trick.push_back(play.card);
    EXPECT_EQ(Names(second.logic().thrownCardList), trick);
    EXPECT_EQ(second.logic().endTurnCount, before.tricksDone);
    EXPECT_EQ(TurnManager::playerTurn(), before.turn);
    for (int seat = 0; seat < 4; ++seat) {
      const auto s = static_cast<std::size_t>(seat);
      if (before.bids[s] != match::kNoBid) {
        EXPECT_EQ(*second.scores().BidOf(seat), before.bids[s]);
        EXPECT_EQ(InstanceOf<BiddingManager>()->pointIndicatorList[s]->text,
                  std::to_string(before.tricks[s]) + "/" + std::to_string(before.bids[s]));
      }
      EXPECT_EQ(*second.scores().PointOf(seat), before.tricks[s]);
    }
  }
  if (before.phase == Phase::kPlaying && !before.config.solo()) {
    const ScoreboardManager& board = *InstanceOf<ScoreboardManager>();
    EXPECT_EQ(board.teamAPointTxt->text, std::to_string(before.tricks[0] + before.tricks[2]));
    EXPECT_EQ(board.teamBPointTxt->text, std::to_string(before.tricks[1] + before.tricks[3]));
    EXPECT_EQ(board.teamABidTxt->text, std::to_string(before.bids[0] + before.bids[2]));
  }
  if (before.phase == Phase::kBidding) {
    // No trick taken yet: the boxes show the match's totals as they stand.
    const ScoreboardManager& board = *InstanceOf<ScoreboardManager>();
    EXPECT_EQ(board.teamAScoreTxt->text, std::to_string(before.totals.teamAScore));
    EXPECT_EQ(board.teamBScoreTxt->text, std::to_string(before.totals.teamBScore));
  }
  if (before.phase == Phase::kPlaying) {
    // The trick as its throws coloured it: the best card so far bright, the others grey.
    const DeckManager::CardObjects& thrown = second.logic().thrownCardList;
    ASSERT_EQ(thrown.size(), before.trick.cards.size());
    for (std::size_t i = 0; i < thrown.size(); ++i) {
      const bool best = std::to_string(before.trick.cards[i].seat) == before.trick.highestPlayer;
      EXPECT_EQ(thrown[i]->GetComponent<Image>()->color.r == 1.0f, best) << thrown[i]->name();
    }
    // The last gathered trick is there to look at, by seat.
    const LastTrick& last = *InstanceOf<LastTrick>();
    ASSERT_EQ(last.HasTrick(), before.tricksDone > 0);
    if (before.tricksDone > 0) {
      const std::size_t from = static_cast<std::size_t>(before.tricksDone - 1) * 4;
      for (std::size_t i = from; i < from + 4; ++i)
        EXPECT_EQ(last.cards()[static_cast<std::size_t>(before.plays[i].seat)],
                  before.plays[i].card);
    }
  }
  if (GetParam().popupOpen) {
    // The popup that was open opens again on the same round, written and counted once.
    second.world.RunFor(1.2);
    EXPECT_TRUE(second.world.IsActive("Table/endTurnPopup/finalButton"));
    EXPECT_TRUE(second.Events("round").empty());
    EXPECT_EQ(second.world.store().GetInt("Player Score"), kept->GetInt("Player Score"));
  }
  if (before.phase == Phase::kBidding && before.turn == cards::kUser) {
    second.world.RunFor(1);
    EXPECT_TRUE(second.BidPopupTakesABid());
  }

  // Play goes on: the next round is scored and the match carries on.
  const std::size_t roundsBefore = second.Events("round").size();
  const double end = second.world.Seconds() + 600;
  while (second.Events("round").size() == roundsBefore && second.world.Seconds() < end) {
    if (!second.Step() && !second.TapRoundEndControls())
      second.world.RunFrames(1);
  }
  ASSERT_GT(second.Events("round").size(), roundsBefore);

  history.insert(history.end(), second.history.begin(), second.history.end());
  history_check::HistoryChecker checker;
  for (std::size_t i = 0; i < history.size(); ++i)
    checker.CheckLine(history[i], static_cast<long>(i + 1));
  EXPECT_EQ(checker.violationCount(), 0) << checker.SummaryJson("resumed");
  EXPECT_EQ(checker.counts().resumes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, MatchResume,
    ::testing::Values(
        StopPoint{"BotsBid",
                  [](const MatchState& s) {
                    return s.phase == Phase::kBidding && s.bidsMade >= 1 && s.turn != 0;
                  }},
        StopPoint{"UsersBid",
                  [](const MatchState& s) { return s.phase == Phase::kBidding && s.turn == 0; }},
        StopPoint{"MidTrick",
                  [](const MatchState& s) {
                    return s.phase == Phase::kPlaying && s.tricksDone >= 2 &&
                           s.trick.cards.size() == 2;
                  }},
        StopPoint{"FourthCard",
                  [](const MatchState& s) {
                    return s.phase == Phase::kPlaying && s.tricksDone == 3 && s.trick.cards.empty();
                  }},
        StopPoint{"SoloMidTrick",
                  [](const MatchState& s) {
                    return s.phase == Phase::kPlaying && s.tricksDone >= 4 &&
                           s.trick.cards.size() == 1;
                  },
                  false, true},
        StopPoint{"RoundScored",
                  [](const MatchState& s) { return s.phase == Phase::kDeal && s.round == 1; }},
        StopPoint{"RoundEndPopup",
                  [](const MatchState& s) { return s.phase == Phase::kDeal && s.round == 1; },
                  true}),
    [](const ::testing::TestParamInfo<StopPoint>& info) { return std::string(info.param.name); });

// A stored match that cannot be read is set aside and a new match is dealt.
TEST(MatchResume, ADamagedStoredMatchStartsANewOne) {
  QuickTable table;
  table.world.store().SetString("Match Journal", "spades-table match journal 1\ngarbage\n");
  table.Load(3);
  table.world.RunFor(3);
  EXPECT_TRUE(table.Events("resume").empty());
  EXPECT_EQ(table.Events("match").size(), 1u);
  EXPECT_FALSE(table.world.store().GetString("Match Journal Set Aside").empty());
}

}  // namespace
