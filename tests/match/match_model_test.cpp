#include "match/match_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/history_lines.h"
#include "tests/match/match_play.h"

namespace {

using match::BidCommand;
using match::Command;
using match::DealCommand;
using match::MatchConfig;
using match::MatchModel;
using match::Outcome;
using match::Phase;
using match::PlayCommand;

using match_play::SuitPerSeat;

// The sorted deck dealt round the table, as a steered deal's pattern.
DealCommand RoundTheTable() {
  return match_play::RoundTheTable(2);
}

MatchConfig Config(std::string mode = "team", int start = 0, int mercy = 1) {
  return MatchConfig::For(std::move(mode), "relax", 0, "anticlock", mercy, start);
}

Outcome Accept(MatchModel& model, const Command& command) {
  Outcome outcome = model.Apply(command);
  EXPECT_TRUE(outcome.accepted()) << outcome.refusal;
  return outcome;
}

// The bids by seat, declared in turn order from the seat whose turn it is.
void BidAll(MatchModel& model, const std::array<int, 4>& bids) {
  for (int i = 0; i < 4; ++i) {
    const int seat = model.state().turn;
    Accept(model, BidCommand{seat, bids[static_cast<std::size_t>(seat)]});
  }
}

// Plays the round out, every seat its first legal card; returns every event.
std::vector<match::MatchEvent> PlayOut(MatchModel& model) {
  std::vector<match::MatchEvent> events;
  while (model.state().phase == Phase::kPlaying) {
    const int seat = model.state().turn;
    const match::Hand legal = model.LegalCards(seat);
    EXPECT_FALSE(legal.empty());
    Outcome outcome = Accept(model, PlayCommand{seat, legal.front()});
    events.insert(events.end(), outcome.events.begin(), outcome.events.end());
  }
  return events;
}

template <class E>
std::vector<E> All(const std::vector<match::MatchEvent>& events) {
  std::vector<E> found;
  for (const match::MatchEvent& event : events) {
    if (const E* e = std::get_if<E>(&event))
      found.push_back(*e);
  }
  return found;
}

TEST(MatchModel, RefusesWhatTheTableRefusesWithTheLineItShows) {
  MatchModel fresh(Config());
  MatchModel dealt(Config());
  Accept(dealt, RoundTheTable());
  // Bidding from seat C: its 9 leaves the user 4.
  MatchModel capped(Config("team", 2));
  Accept(capped, RoundTheTable());
  Accept(capped, BidCommand{2, 9});
  Accept(capped, BidCommand{3, 2});
  MatchModel leading(Config());
  Accept(leading, RoundTheTable());
  BidAll(leading, {3, 3, 3, 3});
  MatchModel following = leading;
  Accept(following, PlayCommand{0, "H03"});
  DealCommand short12 = RoundTheTable();
  short12.hands[0].pop_back();
  DealCommand twice = RoundTheTable();
  twice.hands[1][0] = twice.hands[0][0];

  struct Case {
    const char* name;
    const MatchModel& model;
    Command command;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"bid before the deal", fresh, BidCommand{0, 3}, "No bidding now"},
      {"play before the deal", fresh, PlayCommand{0, "C01"}, "No trick is being played"},
      {"a deal of twelve", fresh, short12, "A deal is four hands of thirteen different cards"},
      {"a card dealt twice", fresh, twice, "A deal is four hands of thirteen different cards"},
      {"a bid out of turn", dealt, BidCommand{1, 3}, "Not your turn"},
      {"a bid above 13", dealt, BidCommand{0, 14}, "A bid is Nil or 1 to 13"},
      {"a negative bid", dealt, BidCommand{0, -1}, "A bid is Nil or 1 to 13"},
      {"a play while bidding", dealt, PlayCommand{0, "C01"}, "No trick is being played"},
      {"a deal during the round", dealt, RoundTheTable(), "The round is still being played"},
      {"the user past the partner's cap", capped, BidCommand{0, 5}, "Your team can bid 4 at most"},
      {"a card out of turn", leading, PlayCommand{1, "C02"}, "Not your turn"},
      {"a card not held", leading, PlayCommand{0, "C02"}, "That card is not in your hand"},
      {"a spade lead before spades broke", leading, PlayCommand{0, "S02"},
       "Spades are not broken yet"},
      {"a club on hearts led", following, PlayCommand{1, "C02"}, "Follow suit: hearts"},
      {"a bid during the tricks", leading, BidCommand{0, 3}, "No bidding now"},
      {"a length outside 0 and 1", leading, match::LengthCommand{2}, "The game length is 0 or 1"},
      {"abandoning before the first deal", fresh, match::AbandonCommand{}, "The match is over"},
  };
  for (const Case& c : cases) {
    MatchModel copy = c.model;
    const Outcome outcome = copy.Apply(c.command);
    EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
    EXPECT_TRUE(outcome.events.empty()) << c.name;
    // A refused command changes nothing.
    EXPECT_EQ(copy.journal().size(), c.model.journal().size()) << c.name;
    EXPECT_EQ(copy.state().turn, c.model.state().turn) << c.name;
    EXPECT_EQ(copy.state().hands, c.model.state().hands) << c.name;
    EXPECT_EQ(copy.state().bids, c.model.state().bids) << c.name;
  }
}

