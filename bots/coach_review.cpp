#include "bots/coach_review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

#include "bots/coach.h"
#include "match/turn_order.h"

namespace coach {

namespace {

// Differences smaller than these are left out of a line.
constexpr double kShownPoints = 0.5;
constexpr double kShownTricks = 0.05;
// A choice worth less than this below the coach's plays as well as it.
constexpr double kSameCost = 1;

std::string Tenths(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Costs(double points, double tricks) {
  std::vector<std::string> parts;
  if (points >= kShownPoints) {
    const long rounded = std::lround(points);
    parts.push_back("−" + std::to_string(rounded) + (rounded == 1 ? " point" : " points"));
  }
  if (tricks >= kShownTricks)
    parts.push_back("−" + Tenths(tricks) + (tricks < 1.05 && tricks > 0.95 ? " trick" : " tricks"));
  if (parts.empty())
    return {};
  std::string text = " (" + parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i)
    text += ", " + parts[i];
  return text + ")";
}

expert::SeatView BaseView(const PlayedRound& round, int seat) {
  expert::SeatView view;
  view.seat = seat;
  view.firstSeat = round.firstSeat;
  view.gameMode = round.mode;
  view.target = round.target;
  view.nilValue = round.nilValue;
  view.mercy = round.mercy;
  view.flow = round.flow;
  view.totals = round.totalsBefore;
  view.rules = round.rules;
  view.blind = round.blind;
  return view;
}

void Weigh(ReviewedDecision& decision, const expert::ChoiceScore& pick,
           const expert::ChoiceScore* mine) {
  if (mine == nullptr || mine == &pick || pick.value - mine->value < kSameCost)
    return;
  decision.matched = false;
  decision.cost = pick.value - mine->value;
  decision.points = std::max(0.0, pick.sidePoints - mine->sidePoints);
  decision.tricks = std::max(0.0, pick.sideTricks - mine->sideTricks);
  decision.flagged = decision.cost >= kFlagCost;
}

ReviewedDecision ReviewBid(const PlayedRound& round, int seat, std::uint64_t seed,
                           const expert::Budget& budget) {
  ReviewedDecision decision;
  const int bid = round.bids[static_cast<std::size_t>(seat)];
  decision.chosen = BidText(bid);
  // A Blind Nil was bid before the cards were seen: weighing it against the seen hand's
  // best bid would blame the player for what they could not know.
  if (round.blind[static_cast<std::size_t>(seat)]) {
    decision.chosen = "Blind Nil";
    return decision;
  }
  expert::SeatView view = BaseView(round, seat);
  view.hand = round.dealt[static_cast<std::size_t>(seat)];
  // The bids made before the seat's, in the order of bidding.
  for (int s = round.firstSeat; s != seat; s = turn_order::NextSeat(s, round.flow)) {
    view.bids[static_cast<std::size_t>(s)] = round.bids[static_cast<std::size_t>(s)];
    if (view.bids[static_cast<std::size_t>(s)] < 0)
      break;
  }
  const std::vector<expert::ChoiceScore> scores =
      expert::ScoreBids(view, expert::DecisionSeed(seed, view), budget);
  const expert::ChoiceScore* pick = ExpertBidPick(scores);
  if (pick == nullptr)
    return decision;
  decision.better = BidText(pick->choice);
  const auto mine = std::find_if(scores.begin(), scores.end(),
                                 [&](const expert::ChoiceScore& s) { return s.choice == bid; });
  Weigh(decision, *pick, mine == scores.end() ? nullptr : &*mine);
  if (!decision.matched)
    decision.line = "Bid: " + decision.chosen + "; " + decision.better + " was better" +
                    Costs(decision.points, decision.tricks) + ": " + BidReason(view, *pick);
  return decision;
}

}  // namespace

PlayedRound RoundOfModel(const match::MatchModel& model) {
  PlayedRound round;
  const match::MatchState& now = model.state();
  const std::vector<match::Command>& journal = model.journal();
  std::size_t lastDeal = journal.size();
  for (std::size_t i = journal.size(); i-- > 0;) {
    if (std::holds_alternative<match::DealCommand>(journal[i])) {
      lastDeal = i;
      break;
    }
  }
  if (lastDeal == journal.size())
    return round;
  // The match as the round was dealt: its totals before the round and who bid first.
  const match::MatchModel dealt = match::MatchModel::Replay(
      model.config(), std::vector<match::Command>(
                          journal.begin(), journal.begin() + static_cast<long>(lastDeal) + 1));
  round.round = now.round;
  round.dealt = now.dealt;
  round.bids = now.bids;
  round.firstSeat = now.firstBidder;
  round.plays = now.plays;
  round.tricks = now.tricks;
  round.mode = now.config.mode;
  round.target = now.config.target;
  round.nilValue = now.config.nilValue;
  round.mercy = now.config.mercy == scoring::kMercyRuleOn ? scoring::kMercyRuleOn : 0;
  round.flow = now.config.flow;
  round.totalsBefore = dealt.state().totals;
  round.rules = now.config.rules;
  round.blind = now.blind;
  return round;
}

PlayedRound RoundOfHistory(const ReviewMatch& match, int index) {
  PlayedRound round;
  if (index < 0 || index >= static_cast<int>(match.rounds.size()))
    return round;
  const ::ReviewRound& recorded = match.rounds[static_cast<std::size_t>(index)];
  round.round = recorded.round;
  round.dealt = recorded.hands;
  round.bids = recorded.bids;
  round.tricks = recorded.tricksWon;
  round.mode = match.Team() ? "team" : "solo";
  round.target = match.target > 0 ? match.target : round.target;
  round.nilValue = match.nil > 0 ? match.nil : round.nilValue;
  round.rules = match.rules;
  round.blind = recorded.blind;
  if (!recorded.tricks.empty()) {
    const ReviewTrick& first = recorded.tricks.front();
    round.firstSeat = first.seats[0];
    round.flow =
        turn_order::NextSeat(first.seats[0], "clock") == first.seats[1] ? "clock" : "anticlock";
  }
  for (const ReviewTrick& trick : recorded.tricks) {
    for (std::size_t i = 0; i < trick.cards.size(); ++i) {
      if (!trick.cards[i].empty())
        round.plays.push_back({trick.cards[i], trick.seats[i]});
    }
  }
  const std::vector<int>& before = recorded.totalsBefore;
  if (match.Team() && before.size() >= 2) {
    round.totalsBefore.teamAScore = before[0];
    round.totalsBefore.teamBScore = before[1];
  } else if (!match.Team() && before.size() >= cards::kSeats) {
    for (std::size_t s = 0; s < cards::kSeats; ++s)
      round.totalsBefore.playerScores[s] = before[s];
  }
  return round;
}

RoundReview ReviewPlayerRound(const PlayedRound& round, int seat, std::uint64_t seed,
                              const expert::Budget& budget) {
  RoundReview review;
  review.round = round.round;
  if (!cards::IsSeat(seat) || round.dealt[static_cast<std::size_t>(seat)].empty())
    return review;
  if (round.bids[static_cast<std::size_t>(seat)] >= 0)
    review.decisions.push_back(ReviewBid(round, seat, seed, budget));

  expert::SeatView view = BaseView(round, seat);
  view.bids = round.bids;
  std::vector<std::string> hand = round.dealt[static_cast<std::size_t>(seat)];
  for (std::size_t i = 0; i < round.plays.size(); ++i) {
    const trick_rules::TrickCard& play = round.plays[i];
    if (play.seat != seat)
      continue;
    view.hand = hand;
    view.plays.assign(round.plays.begin(), round.plays.begin() + static_cast<long>(i));
    hand.erase(std::remove(hand.begin(), hand.end(), play.card), hand.end());
    ReviewedDecision decision;
    decision.trick = static_cast<int>(i / cards::kSeats) + 1;
    decision.chosen = play.card;
    const std::vector<expert::ChoiceScore> scores =
        expert::ScoreCards(view, expert::DecisionSeed(seed, view), budget);
    const expert::ChoiceScore* pick = ExpertPick(scores);
    if (pick == nullptr || scores.size() < 2) {
      decision.better = play.card;
      review.decisions.push_back(decision);
      continue;  // a forced card is no decision to weigh, but it is one the seat made
    }
    decision.better = expert::NameOf(pick->choice);
    Weigh(decision, *pick, ScoreOfCard(view, scores, play.card));
    if (!decision.matched)
      decision.line = "Trick " + std::to_string(decision.trick) + ": " + CardText(play.card) +
                      "; " + CardText(decision.better) + " was better" +
                      Costs(decision.points, decision.tricks) + ": " +
                      CardReason(view, scores, *pick);
    review.decisions.push_back(decision);
  }
  for (const ReviewedDecision& decision : review.decisions) {
    review.matched += decision.matched ? 1 : 0;
    if (decision.flagged) {
      ++review.flagged;
      review.points += decision.points;
      review.tricks += decision.tricks;
    }
  }
  return review;
}

std::string RoundReview::Summary() const {
  const std::string head = "Round " + std::to_string(round) + ": ";
  const std::string share =
      std::to_string(matched) + " of " + std::to_string(decisions.size()) + " as the coach plays";
  if (flagged == 0)
    return head + "nothing to look at; " + share;
  std::string cost = std::to_string(static_cast<int>(std::lround(points))) + " points";
  if (tricks >= kShownTricks)
    cost += " and " + Tenths(tricks) + " tricks";
  return head + std::to_string(flagged) + (flagged == 1 ? " decision cost " : " decisions cost ") +
         cost + "; " + share;
}

}  // namespace coach
