/*
 * Runs small arena matches and judges them by their summaries and their recorded history lines.
 * Play gathers both from one run, and the small JSON helpers turn each line into fields the tests
 * can compare. The checks range from equal results across thread counts to a full replay, which
 * rebuilds the table state line by line and asks the table's own rules for each bid and card. That
 * replay depends on reading the lines in recorded order, because one random stream feeds a whole
 * match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bidding/bid_estimate.h"
#include "bots/card_choice.h"
#include "engine/json/json_value.h"
#include "engine/random.h"
#include "history_checker.h"
#include "match/trick_rules.h"
#include "match/turn_order.h"
#include "tools/spades-arena/arena.h"

namespace {

using arena::Policy;
using history_check::JsonValue;

// A small search budget keeps the expert's matches quick, also under the sanitizers.
arena::ArenaOptions SmallOptions(int matches) {
  arena::ArenaOptions options;
  options.matches = matches;
  options.seed = 21;
  options.budget.playSamples = 4;
  options.budget.bidSamples = 8;
  // The tests read the history lines, so recording is on by default here.
  options.record = true;
  return options;
}

struct ArenaRun {
  arena::Summary summary;
  std::vector<std::string> lines;
};

// The callback appends without a lock, so it relies on RunArena handing over one line at a time.
ArenaRun Play(const arena::ArenaOptions& options) {
  ArenaRun run;
  run.summary =
      arena::RunArena(options, [&](const std::string& line) { run.lines.push_back(line); });
  return run;
}

// A line that does not parse fails the test but yields a default value, so the caller can go on
// without touching an empty optional.
JsonValue Parse(const std::string& line) {
  std::string error;
  std::optional<JsonValue> value = history_check::ParseJson(line, error);
  EXPECT_TRUE(value) << error << ": " << line;
  return value ? *value : JsonValue();
}

std::string EventOf(const JsonValue& event) {
  const JsonValue* name = event.Find("event");
  return name ? name->text() : std::string();
}

// Gives -1 when the field is missing or is no integer, a value that no seat, round or match number
// uses.
int IntOf(const JsonValue& event, const char* field) {
  const JsonValue* value = event.Find(field);
  return value && value->AsInt() ? *value->AsInt() : -1;
}

std::vector<std::string> TextsOf(const JsonValue& array) {
  std::vector<std::string> texts;
  for (const JsonValue& item : array.items())
    texts.push_back(item.text());
  return texts;
}

// Measured times are left out, since they differ from run to run. The win-rate bounds can be
// compared exactly, because equal tallies go through the same arithmetic.
void ExpectSameTallies(const arena::Summary& a, const arena::Summary& b) {
  for (std::size_t s = 0; s < 4; ++s) {
    EXPECT_EQ(a.sides[s].wins, b.sides[s].wins) << s;
    EXPECT_EQ(a.sides[s].margin, b.sides[s].margin) << s;
    EXPECT_EQ(a.sides[s].bags, b.sides[s].bags) << s;
    EXPECT_EQ(a.sides[s].sets, b.sides[s].sets) << s;
    EXPECT_EQ(a.sides[s].nilBids, b.sides[s].nilBids) << s;
    EXPECT_EQ(a.winRate95[s], b.winRate95[s]) << s;
  }
  EXPECT_EQ(a.rounds, b.rounds);
  EXPECT_EQ(a.decisions, b.decisions);
}

}  // namespace

TEST(SpadesArena, ResultsDoNotChangeWithTheThreadCount) {
  for (const char* mode : {"team", "solo"}) {
    // Whole rotations in both modes: eight solo matches are two deals played four times, six team
    // matches are three deals played twice. Both exceed the four threads used below.
    arena::ArenaOptions options = SmallOptions(mode == std::string("solo") ? 8 : 6);
    options.mode = mode;
    options.seats = {Policy::kExpert, Policy::kRuleCompetitive, Policy::kRandom,
                     Policy::kRuleRelax};
    options.threads = 1;
    const ArenaRun one = Play(options);
    options.threads = 4;
    const ArenaRun four = Play(options);
    EXPECT_EQ(one.lines, four.lines) << mode;
    ExpectSameTallies(one.summary, four.summary);
    EXPECT_GT(one.summary.rounds, 0) << mode;
  }
}

TEST(SpadesArena, RecordedMatchesPassTheHistoryChecker) {
  for (const char* mode : {"team", "solo"}) {
    arena::ArenaOptions options = SmallOptions(4);
    options.mode = mode;
    options.length = 1;
    options.seats = {Policy::kRandom, Policy::kExpert, Policy::kRuleCompetitive, Policy::kExpert};
    const ArenaRun run = Play(options);
    history_check::HistoryChecker checker;
    // Counts lines from 1, as the increment comes before the call.
    long number = 0;
    for (const std::string& line : run.lines)
      checker.CheckLine(line, ++number);
    EXPECT_EQ(checker.violationCount(), 0) << checker.SummaryJson(mode);
    // Guards against an empty or partial record, which could show no violations simply for want of
    // lines.
    EXPECT_EQ(checker.counts().matches, 4) << mode;
    EXPECT_EQ(run.summary.illegal, 0) << mode << ": a throw or bid the table would refuse";
  }
}

TEST(SpadesArena, EachDealIsPlayedAgainWithEveryHandOneSeatOn) {
  arena::ArenaOptions options = SmallOptions(2);
  options.seats = {Policy::kRandom, Policy::kRuleCompetitive, Policy::kRuleCompetitive,
                   Policy::kRuleCompetitive};
  const ArenaRun run = Play(options);
  std::array<JsonValue, 2> firstDeal;
  std::array<int, 2> start{-1, -1};
  for (const std::string& line : run.lines) {
    const JsonValue event = Parse(line);
    // The history numbers matches from 1, the arrays from 0.
    const int match = IntOf(event, "match") - 1;
    if (EventOf(event) == "match")
      start[static_cast<std::size_t>(match)] = IntOf(event, "start");
    if (EventOf(event) == "deal" && IntOf(event, "round") == 1)
      firstDeal[static_cast<std::size_t>(match)] = *event.Find("hands");
  }
  // These stop the test if a first deal was not found, before the loop below indexes its hands.
  ASSERT_EQ(firstDeal[0].items().size(), 4u);
  ASSERT_EQ(firstDeal[1].items().size(), 4u);
  for (std::size_t seat = 0; seat < 4; ++seat) {
    // Seat 3's hand wraps round to seat 0, as (3 + 1) % 4 is 0. The cards are compared in order,
    // not just as a set.
    EXPECT_EQ(TextsOf(firstDeal[1].items()[(seat + 1) % 4]), TextsOf(firstDeal[0].items()[seat]))
        << "seat " << seat;
  }
  // The starting seat moves on with the hands, so the same cards open both matches.
  EXPECT_EQ(start[1], (start[0] + 1) % 4);
}

// The rule bots and the random player of a recorded match, replayed from the history alone
// through the table's own bid and card rules with the match's play stream: every bid and
// every card comes out the same, so the arena runs the table's bots drawing the same numbers.
void ExpectTheTablesBotsReplay(const std::string& mode) {
  SCOPED_TRACE(mode);
  arena::ArenaOptions options = SmallOptions(mode == "solo" ? 4 : 2);
  options.mode = mode;
  // The replay below can choose for the random player and the rule bots only, so no seat is given
  // to the expert.
  options.seats = {Policy::kRandom, Policy::kRuleRelax, Policy::kRuleCompetitive,
                   Policy::kRuleCompetitive};
  const ArenaRun run = Play(options);
  // Seat 0 stays empty because its cards come from the random branch. The other entries go to the
  // bots as the difficulty name, so their spelling matters.
  const std::array<std::string, 4> diffs = {"", "relax", "competative", "competative"};

  std::unique_ptr<SeededRandom> random;
  std::array<std::vector<std::string>, 4> hands;
  std::array<int, 4> bids{};
  std::array<int, 4> points{};
  std::vector<std::string> records;
  trick_rules::Trick trick;
  bool broken = false;
  int bidsChecked = 0;
  int playsChecked = 0;
  for (const std::string& line : run.lines) {
    const JsonValue event = Parse(line);
    const std::string name = EventOf(event);
    if (name == "match") {
      // A fresh stream for each match, created before its first bid. PlayStreamSeed takes the
      // index from 0, hence the subtraction.
      random =
          std::make_unique<SeededRandom>(arena::PlayStreamSeed(options, IntOf(event, "match") - 1));
    } else if (name == "deal") {
      for (std::size_t s = 0; s < 4; ++s)
        hands[s] = TextsOf(event.Find("hands")->items()[s]);
      points = {};
      records.clear();
      trick = {};
      broken = false;
    } else if (name == "bid") {
      const int seat = IntOf(event, "seat");
      // Seat 0 bids through this algorithm too. Every bid shares the match's stream with the card
      // choices, so skipping or reordering a call would shift the draws that follow.
      const int bid =
          bidding::BiddingPredictionAlgorithm(seat, hands[static_cast<std::size_t>(seat)], *random);
      EXPECT_EQ(bid, IntOf(event, "bid")) << line;
      bids[static_cast<std::size_t>(seat)] = bid;
      ++bidsChecked;
    } else if (name == "play") {
      const int seat = IntOf(event, "seat");
      std::vector<std::string>& hand = hands[static_cast<std::size_t>(seat)];
      std::string card;
      if (seat == 0) {
        const std::vector<std::string> suits =
            trick_rules::PermittedSuits(hand, trick.playCount(), trick.chosenSuit, broken);
        // Keeps the hand's order, since the draw is an index into this list: the same number picks
        // the same card only if the order matches. A card's first character is its suit.
        std::vector<std::string> legal;
        for (const std::string& held : hand) {
          if (std::find(suits.begin(), suits.end(), held.substr(0, 1)) != suits.end())
            legal.push_back(held);
        }
        card = legal[static_cast<std::size_t>(random->Range(0, static_cast<int>(legal.size())))];
      } else {
        bots::BotPosition position;
        position.seat = seat;
        position.cardList = hand;
        position.trick = trick;
        // Holds the cards of finished tricks only; those of the current trick are in
        // position.trick.
        position.thrownCardRecords = records;
        position.bids = bids;
        position.points = points;
        position.gameMode = mode;
        position.gameDiff = diffs[static_cast<std::size_t>(seat)];
        position.spadesBroken = broken;
        card = bots::PickBotCard(position, *random);
      }
      const std::string played = event.Find("card")->text();
      EXPECT_EQ(card, played) << line;
      // State advances with the recorded card rather than the computed one, so it follows the
      // history even after a mismatch.
      hand.erase(std::find(hand.begin(), hand.end(), played));
      trick_rules::RecordCard(trick, played, seat);
      // Must follow RecordCard, as it looks at the trick with the new card in it. Once set, broken
      // holds until the next deal.
      broken = broken || trick_rules::ThrowBreaksSpades(trick, broken);
      ++playsChecked;
    } else if (name == "trick") {
      // Points count the tricks each seat has taken this round. The finished trick's cards move to
      // the records before the trick is emptied for the next lead.
      ++points[static_cast<std::size_t>(IntOf(event, "winner"))];
      for (const trick_rules::TrickCard& played : trick.cards)
        records.push_back(played.card);
      trick = {};
    }
  }
  // Shows that the replay really ran: a round has 4 bids and 52 plays, so passing 8 and 104 takes
  // more than two rounds.
  EXPECT_GT(bidsChecked, 8);
  EXPECT_GT(playsChecked, 104);
}

TEST(SpadesArena, ReplayedThroughTheTablesBotsTheSamePlaysComeOut) {
  ExpectTheTablesBotsReplay("team");
  ExpectTheTablesBotsReplay("solo");
}

TEST(SpadesArena, SeatANeverTakesARulePolicy) {
  arena::ArenaOptions options;
  options.seats[0] = Policy::kRuleCompetitive;
  // An empty string means the options are accepted; otherwise it holds the complaint.
  EXPECT_NE(arena::CheckOptions(options), "");
  options.seats[0] = Policy::kRandom;
  EXPECT_EQ(arena::CheckOptions(options), "");
  // The name is matched exactly as spelled here, and the usual spelling is refused.
  EXPECT_EQ(arena::ParsePolicy("rule-competative"), Policy::kRuleCompetitive);
  EXPECT_FALSE(arena::ParsePolicy("rule-competitive"));
}
