#include "match/hand_review.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/json/json_value.h"
#include "tests/support/scratch_folder.h"
#include "tools/spades-sim/sim_loop.h"

namespace {

namespace fs = std::filesystem;

// The seed fixes which matches are played, so a failure can be repeated. The recorder returns true
// for each line to report it as taken.
std::vector<std::string> SimulatedLines(int matches, std::uint64_t seed) {
  std::vector<std::string> lines;
  SimOptions options;
  options.matches = matches;
  options.seed = seed;
  options.record = [&lines](const std::string& line) {
    lines.push_back(line);
    return true;
  };
  RunSimulation(options);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// A line that does not parse becomes a default value instead of stopping the test; EventOf then
// gives an empty kind, which matches none of the events looked for.
JsonValue Parsed(const std::string& line) {
  std::string error;
  return ParseJson(line, error).value_or(JsonValue());
}

std::string EventOf(const JsonValue& event) {
  const JsonValue* kind = event.Find("event");
  return kind && kind->IsString() ? kind->text() : "";
}

// An item that is no integer becomes -999 rather than being dropped, so the list keeps its length
// and the comparison fails visibly.
std::vector<int> Ints(const JsonValue& list) {
  std::vector<int> numbers;
  for (const JsonValue& item : list.items())
    numbers.push_back(item.AsInt().value_or(-999));
  return numbers;
}

ReviewHistory Read(const std::string& text) {
  ReviewHistory history;
  ReadReviewText(text, history);
  return history;
}

TEST(HandReview, ListHasOneLinePerMatchWithItsLastRoundTotals) {
  const std::vector<std::string> lines = SimulatedLines(3, 21);
  std::vector<int> matchNumbers;
  std::vector<std::vector<int>> lastTotals;
  // Each round event overwrites the totals of the latest match, so the last round's remain. This
  // relies on a match event coming before its rounds, as back() needs an entry.
  for (const std::string& line : lines) {
    const JsonValue event = Parsed(line);
    if (EventOf(event) == "match") {
      matchNumbers.push_back(event.Find("match")->AsInt().value_or(0));
      lastTotals.emplace_back();
    } else if (EventOf(event) == "round") {
      lastTotals.back() = Ints(*event.Find("totals"));
    }
  }
  ASSERT_EQ(matchNumbers.size(), 3u);

  const ReviewHistory history = Read(Joined(lines));
  EXPECT_EQ(history.damagedLines, 0);
  ASSERT_EQ(history.matches.size(), matchNumbers.size());
  for (std::size_t i = 0; i < matchNumbers.size(); ++i) {
    const ReviewMatch& match = history.matches[i];
    EXPECT_EQ(match.match, matchNumbers[i]);
    EXPECT_EQ(match.FinalTotals(), lastTotals[i]) << "match " << i + 1;
    const std::string line = ReviewListLine(match);
    EXPECT_NE(
        line.find(std::to_string(lastTotals[i][0]) + " : " + std::to_string(lastTotals[i][1])),
        std::string::npos)
        << line;
    // The simulator plays every match to its end.
    EXPECT_NE(match.outcome, ReviewOutcome::kLeft) << line;
  }
}

// After k tricks the replay has taken from the hands exactly the cards the history plays in
// tricks 1..k, shows trick k at its seats, and counts the tricks each seat has won so far;
// after the last it agrees with the round's own trick counts.
TEST(HandReview, ReplayAfterEachTrickMatchesTheHistory) {
  const std::vector<std::string> lines = SimulatedLines(1, 33);
  const ReviewHistory history = Read(Joined(lines));
  ASSERT_EQ(history.matches.size(), 1u);
  const ReviewMatch& match = history.matches[0];
  ASSERT_GE(match.rounds.size(), 2u);
  const int roundNumber = 2;
  const ReviewRound& round = match.rounds[roundNumber - 1];

  // Fourteen slots let the trick number 1 to 13 serve directly as the index; slot 0 stays empty.
  std::vector<std::vector<std::pair<int, std::string>>> plays(14);
  std::vector<int> winners;
  std::vector<int> roundTricks;
  for (const std::string& line : lines) {
    const JsonValue event = Parsed(line);
    // Filtering by round alone is enough because just one match was simulated. Events without a
    // round field, such as the match line, are skipped here too.
    if (event.Find("round") == nullptr || event.Find("round")->AsInt() != roundNumber)
      continue;
    if (EventOf(event) == "play")
      plays[*event.Find("trick")->AsInt()].emplace_back(*event.Find("seat")->AsInt(),
                                                        event.Find("card")->text());
    if (EventOf(event) == "trick")
      winners.push_back(*event.Find("winner")->AsInt());
    if (EventOf(event) == "round")
      roundTricks = Ints(*event.Find("tricks"));
  }
  ASSERT_EQ(winners.size(), 13u);

  std::set<std::string> playedSoFar;
  std::vector<int> wonSoFar(4, 0);
  // Step 0 is the untouched deal: nothing gone, no tricks won. Plays are indexed from 1 but
  // winners from 0, so trick k pairs plays[k] with winners[k - 1].
  for (int k = 0; k <= 13; ++k) {
    if (k > 0) {
      for (const auto& [seat, card] : plays[k])
        playedSoFar.insert(card);
      ++wonSoFar[winners[k - 1]];
    }
    const ReplayView view = ViewAfter(round, k);
    // Collects the cards that were dealt but are no longer in the view. Comparing this as a set
    // catches a card left in a hand as well as one removed too early.
    std::set<std::string> gone;
    for (int seat = 0; seat < 4; ++seat) {
      for (const std::string& card : round.hands[seat]) {
        if (std::find(view.hands[seat].begin(), view.hands[seat].end(), card) ==
            view.hands[seat].end())
          gone.insert(card);
      }
      EXPECT_EQ(view.tricksSoFar[seat], wonSoFar[seat]) << "seat " << seat << " after " << k;
    }
    EXPECT_EQ(gone, playedSoFar) << "after trick " << k;
    if (k > 0) {
      for (const auto& [seat, card] : plays[k])
        EXPECT_EQ(view.trickAtSeat[seat], card) << "trick " << k;
      EXPECT_EQ(view.winner, winners[k - 1]);
    }
    EXPECT_EQ(view.atEnd, k == 13);
  }
  const ReplayView end = ViewAfter(round, 13);
  EXPECT_EQ(std::vector<int>(end.tricksSoFar.begin(), end.tricksSoFar.end()), roundTricks);
}

// Damaged and unexpected lines are skipped and counted; the rest still reads.
TEST(HandReview, DamagedLinesAreSkippedAndCounted) {
  const std::vector<std::string> lines = SimulatedLines(1, 5);
  const std::string whole = Joined(lines);
  const std::string last = lines.back();
  // Drops the final newline and half of the last line, so the text ends inside a JSON object, as
  // after an interrupted write. With a last line of 40 characters, 21 are cut.
  const std::string cut = whole.substr(0, whole.size() - 1 - last.size() / 2);
  struct Case {
    const char* name;
    std::string text;
    int damaged;
    int unknown;
  };
  // Extra lines stand both before the first match and after the last event, so bad input is tried
  // with and without a match open. An unknown event is counted separately from damage, while an
  // unknown field in a known event counts as neither. The extra trick names the last round that
  // really exists, so the line is rejected for its contents and not for its round.
  const Case cases[] = {
      {"clean", whole, 0, 0},
      {"torn last line", cut, 1, 0},
      {"non-JSON line", "not json at all\n" + whole, 1, 0},
      {"a JSON line that is no object", "[1,2,3]\n" + whole, 1, 0},
      {"an event missing its fields", "{\"event\":\"bid\",\"t\":1.0}\n" + whole, 1, 0},
      {"a trick of a card no one was dealt",
       whole + "{\"event\":\"trick\",\"t\":9.0,\"match\":1,\"round\":" +
           std::to_string(Read(whole).matches[0].rounds.size()) +
           ",\"trick\":14,\"winner\":0,\"cards\":[\"../x\",\"S02\",\"S03\",\"S04\"]}\n",
       1, 0},
      {"unknown event and fields",
       whole + "{\"event\":\"chat\",\"t\":9.0,\"match\":1,\"text\":\"gg\"}\n", 0, 1},
      {"config and abandon",
       whole + "{\"event\":\"config\",\"t\":9.0,\"match\":1,\"mercy\":0,\"shiny\":true}\n"
               "{\"event\":\"abandon\",\"t\":9.5,\"match\":1}\n",
       0, 0},
  };
  for (const Case& c : cases) {
    const ReviewHistory history = Read(c.text);
    EXPECT_EQ(history.damagedLines, c.damaged) << c.name;
    EXPECT_EQ(history.unknownEvents, c.unknown) << c.name;
    // The one good match must survive every case, with at least one round still readable.
    ASSERT_EQ(history.matches.size(), 1u) << c.name;
    EXPECT_GE(history.matches[0].rounds.size(), 1u) << c.name;
  }
}

TEST(HandReview, UnknownFieldsAndAConfigChangeAreRead) {
  const std::string text =
      "{\"event\":\"match\",\"t\":0.000,\"match\":1,\"mode\":\"solo\",\"diff\":\"expert\","
      "\"length\":0,\"target\":250,\"nil\":50,\"flow\":\"clock\",\"mercy\":1,\"start\":0,"
      "\"weather\":\"rain\"}\n"
      "{\"event\":\"config\",\"t\":3.000,\"match\":1,\"length\":1,\"target\":500,\"nil\":100}\n";
  const ReviewHistory history = Read(text);
  ASSERT_EQ(history.matches.size(), 1u);
  EXPECT_EQ(history.matches[0].target, 500);
  EXPECT_EQ(history.matches[0].nil, 100);
  EXPECT_FALSE(history.matches[0].Team());
  EXPECT_EQ(ReviewListLine(history.matches[0]),
            "Run 1, match 1  Solo Expert  Left\nNo round finished");
}

// Round 1 of match 1 dealt suit by suit, at `t`.
std::string DealLine(const std::string& t = "1.000") {
  std::string hands;
  for (const char suit : {'S', 'H', 'C', 'D'}) {
    hands += hands.empty() ? "[" : ",[";
    for (int rank = 1; rank <= 13; ++rank)
      hands += std::string(rank > 1 ? "," : "") + "\"" + suit + (rank < 10 ? "0" : "") +
               std::to_string(rank) + "\"";
    hands += "]";
  }
  return R"({"event":"deal","t":)" + t + R"(,"match":1,"round":1,"pattern":5,"hands":[)" + hands +
         "]}\n";
}

// The match's house rules and a Blind Nil are read, so a replay and its review judge the
// round under the rules it was played by; a `blind` on a bid that is no Nil is ignored.
TEST(HandReview, HouseRulesAndBlindNilsAreRead) {
  const std::string matchLine =
      "{\"event\":\"match\",\"t\":0.000,\"match\":1,\"mode\":\"team\",\"diff\":\"relax\","
      "\"length\":0,\"target\":250,\"nil\":50,\"flow\":\"clock\",\"mercy\":1,\"start\":0,"
      "\"rules\":{\"bags\":true,\"blindNil\":true}}\n";
  const std::string text =
      matchLine + DealLine() +
      "{\"event\":\"bid\",\"t\":2.000,\"match\":1,\"round\":1,\"seat\":0,\"bid\":0,"
      "\"blind\":true}\n"
      "{\"event\":\"bid\",\"t\":2.500,\"match\":1,\"round\":1,\"seat\":1,\"bid\":0}\n"
      "{\"event\":\"bid\",\"t\":3.000,\"match\":1,\"round\":1,\"seat\":2,\"bid\":4,"
      "\"blind\":true}\n";
  const ReviewHistory history = Read(text);
  ASSERT_EQ(history.matches.size(), 1u);
  const ReviewMatch& match = history.matches[0];
  EXPECT_TRUE(match.rules.bags);
  EXPECT_TRUE(match.rules.blindNil);
  EXPECT_FALSE(match.rules.tenForTwoHundred);
  ASSERT_EQ(match.rounds.size(), 1u);
  EXPECT_EQ(match.rounds[0].blind, (std::array<bool, 4>{true, false, false, false}));
}

// The list says when a match was played and names the difficulty as the player reads it
// ("Competitive", though stored "competative"); the totals go on a line of their own, so
// a solo match's four never break the first line.
TEST(HandReview, ListLinesNameTheDateTheDifficultyAndTheTotals) {
  struct Case {
    std::string fields;  // the match line's extra fields
    const char* round;   // a round line's totals, or none
    std::string line;
  };
  const std::string solo = R"("mode":"solo")";
  const std::string team = R"("mode":"team")";
  const Case cases[] = {
      {team + R"(,"diff":"competative","played":"2027-01-03 14:05")", "[262,180]",
       "2027-01-03 14:05  Team Competitive  Won\nFinal 262 : 180"},
      {solo + R"(,"diff":"relax","played":"2026-12-31 23:59")", "[-40,121,98,7]",
       "2026-12-31 23:59  Solo Relaxed  Won\nFinal -40 : 121 : 98 : 7"},
      {team + R"(,"diff":"expert")", nullptr,
       "Run 1, match 1  Team Expert  Left\nNo round finished"},
      // A text that is not a date and time, or a difficulty the game never wrote, is not shown.
      {team + R"(,"diff":"Competative","played":"soon <b>")", nullptr,
       "Run 1, match 1  Team  Left\nNo round finished"},
      {team + R"(,"diff":"relax","played":"2027-01-03T14:05")", nullptr,
       "Run 1, match 1  Team Relaxed  Left\nNo round finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    std::string text = R"({"event":"match","t":4.000,"match":1,)" + c.fields +
                       R"(,"length":0,"target":250,"nil":50,"flow":"clock","mercy":1,"start":0})" +
                       "\n";
    if (c.round != nullptr) {
      // Each seat is dealt one suit.
      text += DealLine("5.000");
      const bool four = std::string(c.round).find(',') != std::string(c.round).rfind(',');
      text += R"({"event":"round","t":9.000,"match":1,"round":1,"bids":[3,3,3,3],)"
              R"("tricks":[4,3,3,3],"scores":)" +
              std::string(four ? "[40,30,30,30]" : "[70,60]") + R"(,"totals":)" + c.round +
              R"(,"end":"win"})" + "\n";
    }
    const ReviewHistory history = Read(text);
    ASSERT_EQ(history.matches.size(), 1u);
    EXPECT_EQ(ReviewListLine(history.matches[0]), c.line);
  }
}

TEST(HandReview, ReadsTheRotatedFileFirstAndAMissingFileAsNone) {
  const ScratchFolder dir("hand_review_test");
  const std::string path = (dir / "hand-history.jsonl").string();

  bool missing = false;
  ReviewHistory none = ReadReviewFiles(path, &missing);
  EXPECT_TRUE(missing);
  EXPECT_TRUE(none.matches.empty());

  // Two runs of the program: the older in the rotated file, each counting from match 1.
  std::ofstream(RotatedHistoryPath(path)) << Joined(SimulatedLines(2, 8));
  std::ofstream(path) << Joined(SimulatedLines(1, 9));
  ReviewHistory both = ReadReviewFiles(path, &missing);
  EXPECT_FALSE(missing);
  ASSERT_EQ(both.matches.size(), 3u);
  EXPECT_EQ(both.matches[0].run, 1);
  EXPECT_EQ(both.matches[1].run, 1);
  EXPECT_EQ(both.matches[1].match, 2);
  EXPECT_EQ(both.matches[2].run, 2);
  EXPECT_EQ(both.matches[2].match, 1);
}

// What may stand in the history's place is refused without waiting (a FIFO nobody writes, a
// device) or read only up to the reader's bound (an endless file), and the list says so.
TEST(HandReview, FilesThatAreNoHistoryAreRefusedOrCutWithoutWaiting) {
  const ScratchFolder dir("hand_review_hostile");
  const std::string path = (dir / "hand-history.jsonl").string();

  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  bool missing = false;
  ReviewHistory fifo = ReadReviewFiles(path, &missing);
  EXPECT_TRUE(missing);
  EXPECT_TRUE(fifo.refused);
  fs::remove(path);

  fs::create_symlink("/dev/zero", path);
  ReviewHistory zero = ReadReviewFiles(path, &missing);
  EXPECT_TRUE(missing);
  EXPECT_TRUE(zero.refused);
  fs::remove(path);

  // A real history followed by 2 GB of zero bytes (a sparse file: no room on disk).
  std::ofstream(path) << Joined(SimulatedLines(1, 5));
  fs::resize_file(path, 2ull * 1024 * 1024 * 1024);
  ReviewHistory huge = ReadReviewFiles(path, &missing);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(huge.cutShort);
  ASSERT_EQ(huge.matches.size(), 1u);
  EXPECT_GE(huge.matches[0].rounds.size(), 1u);
  EXPECT_EQ(huge.damagedLines, 1);
}

// A hand-edited history with huge texts: what the list shows is cut before it is drawn, and
// a line longer than any event is never parsed.
TEST(HandReview, HugeTextsAreCutBeforeTheListShowsThem) {
  const std::string matchLine =
      "{\"event\":\"match\",\"t\":0.000,\"match\":1,\"mode\":\"solo\",\"diff\":\"";
  const std::string longDiff = matchLine + std::string(30000, 'x') + "\"}\n";
  const ReviewHistory cut = Read(longDiff);
  ASSERT_EQ(cut.matches.size(), 1u);
  EXPECT_LE(cut.matches[0].diff.size(), 24u);
  EXPECT_LT(ReviewListLine(cut.matches[0]).size(), 80u);

  const std::string huge =
      matchLine + std::string(1 << 20, 'y') + "\",\"a\":\"" + std::string(1 << 20, 'z') + "\"}\n";
  const ReviewHistory skipped = Read(huge + longDiff);
  EXPECT_EQ(skipped.damagedLines, 1);
  EXPECT_EQ(skipped.matches.size(), 1u);
}

}  // namespace