TEST(MatchModel, AcceptsWhatTheRulesAllow) {
  // The cap leaves Nil and 1 to 4 to the user; the bots' bids are never capped.
  MatchModel capped(Config("team", 2));
  Accept(capped, RoundTheTable());
  Accept(capped, BidCommand{2, 9});
  Accept(capped, BidCommand{3, 2});
  EXPECT_EQ(capped.LegalBids(0), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(capped.LegalBids(1).empty());
  MatchModel nil = capped;
  Accept(nil, BidCommand{0, 0});
  Accept(capped, BidCommand{0, 4});
  EXPECT_EQ(capped.LegalBids(1).size(), 14u);
  // In a solo match nobody has a partner to be capped by.
  MatchModel solo(Config("solo", 2));
  Accept(solo, RoundTheTable());
  Accept(solo, BidCommand{2, 9});
  Accept(solo, BidCommand{3, 2});
  EXPECT_EQ(solo.LegalBids(0).size(), 14u);

  MatchModel leading(Config());
  Accept(leading, RoundTheTable());
  BidAll(leading, {3, 3, 3, 3});
  EXPECT_EQ(leading.state().phase, Phase::kPlaying);
  EXPECT_EQ(leading.state().turn, 0) << "the first bidder leads";
  EXPECT_EQ(leading.LegalCards(0),
            (match::Hand{"C01", "C05", "C09", "C13", "D04", "D08", "D12", "H03", "H07", "H11"}));
  EXPECT_EQ(leading.PermittedSuits(0), (std::vector<std::string>{"H", "D", "C"}));
  Accept(leading, PlayCommand{0, "H03"});
  EXPECT_EQ(leading.LegalCards(1), (match::Hand{"H04", "H08", "H12"}));
  EXPECT_EQ(leading.PermittedSuits(1), (std::vector<std::string>{"H"}));
  EXPECT_TRUE(leading.PermittedSuits(0).empty());
  EXPECT_TRUE(leading.LegalCards(0).empty()) << "not A's turn any more";
}

TEST(MatchModel, PlaysAWholeRoundFromAFixedDeal) {
  MatchModel model(Config());
  std::vector<match::MatchEvent> events = Accept(model, SuitPerSeat()).events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<match::MatchStarted>(events[0]));
  EXPECT_EQ(std::get<match::Dealt>(events[1]).round, 1);
  BidAll(model, {0, 4, 2, 4});
  const std::vector<match::MatchEvent> round = PlayOut(model);

  const auto plays = All<match::CardPlayed>(round);
  const auto tricks = All<match::TrickTaken>(round);
  ASSERT_EQ(plays.size(), 52u);
  ASSERT_EQ(tricks.size(), 13u);
  // D trumps the first club lead, breaking spades, and leads spades from then on.
  EXPECT_EQ(plays[3].card, "S01");
  EXPECT_TRUE(plays[3].breaksSpades);
  EXPECT_EQ(std::count_if(plays.begin(), plays.end(),
                          [](const match::CardPlayed& p) { return p.breaksSpades; }),
            1);
  EXPECT_EQ(tricks[0].cards, (std::vector<std::string>{"C01", "D01", "H01", "S01"}));
  EXPECT_EQ(tricks[12].trick, 13);
  for (const match::TrickTaken& trick : tricks)
    EXPECT_EQ(trick.winner, 3);
  EXPECT_EQ(plays[51].trick, 13);

  const auto scored = All<match::RoundScored>(round);
  ASSERT_EQ(scored.size(), 1u);
  EXPECT_EQ(scored[0].tricks, (std::array<int, 4>{0, 0, 0, 13}));
  // A's Nil made (+50), C's 2 set (-20); B and D bid 8 and took 13 (80 + 5).
  EXPECT_EQ(scored[0].scores, (std::vector<int>{30, 85}));
  EXPECT_EQ(scored[0].totals, (std::vector<int>{30, 85}));
  EXPECT_EQ(scored[0].end, "");
  EXPECT_EQ(model.state().phase, Phase::kDeal);
  // The last card of the round was C's (D led the thirteenth trick): C bids first next.
  EXPECT_EQ(model.state().turn, 2);
  Accept(model, SuitPerSeat());
  EXPECT_EQ(model.state().firstBidder, 2);
  EXPECT_EQ(model.state().tricks, (std::array<int, 4>{}));
}

