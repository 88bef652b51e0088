#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bots/expert_seat.h"
#include "engine/widgets.h"
#include "history_checker.h"
#include "match/claim.h"
#include "match/general_game_settings.h"
#include "match/match_equality.h"
#include "match/turn_order.h"
#include "presentation/undo_claim_controls.h"
#include "tests/match/quick_player.h"

namespace {

constexpr const char* kUndo = "Table/UndoButton";
constexpr const char* kClaim = "Table/ClaimButton";

using match::MatchState;
using match::Phase;

const MatchState& StateOf(QuickTable& table) {
  return table.driver().model()->state();
}

std::vector<std::string> Names(const DeckManager::CardObjects& objects) {
  std::vector<std::string> names;
  for (const Ref<GameObject>& card : objects) {
    if (card)
      names.push_back(card->name());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TrickCards(const MatchState& state) {
  std::vector<std::string> names;
  for (const trick_rules::TrickCard& play : state.trick.cards)
    names.push_back(play.card);
  return names;
}

std::vector<std::string> TableTrick(QuickTable& table) {
  std::vector<std::string> names;
  for (const Ref<GameObject>& card : table.logic().thrownCardList) {
    if (card)
      names.push_back(card->name());
  }
  return names;
}

// The model's state with the take-back's own marks left out: after an undo the match is the
// one just before the card.
MatchState WithoutUndoMarks(MatchState state) {
  state.undos = 0;
  state.roundUndone = false;
  return state;
}

// The table shows exactly the model's round: the user's hand, the bots' card counts, the
// trick in the middle and every card object accounted for.
void ExpectTableShowsModel(QuickTable& table) {
  const MatchState& state = StateOf(table);
  std::vector<std::string> hand = state.hands[0];
  std::sort(hand.begin(), hand.end());
  EXPECT_EQ(Names(DeckManager::playerACards()), hand);
  std::size_t held = hand.size();
  for (int seat = 1; seat < 4; ++seat) {
    const auto s = static_cast<std::size_t>(seat);
    EXPECT_EQ(DeckManager::CardsOf(seat)->size(), state.hands[s].size()) << "seat " << seat;
    held += state.hands[s].size();
  }
  EXPECT_EQ(TableTrick(table), TrickCards(state));
  EXPECT_EQ(table.CardsOnTable(), static_cast<int>(held + state.trick.cards.size()));
  EXPECT_EQ(table.logic().endTurnCount, state.tricksDone);
  EXPECT_EQ(TurnManager::playerTurn(), state.turn);
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(*table.scores().PointOf(seat), state.tricks[static_cast<std::size_t>(seat)]);
}

void ExpectHistoryPasses(const std::vector<std::string>& history) {
  history_check::HistoryChecker checker;
  for (std::size_t i = 0; i < history.size(); ++i)
    checker.CheckLine(history[i], static_cast<long>(i + 1));
  EXPECT_EQ(checker.violationCount(), 0) << checker.SummaryJson("undo");
}

struct TakeBackMoment {
  const char* name;
  std::size_t trickCards;  // cards of the trick already down when the user plays
  const char* how;         // "mouse", "Backspace" or "Ctrl+Z"
  bool expert = false;     // at Expert, with the "Expert Undo" setting on
};

class TableUndo : public ::testing::TestWithParam<TakeBackMoment> {};

// The user plays a card, the bots answer, then the user takes it back: the match is the one
// just before the card, the table shows that round (the card back in the hand, the bots'
// answers gone from the trick), and play goes on with the bots choosing again.
TEST_P(TableUndo, TakesTheTableBackToJustBeforeTheCard) {
  QuickTable table;
  if (GetParam().expert) {
    table.world.store().SetInt("Expert Undo", 1);
    GeneralGameSettings::gameDiff() = expert_seat::kExpertDiff;
  }
  table.Load(3);
  const auto moment = [&] {
    const match::MatchModel* model = table.driver().model();
    return model != nullptr && model->state().phase == Phase::kPlaying &&
           model->state().tricksDone >= 1 && table.PlayableCard() != nullptr &&
           model->state().trick.cards.size() == GetParam().trickCards;
  };
  ASSERT_TRUE(table.PlayUntil(moment, 900));
  const MatchState before = StateOf(table);

  GameObject* card = table.PlayableCard();
  const std::string played = card->name();
  table.world.TapAt(*table.world.engine().ReachablePoint(*card));
  // The bots answer (a card in flight, the trick gathered, a bot thinking: whatever comes).
  table.world.RunFor(1.3);
  ASSERT_GE(StateOf(table).plays.size(), before.plays.size() + 1);
  ASSERT_TRUE(table.world.IsActive(kUndo));
  ASSERT_TRUE(table.world.IsInteractable(kUndo));

  const std::string how = GetParam().how;
  if (how == "mouse")
    ASSERT_TRUE(table.world.Tap(kUndo));
  else
    ASSERT_TRUE(table.world.engine().PressKey(how));
  table.world.RunFrames(1);

  EXPECT_TRUE(WithoutUndoMarks(StateOf(table)) == WithoutUndoMarks(before));
  EXPECT_EQ(StateOf(table).undos, before.undos + 1);
  EXPECT_TRUE(StateOf(table).roundUndone);
  ExpectTableShowsModel(table);
  const std::vector<std::string> hand = Names(DeckManager::playerACards());
  EXPECT_TRUE(std::binary_search(hand.begin(), hand.end(), played));
  ASSERT_EQ(table.Events("undo").size(), 1u);
  EXPECT_NE(table.Events("undo")[0].find(played), std::string::npos);
  EXPECT_EQ(table.world.store().GetInt("Undo Count"), 1);
  // Nothing is left to take back until the user plays again.
  EXPECT_FALSE(table.world.IsInteractable(kUndo));
  table.world.RunFor(1);
  ExpectTableShowsModel(table);
  EXPECT_NE(table.PlayableCard(), nullptr);

  // The round goes on to its end; the history with the undo passes the checker.
  const std::size_t rounds = table.Events("round").size();
  const double end = table.world.Seconds() + 400;
  while (table.Events("round").size() == rounds && table.world.Seconds() < end) {
    if (!table.Step() && !table.TapRoundEndControls())
      table.world.RunFrames(1);
  }
  ASSERT_GT(table.Events("round").size(), rounds);
  ExpectHistoryPasses(table.history);
}

INSTANTIATE_TEST_SUITE_P(Moments, TableUndo,
                         ::testing::Values(TakeBackMoment{"FirstCardOfATrick", 0, "mouse"},
                                           TakeBackMoment{"SecondCardByBackspace", 1, "Backspace"},
                                           TakeBackMoment{"CardCompletingATrick", 3, "Ctrl+Z"},
                                           TakeBackMoment{"ExpertSecondCard", 1, "mouse", true}),
                         [](const ::testing::TestParamInfo<TakeBackMoment>& info) {
                           return std::string(info.param.name);
                         });

// After an undo the user leads another card: the bots answer it afresh, and the table shows
// the new answers, none of the ones taken back.
TEST(TableUndo, BotsAnsweringDifferentlyTheSecondTime) {
  int differing = 0;
  for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    TestWorld::Options options;
    options.seed = seed;
    QuickTable table(options);
    table.Load(3);
    const auto leads = [&] {
      const match::MatchModel* model = table.driver().model();
      return model != nullptr && model->state().phase == Phase::kPlaying &&
             model->state().tricksDone >= 1 && model->state().trick.cards.empty() &&
             table.PlayableCard() != nullptr;
    };
    ASSERT_TRUE(table.PlayUntil(leads, 900)) << "seed " << seed;
    const std::size_t from = StateOf(table).plays.size();
    const auto answers = [&] {
      std::vector<std::string> cards;
      const MatchState& state = StateOf(table);
      for (std::size_t i = from + 1; i < state.plays.size() && i < from + 4; ++i)
        cards.push_back(state.plays[i].card);
      return cards;
    };
    GameObject* card = table.PlayableCard();
    const std::string played = card->name();
    table.world.TapAt(*table.world.engine().ReachablePoint(*card));
    ASSERT_TRUE(table.PlayUntil([&] { return answers().size() == 3; }, 30));
    const std::vector<std::string> first = answers();
    ASSERT_TRUE(table.world.Tap(kUndo));
    table.world.RunFor(0.5);
    GameObject* other = nullptr;
    for (const Ref<GameObject>& again : DeckManager::playerACards()) {
      Card* part = again ? again->GetComponent<Card>() : nullptr;
      if (part != nullptr && part->touchable && again->name() != played)
        other = again.get();
    }
    if (other == nullptr)
      other = table.PlayableCard();
    table.world.TapAt(*table.world.engine().ReachablePoint(*other));
    ASSERT_TRUE(table.PlayUntil([&] { return answers().size() == 3; }, 30)) << "seed " << seed;
    if (answers() != first)
      ++differing;
    // Once the trick is gathered and the turn is the user's, the table shows the new answers.
    while (table.PlayableCard() == nullptr && table.world.Seconds() < 2000)
      table.world.RunFrames(1);
    ExpectTableShowsModel(table);
    ExpectHistoryPasses(table.history);
  }
  EXPECT_GT(differing, 0) << "no seed answered differently; the case is not shown";
}

// Undo shows while the match allows a take-back and takes taps only while there is a card to
// take back; Expert shows it only with the "Expert Undo" setting.
TEST(TableUndo, GreyedHiddenAndShownByTheMatch) {
  {
    QuickTable table;
    table.Load(3);
    ASSERT_TRUE(table.PlayUntil([&] { return table.PlayableCard() != nullptr; }, 300));
    EXPECT_TRUE(table.world.IsActive(kUndo));
    EXPECT_FALSE(table.world.IsInteractable(kUndo));
    // A tap on the greyed control says why and changes nothing.
    const std::size_t journal = table.driver().model()->journal().size();
    ASSERT_TRUE(table.world.Tap(kUndo));
    EXPECT_EQ(table.driver().model()->journal().size(), journal);
    EXPECT_EQ(table.world.TextOf("Table/MoveHint/Txt"), "Nothing to take back");
    EXPECT_FALSE(table.world.engine().PressKey("Backspace"));
    // After the round's last card (the round-end popup) there is nothing to take back.
    ASSERT_TRUE(table.PlayUntil(
        [&] { return table.world.IsActive("Table/endTurnPopup/finalButton"); }, 600));
    EXPECT_FALSE(table.world.IsInteractable(kUndo));
  }
  for (const int expertUndo : {0, 1}) {
    QuickTable table;
    table.world.store().SetInt("Expert Undo", expertUndo);
    GeneralGameSettings::gameDiff() = expert_seat::kExpertDiff;
    table.Load(3);
    ASSERT_TRUE(table.PlayUntil([&] { return table.PlayableCard() != nullptr; }, 600));
    EXPECT_EQ(table.world.IsActive(kUndo), expertUndo == 1);
  }
}

// The claim is offered exactly when the user's side takes every remaining trick whatever the
// others hold and play; taking it plays the round out at once, every trick to the user's
// side, with `claim` and then the ordinary plays in the history.
TEST(TableClaim, OfferedExactlyWhenItHoldsAndPlaysTheRoundOut) {
  int refused = 0;
  int claimed = 0;
  for (const std::uint64_t seed : {1, 2, 3}) {
    TestWorld::Options options;
    options.seed = seed;
    QuickTable table(options);
    table.Load(3);
    const double end = table.world.Seconds() + 900;
    while (table.Events("round").size() < 2 && table.world.Seconds() < end) {
      if (table.PlayableCard() != nullptr) {
        const MatchState& state = StateOf(table);
        claim::ClaimPosition position;
        position.hands = state.hands;
        position.trick = state.trick.cards;
        position.turn = state.turn;
        position.spadesBroken = state.spadesBroken;
        position.cycle = turn_order::CycleFor(state.config.flow);
        const bool holds = claim::CheckClaim(position, 0).holds();
        ASSERT_EQ(table.world.IsActive(kClaim), holds) << "seed " << seed;
        if (!holds) {
          ++refused;
          EXPECT_FALSE(table.world.engine().PressKey("C"));
        } else {
          const std::array<int, 4> tricks = state.tricks;
          const int left = 13 - state.tricksDone;
          const bool byKey = claimed % 2 == 1;
          const std::size_t claimsBefore = table.Events("claim").size();
          const double paceBefore = table.world.engine().Pace();
          if (byKey)
            ASSERT_TRUE(table.world.engine().PressKey("C"));
          else
            ASSERT_TRUE(table.world.Tap(kClaim));
          table.world.RunFrames(1);
          ASSERT_EQ(table.Events("claim").size(), claimsBefore + 1);
          ++claimed;
          const std::size_t rounds = table.Events("round").size();
          ASSERT_TRUE(table.PlayUntil([&] { return table.Events("round").size() > rounds; }, 20))
              << "the claimed round was not played out quickly";
          const MatchState& after = StateOf(table);
          const auto& scored = table.driver().scoredRound();
          ASSERT_NE(scored, nullptr);
          EXPECT_EQ(scored->tricks[0] + scored->tricks[2], tricks[0] + tricks[2] + left);
          EXPECT_EQ(scored->tricks[1] + scored->tricks[3], tricks[1] + tricks[3]);
          EXPECT_EQ(table.world.engine().Pace(), paceBefore);
          (void)after;
        }
        if (!table.Step())
          table.world.RunFrames(1);
        continue;
      }
      if (!table.Step() && !table.TapRoundEndControls())
        table.world.RunFrames(1);
    }
    ExpectHistoryPasses(table.history);
  }
  EXPECT_GT(refused, 0);
  // Both ways in: a tap on the control and the key.
  EXPECT_GE(claimed, 2);
}

}  // namespace
