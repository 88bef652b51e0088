#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/history_lines.h"
#include "match/match_equality.h"
#include "match/match_journal.h"
#include "match/match_model.h"
#include "tests/match/match_play.h"

// The match model under the house rules: its bid and play checks, its scoring and the
// history lines of its events.
namespace {

using house_rules::HouseRules;
using match::BidCommand;
using match::Command;
using match::DealCommand;
using match::MatchConfig;
using match::MatchModel;
using match::Outcome;
using match::Phase;
using match::PlayCommand;

using match_play::RoundTheTable;
using match_play::SuitPerSeat;

MatchConfig Config(const HouseRules& rules, std::string mode = "team", int length = 0) {
  return MatchConfig::For(std::move(mode), "relax", length, "anticlock", 1, 0, rules);
}

Outcome Accept(MatchModel& model, const Command& command) {
  Outcome outcome = model.Apply(command);
  EXPECT_TRUE(outcome.accepted()) << outcome.refusal;
  return outcome;
}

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

std::vector<std::string> Lines(const std::vector<match::MatchEvent>& events) {
  std::vector<std::string> lines;
  for (const match::MatchEvent& event : events) {
    const std::string line = match::HistoryLine(event, 1, 0);
    if (!line.empty())
      lines.push_back(line);
  }
  return lines;
}

TEST(MatchModelHouseRules, MinimumBidHoldsTheSecondPartner) {
  HouseRules rules;
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  MatchModel model(Config(rules));
  Accept(model, RoundTheTable());
  Accept(model, BidCommand{0, 1});
  Accept(model, BidCommand{1, 0});
  EXPECT_EQ(model.Apply(BidCommand{2, 2}).refusal, "Your team must bid 4 at least");
  EXPECT_EQ(model.Apply(BidCommand{2, 0}).refusal, "Your team must bid 4 at least");
  const std::vector<int> legal = model.LegalBids(2);
  EXPECT_EQ(legal.front(), 3);
  Accept(model, BidCommand{2, 3});
  // Seat D's partner bid Nil: D carries the whole least bid.
  EXPECT_EQ(model.Apply(BidCommand{3, 3}).refusal, "Your team must bid 4 at least");
  Accept(model, BidCommand{3, 4});
  // Solo has no least bid.
  MatchModel solo(Config(rules, "solo"));
  Accept(solo, RoundTheTable());
  for (int seat = 0; seat < 4; ++seat)
    Accept(solo, BidCommand{seat, 0});
}

TEST(MatchModelHouseRules, BlindNilOnlyForASideAHundredBehindAndWorthDouble) {
  HouseRules rules;
  rules.blindNil = true;
  rules.bags = true;
  MatchModel model(Config(rules));
  Accept(model, SuitPerSeat());
  // Nobody is behind before the first round.
  EXPECT_EQ(model.Apply(BidCommand{0, 0, true}).refusal, "Blind Nil only when 100 points behind");
  for (int bid : {3, 3, 3, 3})
    Accept(model, BidCommand{model.state().turn, bid});
  PlayOut(model);
  // D's spades took all thirteen: team A set at -60, team B 60 and 7 bags.
  ASSERT_EQ(model.state().totals.teamAScore, -60);
  ASSERT_EQ(model.state().totals.teamBScore, 67);
  EXPECT_EQ(model.state().totals.teamBBags, 7);

  Accept(model, SuitPerSeat());
  EXPECT_TRUE(model.BlindNilAllowed(0));
  EXPECT_FALSE(model.BlindNilAllowed(1));
  std::vector<match::MatchEvent> events;
  while (model.state().phase == Phase::kBidding) {
    const int seat = model.state().turn;
    if (seat == 1) {
      EXPECT_EQ(model.Apply(BidCommand{1, 0, true}).refusal,
                "Blind Nil only when 100 points behind");
    }
    if (seat == 0) {
      EXPECT_EQ(model.Apply(BidCommand{0, 2, true}).refusal,
                "Blind Nil only when 100 points behind");
    }
    const BidCommand bid = seat == 0 ? BidCommand{0, 0, true} : BidCommand{seat, 3};
    Outcome outcome = Accept(model, bid);
    events.insert(events.end(), outcome.events.begin(), outcome.events.end());
  }
  const std::vector<match::MatchEvent> played = PlayOut(model);
  events.insert(events.end(), played.begin(), played.end());
  // A's Blind Nil made: 2 x 50; C's 3 set: -30. B made 6 with 7 over: 67, and its 14 bags
  // cost 100, leaving 4.
  EXPECT_EQ(model.state().roundScores, (std::vector<int>{70, -33}));
  EXPECT_EQ(model.state().totals.teamBBags, 4);
  const std::vector<std::string> lines = Lines(events);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("\"blind\":true") != std::string::npos;
                          }),
            1);
  EXPECT_NE(lines.back().find("\"scores\":[70,-33],\"totals\":[10,34],\"end\":\"\",\"bags\":[0,4]"),
            std::string::npos)
      << lines.back();
}