TEST(MatchModel, PlaysAWholeMatchToTheTarget) {
  MatchModel model(Config());
  std::vector<match::MatchEvent> events;
  for (int round = 1; model.state().phase != Phase::kOver; ++round) {
    ASSERT_LE(round, 3);
    Accept(model, SuitPerSeat());
    BidAll(model, {0, 4, 2, 4});
    const std::vector<match::MatchEvent> played = PlayOut(model);
    events.insert(events.end(), played.begin(), played.end());
  }
  const auto scored = All<match::RoundScored>(events);
  ASSERT_EQ(scored.size(), 3u);
  EXPECT_EQ(scored[2].totals, (std::vector<int>{90, 255}));
  EXPECT_EQ(scored[2].end, "lose");
  const auto ended = All<match::MatchEnded>(events);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].winner, "B");
  EXPECT_EQ(ended[0].rounds, 3);
  EXPECT_EQ(model.state().end, "lose");
  // Nothing more is played once the match is decided.
  EXPECT_EQ(model.Apply(SuitPerSeat()).refusal, "The match is over");
  EXPECT_EQ(model.Apply(match::AbandonCommand{}).refusal, "The match is over");
}

TEST(MatchModel, MercyRuleEndsTheMatchOnlyWhenOn) {
  struct Case {
    int mercy;
    int rounds;
    std::vector<int> totals;
  };
  // Team A bids 13 and takes nothing (-130 a round); team B bids 6 and takes 13 (67).
  const std::vector<Case> cases = {{1, 2, {-260, 134}}, {0, 4, {-520, 268}}};
  for (const Case& c : cases) {
    MatchModel model(Config("team", 0, c.mercy));
    std::vector<int> totals;
    int rounds = 0;
    while (model.state().phase != Phase::kOver && rounds < 10) {
      Accept(model, SuitPerSeat());
      BidAll(model, {6, 3, 7, 3});
      const auto scored = All<match::RoundScored>(PlayOut(model));
      totals = scored.back().totals;
      ++rounds;
    }
    EXPECT_EQ(rounds, c.rounds) << "mercy " << c.mercy;
    EXPECT_EQ(totals, c.totals) << "mercy " << c.mercy;
    EXPECT_EQ(model.state().end, "lose") << "mercy " << c.mercy;
  }
}

