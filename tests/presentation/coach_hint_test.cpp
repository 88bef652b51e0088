#include "presentation/coach_hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bidding/bidding_manager.h"
#include "bots/coach.h"
#include "bots/coach_review.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "presentation/hand_focus.h"
#include "presentation/move_hint.h"
#include "presentation/round_review_popup.h"
#include "progression/coach_stats.h"
#include "tests/match/table_fixture.h"

namespace {

constexpr const char* kControl = "Table/CardHint";

// The real table, the user bidding 3, run until `done` holds (virtual seconds).
class HintTable : public GameTable {
 public:
  bool RunUntil(const std::function<bool()>& done, double seconds = 60) {
    const double end = world.Seconds() + seconds;
    while (world.Seconds() < end) {
      if (done())
        return true;
      BiddingManager* bidding = InstanceOf<BiddingManager>();
      if (bidding != nullptr && bidding->biddingPopup && bidding->biddingPopup->activeSelf() &&
          !bidding->buttonProtector && bidding->biddingButton &&
          bidding->biddingButton->interactable) {
        bidding->PickBid(3);
        bidding->BiddingFinalButton();
      }
      world.RunFrames(1);
    }
    return done();
  }

  CardHintControl& hint() { return *InstanceOf<CardHintControl>(); }

  // Presses the control by `how` ("key" or "tap") and lets the answer show.
  bool Press(const std::string& how) {
    const bool reached = how == "key" ? world.engine().PressKey("H") : world.Tap(kControl);
    // A key's tap lands with the next frame; then the search runs on its worker.
    world.RunFrames(1);
    hint().WaitForAnswer();
    world.RunFrames(2);
    return reached;
  }

  std::string CoachCard() {
    const match::MatchModel* model = driver().model();
    const expert::SeatView view = coach::ExpertViewOf(model->ViewOf(cards::kUser));
    return coach::HintCard(view, expert::DecisionSeed(coach_hints::kHintSeed, view)).card;
  }
};

// The player is to play and the bid popup has gone.
bool ToPlay() {
  const BiddingManager* bidding = InstanceOf<BiddingManager>();
  return hand_focus::UserToPlay() &&
         (bidding == nullptr || !bidding->biddingPopup || !bidding->biddingPopup->activeSelf());
}

GameObject* HandCard(const std::string& name) {
  for (GameObject* card : hand_focus::UserHand()) {
    if (card->name() == name)
      return card;
  }
  return nullptr;
}

}  // namespace

TEST(CardHintControl, KeyAndTapLiftTheCoachsCardAndShowWhyUntilItIsPlayed) {
  for (const char* how : {"key", "tap"}) {
    HintTable table;
    table.Load();
    ASSERT_TRUE(table.RunUntil(ToPlay)) << how;
    ASSERT_TRUE(table.Press(how)) << how;
    const std::string card = table.hint().hintedCard();
    ASSERT_FALSE(card.empty()) << how;
    EXPECT_EQ(card, table.CoachCard()) << how;
    const std::vector<std::string> legal = table.driver().model()->LegalCards(cards::kUser);
    EXPECT_NE(std::find(legal.begin(), legal.end(), card), legal.end()) << how;
    EXPECT_EQ(table.hint().Shown().rfind("Play " + coach::CardText(card) + ": ", 0), 0u)
        << table.hint().Shown();
    GameObject* object = HandCard(card);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->lift(), hand_focus::kLift);

    // Playing it takes the line and the lift away.
    const std::optional<Vec2> point = table.world.engine().ReachablePoint(*object);
    ASSERT_TRUE(point.has_value());
    table.world.TapAt(*point);
    ASSERT_TRUE(table.RunUntil([&] { return table.hint().Shown().empty(); }, 2)) << how;
    EXPECT_TRUE(table.hint().hintedCard().empty());
  }
}

TEST(CardHintControl, SaysWhyItGivesNoHint) {
  HintTable table;
  table.Load();
  // Before the player's turn to play.
  ASSERT_TRUE(table.RunUntil([] { return TurnManager::playerTurn() != 0; }));
  if (!hand_focus::UserToPlay()) {
    ASSERT_TRUE(table.Press("tap"));
    EXPECT_EQ(InstanceOf<MoveHint>()->Shown(), coach_hints::kNotYourTurn);
    EXPECT_TRUE(table.hint().Shown().empty());
  }
  // With hints off, at the player's turn.
  ASSERT_TRUE(table.RunUntil(ToPlay));
  coach_hints::SetHintsFor("relax", false);
  EXPECT_TRUE(table.world.IsActive(kControl));
  ASSERT_TRUE(table.Press("key"));
  EXPECT_EQ(InstanceOf<MoveHint>()->Shown(), coach_hints::kHintsOff);
  EXPECT_TRUE(table.hint().Shown().empty());
  EXPECT_TRUE(table.hint().hintedCard().empty());
}

