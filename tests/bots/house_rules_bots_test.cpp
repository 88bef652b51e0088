// The rule bots know no house rule; the rules must never lead them into a move the match
// refuses. Whole matches on the model under every rule, each bot seat deciding as at the
// table (its estimate lifted to the least partnership bid, as the table lifts it).
#include <gtest/gtest.h>

#include <string>

#include "bidding/bid_estimate.h"
#include "bots/card_choice.h"
#include "bots/seat_position.h"
#include "engine/random.h"
#include "match/house_rules.h"
#include "match/match_model.h"
#include "tests/match/match_play.h"

namespace {

house_rules::HouseRules Every() {
  house_rules::HouseRules rules;
  rules.bags = rules.blindNil = rules.spadesAnyTime = rules.tenForTwoHundred = true;
  rules.nilValue = house_rules::kNilHundred;
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  return rules;
}

}  // namespace

TEST(HouseRulesBots, RuleBotsMakeNoMoveTheRulesRefuse) {
  for (const char* mode : {"team", "solo"}) {
    for (const char* diff : {"relax", "competative"}) {
      for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(std::string(mode) + " " + diff + " seed " + std::to_string(seed));
        SeededRandom random(static_cast<std::uint64_t>(seed));
        match::MatchModel model(match::MatchConfig::For(mode, diff, 0, "clock", 1, 0, Every()));
        int refused = 0;
        for (int step = 0; step < 4000 && model.state().phase != match::Phase::kOver; ++step) {
          const match::MatchState& state = model.state();
          const int seat = state.turn;
          match::Command command;
          if (state.phase == match::Phase::kDeal || seat == 0) {
            // The player's seat plays anything lawful, spades led early included.
            command = match_play::NextCommand(model, random);
          } else if (state.phase == match::Phase::kBidding) {
            const int estimate = bidding::BiddingPredictionAlgorithm(
                seat, state.hands[static_cast<std::size_t>(seat)], random);
            const int partnerBid = state.bids[static_cast<std::size_t>((seat + 2) % 4)];
            command = match::BidCommand{
                seat, house_rules::AllowedBid(model.config().rules, model.config().solo(),
                                              partnerBid, estimate)};
          } else {
            command = match::PlayCommand{
                seat, bots::PickBotCard(bots::PositionOf(model.ViewOf(seat)), random)};
          }
          const match::Outcome outcome = model.Apply(command);
          if (!outcome.accepted()) {
            ++refused;
            ADD_FAILURE() << "seat " << seat << ": " << outcome.refusal;
            break;
          }
        }
        EXPECT_EQ(refused, 0);
        EXPECT_EQ(model.state().phase, match::Phase::kOver) << "the match was not played out";
      }
    }
  }
}
