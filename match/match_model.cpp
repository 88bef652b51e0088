#include "match/match_model.h"

#include <algorithm>
#include <set>
#include <utility>

#include "match/claim.h"
#include "match/general_game_settings.h"
#include "match/turn_order.h"

namespace match {

namespace {

std::size_t At(int seat) {
  return static_cast<std::size_t>(seat);
}

bool ValidDeal(const DealCommand& deal) {
  std::set<std::string, std::less<>> seen;
  for (const Hand& hand : deal.hands) {
    if (hand.size() != static_cast<std::size_t>(cards::kHandSize))
      return false;
    for (const std::string& card : hand) {
      if (!cards::IsCard(card) || !seen.insert(card).second)
        return false;
    }
  }
  return true;
}

}  // namespace

// ---- the configuration ----

int MatchConfig::TargetFor(std::string_view mode, int length) {
  const auto index = static_cast<std::size_t>(length == 1 ? 1 : 0);
  return mode == scoring::kSoloMode ? GeneralGameSettings::endScoreSolo[index]
                                    : GeneralGameSettings::endScoreTeam[index];
}

int MatchConfig::NilValueFor(int length) {
  return GeneralGameSettings::nilScore[static_cast<std::size_t>(length == 1 ? 1 : 0)];
}

MatchConfig MatchConfig::For(std::string mode, std::string diff, int length, std::string flow,
                             int mercy, int start, const house_rules::HouseRules& rules) {
  MatchConfig config;
  config.length = length == 1 ? 1 : 0;
  config.target = TargetFor(mode, config.length);
  config.rules = rules;
  config.nilValue = house_rules::NilValue(rules, NilValueFor(config.length));
  config.mode = std::move(mode);
  config.diff = std::move(diff);
  config.flow = std::move(flow);
  config.mercy = mercy;
  config.start = start;
  return config;
}

bool MatchConfig::UndoAllowedFor(std::string_view diff, bool expertUndoSetting) {
  return diff != "expert" || expertUndoSetting;
}

// ---- the model ----

MatchModel::MatchModel(MatchConfig config) : initialConfig_(config) {
  state_.config = std::move(config);
  state_.turn = cards::IsSeat(state_.config.start) ? state_.config.start : 0;
  state_.firstBidder = state_.turn;
}

MatchModel MatchModel::Replay(const MatchConfig& config, const std::vector<Command>& commands) {
  MatchModel model(config);
  for (const Command& command : commands)
    model.Apply(command);
  return model;
}

Outcome MatchModel::Apply(const Command& command) {
  Outcome outcome = std::visit(
      [this](const auto& c) -> Outcome {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, DealCommand>)
          return Deal(c);
        else if constexpr (std::is_same_v<C, BidCommand>)
          return Bid(c);
        else if constexpr (std::is_same_v<C, PlayCommand>)
          return Play(c);
        else if constexpr (std::is_same_v<C, LengthCommand>)
          return ChangeLength(c);
        else if constexpr (std::is_same_v<C, MercyCommand>)
          return ChangeMercy(c);
        else if constexpr (std::is_same_v<C, UndoCommand>)
          return Undo(c);
        else if constexpr (std::is_same_v<C, ClaimCommand>)
          return Claim(c);
        else
          return Abandon();
      },
      command);
  if (!outcome.accepted())
    return outcome;
  journal_.push_back(command);
  // An undo has already cut the commands in effect back to before the card.
  if (!std::holds_alternative<UndoCommand>(command))
    effective_.push_back(command);
  return outcome;
}

Outcome MatchModel::Deal(const DealCommand& command) {
  if (state_.phase == Phase::kOver)
    return Outcome::Refused(kMatchOver);
  if (state_.phase != Phase::kDeal)
    return Outcome::Refused(kNoDealNow);
  if (!ValidDeal(command))
    return Outcome::Refused(kBadDeal);
  Outcome outcome;
  if (state_.round == 0)
    outcome.events.emplace_back(MatchStarted{state_.config});
  state_.round += 1;
  state_.pattern = command.pattern;
  state_.dealt = command.hands;
  state_.hands = command.hands;
  // The seat that played the round's last card (or the match's first seat) bids first.
  state_.firstBidder = state_.turn;
  state_.bids = {kNoBid, kNoBid, kNoBid, kNoBid};
  state_.blind = {};
  state_.bidsMade = 0;
  state_.trick = {};
  state_.plays.clear();
  state_.completed.clear();
  state_.tricksDone = 0;
  state_.tricks = {};
  state_.spadesBroken = false;
  state_.roundUndone = false;
  state_.claimedBy = -1;
  state_.phase = Phase::kBidding;
  outcome.events.emplace_back(Dealt{state_.round, command.pattern, command.hands});
  return outcome;
}