TEST(CoachHints, AreOnAtTheRelaxedTableAndOffElsewhereUntilChosen) {
  HintTable table;
  EXPECT_TRUE(coach_hints::HintsOnFor("relax"));
  EXPECT_FALSE(coach_hints::HintsOnFor("competative"));
  EXPECT_FALSE(coach_hints::HintsOnFor("expert"));
  coach_hints::SetHintsFor("expert", true);
  coach_hints::SetHintsFor("relax", false);
  EXPECT_TRUE(coach_hints::HintsOnFor("expert"));
  EXPECT_FALSE(coach_hints::HintsOnFor("relax"));
  EXPECT_FALSE(coach_hints::HintsOnFor("competative"));
  EXPECT_EQ(table.world.store().GetInt("Hints Expert", -1), 1);
}

TEST(RoundReviewPopup, TheRoundEndsReviewShowsTheCoachsReviewOfTheRound) {
  HintTable table;
  table.Load();
  const char* control = "Table/endTurnPopup/coachReviewButton";
  // The user's cards: the first the fan lets it tap.
  ASSERT_TRUE(table.RunUntil(
      [&] {
        if (table.world.IsActive(control) && table.world.IsInteractable(control))
          return true;
        if (ToPlay()) {
          for (GameObject* card : hand_focus::UserHand()) {
            if (!hand_focus::Playable(card))
              continue;
            if (const std::optional<Vec2> point = table.world.engine().ReachablePoint(*card)) {
              table.world.TapAt(*point);
              break;
            }
          }
        }
        return false;
      },
      200));
  const coach::RoundReview expected = coach::ReviewPlayerRound(
      coach::RoundOfModel(*table.driver().model()), cards::kUser, coach_hints::kHintSeed);
  ASSERT_EQ(expected.decisions.size(), 14u);
  // The popup's entrance takes no taps.
  table.world.RunFor(2);
  ASSERT_TRUE(table.world.Tap(control));
  RoundReviewPopup& review = *InstanceOf<RoundReviewPopup>();
  EXPECT_TRUE(review.IsOpen());
  review.WaitForReview();
  table.world.RunFrames(2);
  const std::string text = table.world.TextOf("Table/roundReviewPopup/Body");
  EXPECT_EQ(text, RoundReviewPopup::TextOf(expected));
  EXPECT_EQ(text.rfind("Round 1: ", 0), 0u) << text;
  ASSERT_TRUE(table.world.Tap("Table/roundReviewPopup/Close"));
  EXPECT_FALSE(review.IsOpen());

  // The round was counted for the statistics too, and their page shows it.
  InstanceOf<CoachStats>()->WaitForReview();
  table.world.RunFrames(2);
  const coach_stats::Totals match = coach_stats::ForMatch(table.driver().model()->config().id);
  EXPECT_EQ(match.rounds, 1);
  EXPECT_EQ(match.decisions, 14);
  EXPECT_EQ(match.matched, expected.matched);
  EXPECT_EQ(coach_stats::OverTime().rounds, 1);
}

TEST(CoachStatsPanel, TheStatisticsPopupsCoachPageShowsTheFigures) {
  HintTable table;
  table.Load();
  coach_stats::RoundFigures round;
  round.decisions = 20;
  round.matched = 15;
  round.pointsLost = 12;
  round.nilMade = true;
  coach_stats::Add(round, "another match");
  ASSERT_TRUE(table.world.Tap("Table/StatisticsButton"));
  table.world.RunFor(1);
  ASSERT_TRUE(table.world.Tap("Table/statsPopup/CoachStatsButton"));
  EXPECT_TRUE(table.world.IsActive("Table/statsPopup/CoachStats"));
  EXPECT_EQ(table.world.TextOf("Table/statsPopup/CoachStats/coachOverallTile/coachOverall"),
            "75 %");
  EXPECT_EQ(table.world.TextOf("Table/statsPopup/CoachStats/coachMatchTile/coachMatch"), "–");
  EXPECT_EQ(table.world.TextOf("Table/statsPopup/CoachStats/coachCostTile/coachCost"), "12");
  EXPECT_EQ(table.world.TextOf("Table/statsPopup/CoachStats/coachNilsTile/coachNils"), "1 / 0");
  ASSERT_TRUE(table.world.Tap("Table/statsPopup/CoachStatsButton"));
  EXPECT_FALSE(table.world.IsActive("Table/statsPopup/CoachStats"));
}

TEST(RoundReviewPopup, ListsTheCostliestFlaggedDecisionsUnderTheSummary) {
  coach::RoundReview review;
  review.round = 2;
  for (int i = 0; i < 8; ++i) {
    coach::ReviewedDecision decision;
    decision.trick = i;
    decision.flagged = i % 4 != 3;  // six of them
    decision.matched = !decision.flagged;
    decision.cost = i;
    decision.line = "line " + std::to_string(i);
    review.decisions.push_back(decision);
  }
  const std::string text = RoundReviewPopup::TextOf(review);
  EXPECT_EQ(text.rfind(review.Summary() + "\n\nline 6\n\nline 5\n\nline 4\n\nline 2\n\nline 1", 0),
            0u)
      << text;
  EXPECT_EQ(text.find("line 0"), std::string::npos);
  EXPECT_NE(text.find("And 1 more"), std::string::npos);
}
