#include "bots/coach_review.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bots/coach.h"
#include "match/match_model.h"
#include "tests/bots/coach_positions.h"

namespace {

constexpr std::uint64_t kReviewSeed = 11;
// Small, so the test stays quick; the review works the same at any budget.
constexpr expert::Budget kBudget{40, 40, 4};

// Plays the round of `p` to its end from seat A's first card: A throws `first`, then the
// card the review itself would choose; the other seats their first lawful card.
match::MatchModel PlayedOut(const coach_positions::Position& p, const std::string& first) {
  match::MatchModel model = coach_positions::Dealt(p, 1);
  EXPECT_TRUE(model.Apply(match::PlayCommand{0, first}).accepted());
  while (model.state().phase == match::Phase::kPlaying && model.state().tricksDone < 13) {
    const int seat = model.state().turn;
    std::string card = model.LegalCards(seat).front();
    if (seat == 0) {
      const expert::SeatView view = coach::ExpertViewOf(model.ViewOf(0));
      const std::vector<expert::ChoiceScore> scores =
          expert::ScoreCards(view, expert::DecisionSeed(kReviewSeed, view), kBudget);
      card = expert::NameOf(coach::ExpertPick(scores)->choice);
    }
    EXPECT_TRUE(model.Apply(match::PlayCommand{seat, card}).accepted());
  }
  return model;
}

const coach_positions::Position& Covering() {
  static const coach_positions::Position position = coach_positions::Positions().front();
  return position;
}

}  // namespace

TEST(CoachReview, FlagsTheKnownMistakeAndNotTheGoodPlays) {
  struct Case {
    const char* first;
    bool mistake;
  };
  for (const Case& c : {Case{"H01", true}, Case{"H13", false}}) {
    const match::MatchModel model = PlayedOut(Covering(), c.first);
    const coach::RoundReview review =
        coach::ReviewPlayerRound(coach::RoundOfModel(model), 0, kReviewSeed, kBudget);
    ASSERT_EQ(review.decisions.size(), 14u) << c.first;  // the bid and thirteen cards
    const coach::ReviewedDecision& opening = review.decisions[1];
    EXPECT_EQ(opening.trick, 1);
    EXPECT_EQ(opening.chosen, c.first);
    EXPECT_EQ(opening.flagged, c.mistake) << opening.line;
    for (std::size_t i = 2; i < review.decisions.size(); ++i)
      EXPECT_FALSE(review.decisions[i].flagged) << review.decisions[i].line;
    if (!c.mistake)
      continue;
    EXPECT_EQ(opening.better, "H13");
    EXPECT_GT(opening.points, 0);
    EXPECT_EQ(opening.line.rfind("Trick 1: ♥2; ♥A was better (−", 0), 0u) << opening.line;
    EXPECT_NE(opening.line.find("saves partner's Nil"), std::string::npos) << opening.line;
    EXPECT_NE(review.Summary().find("cost"), std::string::npos) << review.Summary();
  }
}

// A Blind Nil was bid before the cards were seen: the review does not weigh it against the
// best bid for the hand the player had not looked at.
TEST(CoachReview, ABlindNilIsNotWeighedAgainstTheSeenHand) {
  const match::MatchModel model = PlayedOut(Covering(), "H13");
  coach::PlayedRound round = coach::RoundOfModel(model);
  round.bids[0] = 0;
  round.blind[0] = true;
  const coach::RoundReview review = coach::ReviewPlayerRound(round, 0, kReviewSeed, kBudget);
  ASSERT_FALSE(review.decisions.empty());
  EXPECT_EQ(review.decisions[0].chosen, "Blind Nil");
  EXPECT_TRUE(review.decisions[0].matched) << review.decisions[0].line;
  EXPECT_FALSE(review.decisions[0].flagged);
}

TEST(CoachReview, ReadsTheSameRoundFromTheHistoryAsFromTheMatch) {
  for (const char* flow : {"clock", "anticlock"}) {
    match::MatchModel model(match::MatchConfig::For("team", "expert", 0, flow, 1, 2));
    match::DealCommand deal;
    for (int card = 0; card < 52; ++card)
      deal.hands[static_cast<std::size_t>(card % 4)].push_back(expert::NameOf(card));
    ASSERT_TRUE(model.Apply(deal).accepted());
    while (model.state().phase == match::Phase::kBidding)
      ASSERT_TRUE(model.Apply(match::BidCommand{model.state().turn, 3}).accepted());
    while (model.state().phase == match::Phase::kPlaying && model.state().tricksDone < 13) {
      const int seat = model.state().turn;
      ASSERT_TRUE(model.Apply(match::PlayCommand{seat, model.LegalCards(seat).back()}).accepted());
    }
    const coach::PlayedRound fromModel = coach::RoundOfModel(model);

    ReviewMatch recorded;
    recorded.mode = "team";
    recorded.target = fromModel.target;
    recorded.nil = fromModel.nilValue;
    ::ReviewRound round;
    round.round = 1;
    round.hands = fromModel.dealt;
    round.bids = fromModel.bids;
    round.totalsBefore = {0, 0};
    for (std::size_t i = 0; i < fromModel.plays.size(); ++i) {
      if (i % 4 == 0)
        round.tricks.emplace_back();
      round.tricks.back().cards[i % 4] = fromModel.plays[i].card;
      round.tricks.back().seats[i % 4] = fromModel.plays[i].seat;
    }
    recorded.rounds.push_back(round);
    const coach::PlayedRound fromHistory = coach::RoundOfHistory(recorded, 0);
    EXPECT_EQ(fromHistory.flow, flow);
    EXPECT_EQ(fromHistory.firstSeat, 2);
    EXPECT_EQ(fromHistory.plays.size(), 52u);
    EXPECT_EQ(fromHistory.bids, fromModel.bids);
    EXPECT_EQ(fromHistory.dealt, fromModel.dealt);
    for (std::size_t i = 0; i < fromHistory.plays.size(); ++i)
      EXPECT_EQ(fromHistory.plays[i].card, fromModel.plays[i].card);
    EXPECT_EQ(coach::RoundOfHistory(recorded, 1).dealt[0].size(), 0u);
    recorded.rules.blindNil = true;
    recorded.rounds[0].blind[1] = true;
    const coach::PlayedRound blind = coach::RoundOfHistory(recorded, 0);
    EXPECT_TRUE(blind.rules.blindNil);
    EXPECT_EQ(blind.blind, (std::array<bool, 4>{false, true, false, false}));
  }
}