int MatchModel::HighestBid(int seat) const {
  const MatchConfig& config = state_.config;
  if (config.solo() || !cards::IsSeat(seat) || (config.cappedSeats & (1u << seat)) == 0)
    return kHighestBid;
  const int partner = state_.bids[At(cards::PartnerOf(seat))];
  return partner == kNoBid ? kHighestBid : kHighestBid - partner;
}

std::string MatchModel::BidRefusal(int seat, int bid, bool blind) const {
  if (state_.phase == Phase::kOver)
    return std::string(kMatchOver);
  if (state_.phase != Phase::kBidding)
    return std::string(kNotBidding);
  if (seat != state_.turn)
    return std::string(kNotYourTurn);
  if (bid < 0 || bid > kHighestBid)
    return std::string(kBidOutOfRange);
  // Nil is always open; a number may not take the partnership past the thirteen tricks.
  const int most = HighestBid(seat);
  if (bid != 0 && bid > most)
    return "Your team can bid " + std::to_string(most) + " at most";
  const MatchConfig& config = state_.config;
  if (blind && (bid != 0 || !BlindNilAllowed(seat)))
    return std::string(house_rules::kBlindNilRefusal);
  const int partner = config.solo() ? kNoBid : state_.bids[At(cards::PartnerOf(seat))];
  return house_rules::MinimumBidRefusal(config.rules, config.solo(), partner, bid);
}

bool MatchModel::BlindNilAllowed(int seat) const {
  return cards::IsSeat(seat) &&
         scoring::BlindNilAllowed(state_.config.rules, state_.totals, state_.config.mode, seat);
}

std::vector<int> MatchModel::LegalBids(int seat) const {
  std::vector<int> bids;
  for (int bid = 0; bid <= kHighestBid; ++bid) {
    if (BidRefusal(seat, bid).empty())
      bids.push_back(bid);
  }
  return bids;
}

Outcome MatchModel::Bid(const BidCommand& command) {
  if (std::string refusal = BidRefusal(command.seat, command.bid, command.blind); !refusal.empty())
    return Outcome::Refused(refusal);
  state_.bids[At(command.seat)] = command.bid;
  state_.blind[At(command.seat)] = command.blind;
  state_.bidsMade += 1;
  // After the fourth bid the turn is back at the first bidder, who leads.
  state_.turn = turn_order::NextSeat(command.seat, state_.config.flow);
  if (state_.bidsMade == cards::kSeats)
    state_.phase = Phase::kPlaying;
  Outcome outcome;
  outcome.events.emplace_back(BidDeclared{state_.round, command.seat, command.bid, command.blind});
  return outcome;
}

std::string MatchModel::PlayRefusal(int seat, std::string_view card) const {
  if (state_.phase == Phase::kOver)
    return std::string(kMatchOver);
  if (state_.phase != Phase::kPlaying)
    return std::string(kNotPlaying);
  if (seat != state_.turn)
    return std::string(kNotYourTurn);
  const Hand& hand = state_.hands[At(seat)];
  if (std::find(hand.begin(), hand.end(), card) == hand.end())
    return std::string(kNotInHand);
  return trick_rules::RefusalReason(hand, state_.trick.playCount(), state_.trick.chosenSuit,
                                    state_.spadesBroken, card, SpadeLead());
}

trick_rules::SpadeLead MatchModel::SpadeLead() const {
  return state_.config.rules.spadesAnyTime ? trick_rules::SpadeLead::kAnyTime
                                           : trick_rules::SpadeLead::kOnceBroken;
}

Hand MatchModel::LegalCards(int seat) const {
  Hand legal;
  if (!cards::IsSeat(seat))
    return legal;
  for (const std::string& card : state_.hands[At(seat)]) {
    if (PlayRefusal(seat, card).empty())
      legal.push_back(card);
  }
  return legal;
}

std::vector<std::string> MatchModel::PermittedSuits(int seat) const {
  if (state_.phase != Phase::kPlaying || seat != state_.turn)
    return {};
  return trick_rules::PermittedSuits(state_.hands[At(seat)], state_.trick.playCount(),
                                     state_.trick.chosenSuit, state_.spadesBroken, SpadeLead());
}