TEST(MatchModel, MercyChangeDuringTheMatchIsReadAtTheEndTest) {
  MatchModel model(Config("team", 0, 0));
  Accept(model, SuitPerSeat());
  BidAll(model, {6, 3, 7, 3});
  PlayOut(model);
  const Outcome changed = Accept(model, match::MercyCommand{1});
  ASSERT_EQ(changed.events.size(), 1u);
  EXPECT_EQ(std::get<match::ConfigChanged>(changed.events[0]).mercy, 1);
  Accept(model, SuitPerSeat());
  BidAll(model, {6, 3, 7, 3});
  PlayOut(model);
  EXPECT_EQ(model.state().phase, Phase::kOver) << "-260 with the rule now on";
}

TEST(MatchModel, LengthChangeTakesEffectAtOnce) {
  MatchModel model(Config());
  // Before the first deal the match is not in play: the change is silent.
  EXPECT_TRUE(Accept(model, match::LengthCommand{0}).events.empty());
  Accept(model, SuitPerSeat());
  BidAll(model, {0, 4, 2, 4});
  PlayOut(model);
  EXPECT_TRUE(Accept(model, match::LengthCommand{0}).events.empty()) << "unchanged";
  const Outcome longer = Accept(model, match::LengthCommand{1});
  ASSERT_EQ(longer.events.size(), 1u);
  const auto& config = std::get<match::ConfigChanged>(longer.events[0]);
  EXPECT_EQ(config.length, 1);
  EXPECT_EQ(config.target, 500);
  EXPECT_EQ(config.nil, 100);
  EXPECT_FALSE(config.mercy.has_value());
  EXPECT_EQ(match::HistoryLine(longer.events[0], 4, 1500),
            R"({"event":"config","t":1.500,"match":4,"length":1,"target":500,"nil":100})");

  Accept(model, SuitPerSeat());
  BidAll(model, {0, 4, 2, 4});
  const auto scored = All<match::RoundScored>(PlayOut(model));
  // The Nil is now worth 100: 100 - 20 for team A.
  EXPECT_EQ(scored[0].scores, (std::vector<int>{80, 85}));
  EXPECT_EQ(scored[0].totals, (std::vector<int>{110, 170}));
  EXPECT_EQ(scored[0].end, "") << "B's 170 is short of the new 500";
}

TEST(MatchModel, PlaysASoloMatch) {
  MatchConfig config = Config("solo");
  EXPECT_EQ(config.target, 120);
  MatchModel model(config);
  std::vector<std::vector<int>> totals;
  while (model.state().phase != Phase::kOver && totals.size() < 10) {
    Accept(model, SuitPerSeat());
    BidAll(model, {0, 4, 2, 4});
    const auto scored = All<match::RoundScored>(PlayOut(model));
    totals.push_back(scored.back().totals);
    if (totals.size() == 1) {
      // A's Nil (+50); B and C set; D's 4 with nine overtricks.
      EXPECT_EQ(scored.back().scores, (std::vector<int>{50, -40, -20, 49}));
    }
  }
  EXPECT_EQ(totals, (std::vector<std::vector<int>>{
                        {50, -40, -20, 49}, {100, -80, -40, 98}, {150, -120, -60, 147}}));
  EXPECT_EQ(model.state().end, "win");
  EXPECT_EQ(model.state().winner, "A");
}

TEST(MatchModel, AbandonEndsAMatchInPlay) {
  MatchModel model(Config());
  Accept(model, RoundTheTable());
  const Outcome left = Accept(model, match::AbandonCommand{});
  ASSERT_EQ(left.events.size(), 1u);
  EXPECT_EQ(match::HistoryLine(left.events[0], 2, 0), R"({"event":"abandon","t":0.000,"match":2})");
  EXPECT_TRUE(model.state().abandoned);
  EXPECT_EQ(model.Apply(BidCommand{0, 3}).refusal, "The match is over");
  // The settings still change, silently.
  EXPECT_TRUE(Accept(model, match::MercyCommand{0}).events.empty());
}

