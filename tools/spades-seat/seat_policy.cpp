#include "tools/spades-seat/seat_policy.h"

#include <algorithm>
#include <cstdlib>

#include "bidding/bid_estimate.h"
#include "bots/card_choice.h"
#include "engine/random.h"
#include "match/card.h"
#include "match/trick_rules.h"

namespace seat_policy {

namespace {

// The round as the rule bots read it: the trick in play, the cards of the finished tricks
// and the tricks each seat has taken.
bots::BotPosition PositionOf(const seat_protocol::SeatRequest& request, std::string_view diff) {
  const expert::SeatView& view = request.view;
  bots::BotPosition position;
  position.seat = view.seat;
  position.cardList = view.hand;
  position.bids = view.bids;
  position.gameMode = view.gameMode;
  position.gameDiff = std::string(diff);
  position.spadesBroken = request.broken;
  for (const trick_rules::TrickCard& play : view.plays) {
    trick_rules::RecordCard(position.trick, play.card, play.seat);
    if (position.trick.playCount() < cards::kSeats)
      continue;
    for (const trick_rules::TrickCard& card : position.trick.cards)
      position.thrownCardRecords.push_back(card.card);
    if (const std::optional<trick_rules::TrickWinner> winner =
            trick_rules::PickWinnerCard(position.trick))
      ++position.points[static_cast<std::size_t>(winner->seat)];
    position.trick = {};
  }
  return position;
}

// The legal bid nearest to the one the player would make, the lower on a tie: the table's
// bots do not know the partnership's cap.
int NearestLegal(int bid, const std::vector<int>& legal) {
  int best = legal.front();
  for (int one : legal) {
    if (std::abs(one - bid) < std::abs(best - bid) ||
        (std::abs(one - bid) == std::abs(best - bid) && one < best))
      best = one;
  }
  return best;
}

std::string KnownCard(const std::string& card, const std::vector<std::string>& legal) {
  // The table's rules give the same legal cards; an arena with rules of its own may not.
  return std::find(legal.begin(), legal.end(), card) != legal.end() ? card : legal.front();
}

}  // namespace

std::optional<Kind> ParseKind(std::string_view name) {
  if (name == "expert")
    return Kind::kExpert;
  if (name == "rule-competative")
    return Kind::kRuleCompetitive;
  if (name == "rule-relax")
    return Kind::kRuleRelax;
  if (name == "random")
    return Kind::kRandom;
  return std::nullopt;
}

std::string Answer(const seat_protocol::SeatRequest& request, const Options& options) {
  const expert::SeatView& view = request.view;
  const std::uint64_t seed = expert::DecisionSeed(options.seed, view);
  SeededRandom random(seed);
  if (request.ask == seat_protocol::Ask::kBid) {
    int bid = 0;
    if (options.kind == Kind::kExpert) {
      if (request.blindNil) {
        // Decided before the seat looks at its cards: neither the choice nor its seed reads
        // the hand.
        expert::SeatView unseen = view;
        unseen.hand.clear();
        if (expert::ExpertBlindNil(unseen, expert::DecisionSeed(options.seed, unseen),
                                   options.budget) &&
            std::find(request.legalBids.begin(), request.legalBids.end(), 0) !=
                request.legalBids.end())
          return seat_protocol::BidReply(0, true);
      }
      bid = expert::ExpertBid(view, seed, options.budget);
    } else {  // the rule bots' bid; the random player takes the hint's, which is the same rule
      bid = bidding::BiddingPredictionAlgorithm(view.seat, view.hand, random);
    }
    return seat_protocol::BidReply(NearestLegal(bid, request.legalBids));
  }
  const std::vector<std::string>& legal = request.legalCards;
  switch (options.kind) {
    case Kind::kExpert:
      return seat_protocol::CardReply(
          KnownCard(expert::ExpertCard(view, seed, options.budget), legal));
    case Kind::kRandom:
      return seat_protocol::CardReply(
          legal[static_cast<std::size_t>(random.Range(0, static_cast<int>(legal.size())))]);
    case Kind::kRuleCompetitive:
    case Kind::kRuleRelax: {
      const bots::BotPosition position =
          PositionOf(request, options.kind == Kind::kRuleRelax ? "relax" : "competative");
      return seat_protocol::CardReply(KnownCard(bots::PickBotCard(position, random), legal));
    }
  }
  return seat_protocol::CardReply(legal.front());
}

}  // namespace seat_policy