Outcome MatchModel::Play(const PlayCommand& command) {
  if (std::string refusal = PlayRefusal(command.seat, command.card); !refusal.empty())
    return Outcome::Refused(refusal);
  Outcome outcome;
  Hand& hand = state_.hands[At(command.seat)];
  hand.erase(std::find(hand.begin(), hand.end(), command.card));
  trick_rules::RecordCard(state_.trick, command.card, command.seat);
  const bool breaks = trick_rules::ThrowBreaksSpades(state_.trick, state_.spadesBroken);
  state_.spadesBroken = state_.spadesBroken || breaks;
  state_.plays.push_back({command.card, command.seat});
  outcome.events.emplace_back(
      CardPlayed{state_.round, state_.tricksDone + 1, command.seat, command.card, breaks});
  if (state_.trick.playCount() < cards::kSeats) {
    state_.turn = turn_order::NextSeat(command.seat, state_.config.flow);
    return outcome;
  }

  // The fourth card: the trick is resolved. A trick the rules cannot name a winner for
  // (it cannot happen with legal cards) goes to the seat that played last.
  const std::optional<trick_rules::TrickWinner> won = trick_rules::PickWinnerCard(state_.trick);
  const int winner = won ? won->seat : command.seat;
  state_.tricksDone += 1;
  state_.tricks[At(winner)] += 1;
  TrickTaken taken{state_.round, state_.tricksDone, winner, {}, won ? won->winnerCard : ""};
  for (const trick_rules::TrickCard& played : state_.trick.cards) {
    taken.cards.push_back(played.card);
    state_.completed.push_back(played.card);
  }
  outcome.events.emplace_back(std::move(taken));
  state_.trick = {};
  if (state_.tricksDone < cards::kRanks) {
    state_.turn = winner;
    return outcome;
  }
  // The seat that played the last card keeps the turn: it bids first in the next round.
  ScoreRound(outcome.events);
  return outcome;
}

void MatchModel::ScoreRound(std::vector<MatchEvent>& events) {
  const MatchConfig& config = state_.config;
  const scoring::RoundState round = scoring::RoundFrom(state_.bids, state_.tricks, state_.blind);
  const scoring::ScoredRound scoredRound =
      scoring::ScoreRound(state_.totals, round, config.mode, config.nilValue, config.rules);
  state_.totals = scoredRound.totals;
  RoundScored scored{state_.round, state_.bids, state_.tricks, scoredRound.scores, {}, {}, {}};
  const scoring::MatchTotals& t = state_.totals;
  if (config.solo()) {
    scored.totals = {t.playerScores.begin(), t.playerScores.end()};
    if (config.rules.bags)
      scored.bags = {t.playerBags.begin(), t.playerBags.end()};
  } else {
    scored.totals = {t.teamAScore, t.teamBScore};
    if (config.rules.bags)
      scored.bags = {t.teamABags, t.teamBBags};
  }
  const scoring::GameStateResult result =
      scoring::CalculateGameState(config.mode, state_.totals, config.target, config.mercy);
  state_.roundScores = scored.scores;
  scored.end = result.gameEnd;
  state_.phase = Phase::kDeal;
  events.emplace_back(scored);
  if (result.gameEnd.empty())
    return;
  state_.end = result.gameEnd;
  state_.winner = result.winner;
  state_.phase = Phase::kOver;
  events.emplace_back(MatchEnded{result.gameEnd, result.winner, scored.totals, state_.round});
}

Outcome MatchModel::ChangeLength(const LengthCommand& command) {
  if (command.length != 0 && command.length != 1)
    return Outcome::Refused(kBadLength);
  MatchConfig& config = state_.config;
  const bool changed = command.length != config.length;
  config.length = command.length;
  config.target = MatchConfig::TargetFor(config.mode, command.length);
  config.nilValue = house_rules::NilValue(config.rules, MatchConfig::NilValueFor(command.length));
  Outcome outcome;
  if (changed && InPlay())
    outcome.events.emplace_back(
        ConfigChanged{config.length, config.target, config.nilValue, std::nullopt});
  return outcome;
}

Outcome MatchModel::ChangeMercy(const MercyCommand& command) {
  state_.config.mercy = command.mercy;
  Outcome outcome;
  if (InPlay())
    outcome.events.emplace_back(
        ConfigChanged{std::nullopt, std::nullopt, std::nullopt, command.mercy});
  return outcome;
}