TEST(MatchModel, ReplaysFromItsJournalAndACopyPlaysOnAlone) {
  MatchModel model(Config("team", 1));
  Accept(model, RoundTheTable());
  BidAll(model, {3, 2, 4, 3});
  for (int i = 0; i < 6; ++i) {
    const int seat = model.state().turn;
    Accept(model, PlayCommand{seat, model.LegalCards(seat).back()});
  }
  const MatchModel again = MatchModel::Replay(model.config(), model.journal());
  EXPECT_EQ(again.state().hands, model.state().hands);
  EXPECT_EQ(again.state().plays.size(), model.state().plays.size());
  EXPECT_EQ(again.state().tricks, model.state().tricks);
  EXPECT_EQ(again.state().turn, model.state().turn);

  // One command fewer is the match before the last card.
  std::vector<Command> fewer = model.journal();
  const PlayCommand last = std::get<PlayCommand>(fewer.back());
  fewer.pop_back();
  const MatchModel undone = MatchModel::Replay(model.config(), fewer);
  EXPECT_EQ(undone.state().turn, last.seat);
  const match::Hand& hand = undone.state().hands[static_cast<std::size_t>(last.seat)];
  EXPECT_NE(std::find(hand.begin(), hand.end(), last.card), hand.end());

  MatchModel copy = model;
  PlayOut(copy);
  EXPECT_EQ(copy.state().tricksDone, 13);
  EXPECT_EQ(model.state().plays.size(), 6u) << "the original is untouched";
}

TEST(MatchModel, SeatViewShowsOnlyTheSeatsOwnHand) {
  MatchModel model(Config());
  Accept(model, RoundTheTable());
  Accept(model, BidCommand{0, 3});
  const match::SeatView view = model.ViewOf(1);
  EXPECT_EQ(view.hand, model.state().hands[1]);
  EXPECT_EQ(view.bids, (std::array<int, 4>{3, match::kNoBid, match::kNoBid, match::kNoBid}));
  EXPECT_EQ(view.turn, 1);
  EXPECT_EQ(view.config.target, 250);
}

TEST(HistoryLines, WriteTheEventsAsTheHandHistoryHoldsThem) {
  MatchConfig config = MatchConfig::For("team", "competative", 1, "clock", 1, 3);
  const std::vector<std::pair<match::MatchEvent, std::string>> cases = {
      {match::MatchStarted{config},
       R"({"event":"match","t":2.517,"match":7,"mode":"team","diff":"competative","length":1,)"
       R"("target":500,"nil":100,"flow":"clock","mercy":1,"start":3})"},
      {match::BidDeclared{2, 1, 0},
       R"({"event":"bid","t":2.517,"match":7,"round":2,"seat":1,"bid":0})"},
      {match::CardPlayed{1, 4, 2, "H10", false},
       R"({"event":"play","t":2.517,"match":7,"round":1,"trick":4,"seat":2,"card":"H10"})"},
      {match::TrickTaken{1, 4, 2, {"H05", "H12", "D13", "H02"}, "H12"},
       R"({"event":"trick","t":2.517,"match":7,"round":1,"trick":4,"winner":2,)"
       R"("cards":["H05","H12","D13","H02"]})"},
      {match::RoundScored{3, {0, 4, 2, 4}, {0, 0, 0, 13}, {30, 85}, {90, 255}, "lose", {}},
       R"({"event":"round","t":2.517,"match":7,"round":3,"bids":[0,4,2,4],"tricks":[0,0,0,13],)"
       R"("scores":[30,85],"totals":[90,255],"end":"lose"})"},
      {match::ConfigChanged{std::nullopt, std::nullopt, std::nullopt, 0},
       R"({"event":"config","t":2.517,"match":7,"mercy":0})"},
      {match::MatchEnded{"lose", "B", {90, 255}, 3}, ""},
  };
  for (const auto& [event, line] : cases)
    EXPECT_EQ(match::HistoryLine(event, 7, 2517), line);
  config.policies = {"random", "rule-relax", "expert", "rule-competative"};
  EXPECT_NE(
      match::HistoryLine(match::MatchStarted{config}, 1, 0)
          .find(R"("start":3,"policies":["random","rule-relax","expert","rule-competative"]})"),
      std::string::npos);
}

}  // namespace