TEST(MatchModelHouseRules, SpadesMayLeadAnyTimeUnderTheRule) {
  HouseRules rules;
  rules.spadesAnyTime = true;
  for (const bool on : {false, true}) {
    MatchModel model(Config(on ? rules : HouseRules{}));
    Accept(model, RoundTheTable());
    for (int i = 0; i < 4; ++i)
      Accept(model, BidCommand{model.state().turn, 3});
    const match::Hand legal = model.LegalCards(0);
    EXPECT_EQ(std::find(legal.begin(), legal.end(), "S02") != legal.end(), on);
    EXPECT_EQ(model.PlayRefusal(0, "S02"), on ? "" : "Spades are not broken yet");
  }
}

TEST(MatchModelHouseRules, AFixedNilValueOutlastsALengthChange) {
  HouseRules rules;
  rules.nilValue = house_rules::kNilHundred;
  MatchModel model(Config(rules));
  EXPECT_EQ(model.config().nilValue, 100);
  const Outcome started = Accept(model, RoundTheTable());
  const std::vector<std::string> lines = Lines(started.events);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("\"nil\":100,"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(",\"rules\":{\"nil\":100}"), std::string::npos) << lines[0];
  const Outcome longer = Accept(model, match::LengthCommand{1});
  EXPECT_EQ(model.config().target, 500);
  EXPECT_EQ(model.config().nilValue, 100);
  ASSERT_EQ(Lines(longer.events).size(), 1u);
  Accept(model, match::LengthCommand{0});
  EXPECT_EQ(model.config().nilValue, 100);
  // Without the rule the match line has no rules at all.
  MatchModel plain(Config(HouseRules{}));
  EXPECT_EQ(Lines(Accept(plain, RoundTheTable()).events)[0].find("rules"), std::string::npos);
}

TEST(MatchModelHouseRules, TheJournalKeepsTheRulesAndABlindNil) {
  HouseRules rules;
  rules.blindNil = true;
  rules.bags = true;
  rules.nilValue = house_rules::kNilHundred;
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  MatchModel model(Config(rules));
  Accept(model, SuitPerSeat());
  for (int bid : {3, 3, 3, 3})
    Accept(model, BidCommand{model.state().turn, bid});
  PlayOut(model);
  Accept(model, SuitPerSeat());
  while (model.state().phase == Phase::kBidding) {
    const int seat = model.state().turn;
    Accept(model, seat == 0 ? BidCommand{0, 0, true} : BidCommand{seat, 4});
  }
  match::MatchJournal journal;
  journal.config = Config(rules);
  journal.commands = model.journal();
  const std::string text = match::EncodeJournal(journal);
  EXPECT_NE(text.find(" rules=bags,blind-nil,nil-100,min-bid-4"), std::string::npos) << text;
  EXPECT_NE(text.find("bid 0 0 blind"), std::string::npos) << text;
  const match::DecodedJournal decoded = match::DecodeJournal(text);
  ASSERT_TRUE(decoded.journal) << decoded.refusal;
  EXPECT_EQ(decoded.journal->config.rules, rules);
  EXPECT_TRUE(match::RestoreMatch(*decoded.journal).state() == model.state());
  // A journal without rules is written as before: no rules field at all.
  match::MatchJournal plain;
  plain.config = Config(HouseRules{});
  EXPECT_EQ(match::EncodeJournal(plain).find("rules="), std::string::npos);
}

TEST(MatchModelHouseRules, TenForTwoHundred) {
  HouseRules rules;
  rules.tenForTwoHundred = true;
  MatchModel model(Config(rules));
  Accept(model, SuitPerSeat());
  for (int bid : {1, 5, 1, 5})
    Accept(model, BidCommand{model.state().turn, bid});
  PlayOut(model);
  // B bid ten and took all thirteen: 200 and three over.
  EXPECT_EQ(model.state().roundScores, (std::vector<int>{-20, 203}));
}

}  // namespace