Outcome MatchModel::Abandon() {
  if (!InPlay())
    return Outcome::Refused(kMatchOver);
  state_.phase = Phase::kOver;
  state_.abandoned = true;
  Outcome outcome;
  outcome.events.emplace_back(Abandoned{});
  return outcome;
}

namespace {

claim::ClaimPosition ClaimPositionOf(const MatchState& state) {
  claim::ClaimPosition position;
  position.hands = state.hands;
  position.trick = state.trick.cards;
  position.turn = state.turn;
  // Under "spades led any time" a spade may lead as if spades were broken.
  position.spadesBroken = state.spadesBroken || state.config.rules.spadesAnyTime;
  position.cycle = turn_order::CycleFor(state.config.flow);
  position.partnership = !state.config.solo();
  return position;
}

}  // namespace

std::string MatchModel::UndoRefusal(int seat) const {
  if (state_.phase == Phase::kOver)
    return std::string(kMatchOver);
  if (!state_.config.undo)
    return std::string(kUndoClosed);
  // One card at a time: after an undo the seat plays again before it may take back more.
  if (state_.phase != Phase::kPlaying || state_.claimedBy >= 0 ||
      (!journal_.empty() && std::holds_alternative<UndoCommand>(journal_.back())))
    return std::string(kNothingToUndo);
  // The seat's last card, with nothing but the others' cards after it.
  for (auto it = effective_.rbegin(); it != effective_.rend(); ++it) {
    const PlayCommand* play = std::get_if<PlayCommand>(&*it);
    if (play == nullptr)
      break;
    if (play->seat == seat)
      return {};
  }
  return std::string(kNothingToUndo);
}

Outcome MatchModel::Undo(const UndoCommand& command) {
  if (std::string refusal = UndoRefusal(command.seat); !refusal.empty())
    return Outcome::Refused(refusal);
  std::size_t at = effective_.size();
  while (at > 0) {
    --at;
    if (std::get<PlayCommand>(effective_[at]).seat == command.seat)
      break;
  }
  const PlayCommand taken = std::get<PlayCommand>(effective_[at]);
  effective_.resize(at);
  MatchModel before(initialConfig_);
  for (const Command& kept : effective_)
    before.Apply(kept);
  const int undos = state_.undos + 1;
  state_ = before.state_;
  state_.undos = undos;
  state_.roundUndone = true;
  Outcome outcome;
  outcome.events.emplace_back(
      Undone{state_.round, state_.tricksDone + 1, command.seat, taken.card});
  return outcome;
}

std::string MatchModel::ClaimRefusal(int seat) const {
  if (state_.phase == Phase::kOver)
    return std::string(kMatchOver);
  if (state_.phase != Phase::kPlaying || state_.claimedBy >= 0 || !cards::IsSeat(seat))
    return std::string(kClaimNotNow);
  if (!claim::CheckClaim(ClaimPositionOf(state_), seat).holds())
    return std::string(kClaimDoesNotHold);
  return {};
}

Outcome MatchModel::Claim(const ClaimCommand& command) {
  if (std::string refusal = ClaimRefusal(command.seat); !refusal.empty())
    return Outcome::Refused(refusal);
  state_.claimedBy = command.seat;
  Outcome outcome;
  outcome.events.emplace_back(
      Claimed{state_.round, command.seat, cards::kRanks - state_.tricksDone});
  return outcome;
}

std::optional<std::string> MatchModel::ClaimCard() const {
  if (state_.phase != Phase::kPlaying || state_.claimedBy < 0 || state_.turn != state_.claimedBy)
    return std::nullopt;
  return claim::ClaimingCard(ClaimPositionOf(state_), state_.claimedBy);
}

SeatView MatchModel::ViewOf(int seat) const {
  SeatView view;
  view.seat = seat;
  if (cards::IsSeat(seat))
    view.hand = state_.hands[At(seat)];
  view.bids = state_.bids;
  view.blind = state_.blind;
  view.firstBidder = state_.firstBidder;
  view.turn = state_.turn;
  view.round = state_.round;
  view.trick = state_.trick;
  view.plays = state_.plays;
  view.completed = state_.completed;
  view.tricks = state_.tricks;
  view.spadesBroken = state_.spadesBroken;
  view.totals = state_.totals;
  view.config = state_.config;
  return view;
}

}  // namespace match
