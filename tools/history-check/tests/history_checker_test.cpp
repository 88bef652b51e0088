#include "history_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace history_check {
namespace {

using Hands = std::array<std::vector<std::string>, 4>;

// Adds the quotes but escapes nothing, so the text must hold no quote, backslash or control
// character. Card names and mode words meet this.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Builds a JSON array. Pass quote as false when the items are JSON already, such as numbers or the
// four inner arrays of a deal. No items give [].
std::string List(const std::vector<std::string>& items, bool quote) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i ? "," : "") + (quote ? Quoted(items[i]) : items[i]);
  return out + "]";
}

std::string Numbers(const std::vector<int>& values) {
  std::vector<std::string> texts;
  for (const int value : values)
    texts.push_back(std::to_string(value));
  return List(texts, false);
}

// A card name is a suit letter and a two-digit rank, such as H05.
char Suit(const std::string& card) {
  return card[0];
}
// Reads the digits as decimal, so 05 is 5. Ranks run from 1, the lowest, to 13, the ace: S01 is
// the lowest spade.
int Rank(const std::string& card) {
  return std::stoi(card.substr(1));
}

// What a seat sees when the generator asks it for a card.
struct Turn {
  int round = 0;
  int trick = 0;
  int seat = 0;
  // Points at the writer's own hand, which changes with the play, so a policy must not keep the
  // pointer after it returns.
  const std::vector<std::string>* hand = nullptr;
  // The cards already on the table in play order; empty means that this seat leads.
  const std::vector<std::string>* trickCards = nullptr;
  // The state before this seat's card, since the writer updates it only after the choice.
  bool spadesBroken = false;
};

struct MatchPlan {
  std::string mode = "team";
  std::string flow = "clock";
  int length = 0;
  int mercy = 1;
  int start = 0;
  int matchNumber = 1;
  int maxRounds = 40;
  unsigned seed = 1;
  // Replaces the ordinary choice of a card when it returns one.
  std::function<std::optional<std::string>(const Turn&)> policy;
  // Round 2 bids and leads from this seat instead of the right one, when set.
  std::optional<int> wrongSecondFirstBidder;
  // Stop writing after this many plays in total (a match left in the middle of a round).
  std::optional<int> stopAfterPlays;
  // House rules the match is played by, and their `rules` object for the match line.
  HouseRules rules;
  std::string rulesObject;
};

// Writes a hand history of one match that follows every rule, from a seeded shuffle: each
// seat plays its lowest legal card, so the tests can then break exactly one thing in it.
class MatchWriter {
 public:
  explicit MatchWriter(MatchPlan plan) : plan_(std::move(plan)) {}

  std::vector<std::string> Write() {
    const bool solo = plan_.mode == "solo";
    const int target = solo ? (plan_.length ? 240 : 120) : (plan_.length ? 500 : 250);
    nil_ = plan_.rules.nil != 0 ? plan_.rules.nil : plan_.length ? 100 : 50;
    Emit("match", ",\"mode\":" + Quoted(plan_.mode) + ",\"diff\":\"relax\",\"length\":" +
                      std::to_string(plan_.length) + ",\"target\":" + std::to_string(target) +
                      ",\"nil\":" + std::to_string(nil_) + ",\"flow\":" + Quoted(plan_.flow) +
                      ",\"mercy\":" + std::to_string(plan_.mercy) +
                      ",\"start\":" + std::to_string(plan_.start) +
                      (plan_.rulesObject.empty() ? "" : ",\"rules\":" + plan_.rulesObject));
    std::vector<int> totals(solo ? 4 : 2, 0);
    std::vector<int> bags(totals.size(), 0);
    int firstBidder = plan_.start;
    std::mt19937 shuffle(plan_.seed);
    for (int round = 1; round <= plan_.maxRounds; ++round) {
      if (round == 2 && plan_.wrongSecondFirstBidder)
        firstBidder = *plan_.wrongSecondFirstBidder;
      std::vector<std::string> deck;
      for (const char suit : {'C', 'D', 'H', 'S'})
        for (int rank = 1; rank <= 13; ++rank)
          deck.push_back(std::string(1, suit) + (rank < 10 ? "0" : "") + std::to_string(rank));
      std::shuffle(deck.begin(), deck.end(), shuffle);
      Hands hands;
      for (int i = 0; i < 52; ++i)
        hands[i % 4].push_back(deck[i]);
      std::vector<std::string> handTexts;
      for (const auto& hand : hands)
        handTexts.push_back(List(hand, true));
      Emit("deal", RoundPart(round) + ",\"pattern\":5,\"hands\":" + List(handTexts, false));

      std::array<int, 4> bids{};
      int seat = firstBidder;
      for (int i = 0; i < 4; ++i) {
        bids[seat] = std::count_if(hands[seat].begin(), hands[seat].end(),
                                   [](const std::string& c) { return Rank(c) >= 11; });
        // The partner who bids second lifts the partnership to its least bid.
        const int partnerBid = i >= 2 ? bids[(seat + 2) % 4] : -1;
        if (!solo && plan_.rules.minBid > 0 && partnerBid >= 0)
          bids[seat] = std::max(bids[seat], plan_.rules.minBid - partnerBid);
        Emit("bid", RoundPart(round) + ",\"seat\":" + std::to_string(seat) +
                        ",\"bid\":" + std::to_string(bids[seat]));
        seat = Next(seat);
      }

      std::array<int, 4> tricks{};
      bool broken = false;
      int leader = firstBidder;
      int lastSeat = leader;
      for (int trick = 1; trick <= 13; ++trick) {
        std::vector<std::string> cards;
        std::vector<int> seats;
        seat = leader;
        for (int i = 0; i < 4; ++i) {
          const Turn turn{round,        trick,  seat,
                          &hands[seat], &cards, broken || plan_.rules.spadesAnyTime};
          std::optional<std::string> card = plan_.policy ? plan_.policy(turn) : std::nullopt;
          if (!card)
            card = LowestLegal(turn);
          hands[seat].erase(std::find(hands[seat].begin(), hands[seat].end(), *card));
          broken = broken || Suit(*card) == 'S';
          cards.push_back(*card);
          seats.push_back(seat);
          Emit("play", RoundPart(round) + ",\"trick\":" + std::to_string(trick) +
                           ",\"seat\":" + std::to_string(seat) + ",\"card\":" + Quoted(*card));
          if (plan_.stopAfterPlays && ++plays_ >= *plan_.stopAfterPlays)
            return lines_;
          lastSeat = seat;
          seat = Next(seat);
        }
        const std::array<std::string, 4> four{cards[0], cards[1], cards[2], cards[3]};
        const int winner = seats[TrickWinnerIndex(four)];
        ++tricks[winner];
        Emit("trick", RoundPart(round) + ",\"trick\":" + std::to_string(trick) + ",\"winner\":" +
                          std::to_string(winner) + ",\"cards\":" + List(cards, true));
        leader = winner;
      }
      const std::vector<int> scores =
          RoundScores(bids, tricks, solo, nil_, plan_.rules, std::array<bool, 4>{}, bags);
      for (std::size_t i = 0; i < totals.size(); ++i)
        totals[i] += scores[i];
      const std::string end = EndResult(totals, solo, target, plan_.mercy);
      Emit("round", RoundPart(round) + ",\"bids\":" + Numbers({bids.begin(), bids.end()}) +
                        ",\"tricks\":" + Numbers({tricks.begin(), tricks.end()}) +
                        ",\"scores\":" + Numbers(scores) + ",\"totals\":" + Numbers(totals) +
                        ",\"end\":" + Quoted(end) +
                        (plan_.rules.bags ? ",\"bags\":" + Numbers(bags) : ""));
      if (!end.empty())
        break;
      firstBidder = lastSeat;
    }
    return lines_;
  }

  // Picks the lowest card among those the rules allow. The hand must not be empty, since the
  // smallest element is read without a check.
  static std::string LowestLegal(const Turn& turn) {
    std::vector<std::string> legal;
    const std::vector<std::string>& hand = *turn.hand;
    if (!turn.trickCards->empty()) {
      const char led = Suit(turn.trickCards->front());
      std::copy_if(hand.begin(), hand.end(), std::back_inserter(legal),
                   [led](const std::string& c) { return Suit(c) == led; });
    } else if (!turn.spadesBroken) {
      std::copy_if(hand.begin(), hand.end(), std::back_inserter(legal),
                   [](const std::string& c) { return Suit(c) != 'S'; });
    }
    // Nothing is left when a seat is void in the led suit, or must lead with only spades before
    // they are broken. It also covers a lead after spades are broken, where no filter ran. In all
    // three cases the whole hand may be played.
    if (legal.empty())
      legal = hand;
    return *std::min_element(legal.begin(), legal.end(),
                             [](const std::string& a, const std::string& b) {
                               // Equal ranks are settled by name, so clubs come before diamonds,
                               // hearts and spades and the choice does not depend on the order of
                               // the hand.
                               return Rank(a) != Rank(b) ? Rank(a) < Rank(b) : a < b;
                             });
  }

 private:
  // Clockwise runs down through the seats: 0, 3, 2, 1. Adding 3 instead of taking away 1 keeps the
  // value from going negative at seat 0. A flow other than "clock" runs up.
  int Next(int seat) const { return plan_.flow == "clock" ? (seat + 3) % 4 : (seat + 1) % 4; }

  std::string RoundPart(int round) const { return ",\"round\":" + std::to_string(round); }

  // The fields text must be empty or start with a comma, because it follows the match number
  // directly. The time rises by a quarter for each event, starting at 0.250, so three decimals
  // show it exactly and no two events share a time.
  void Emit(const std::string& event, const std::string& fields) {
    t_ += 0.25;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", t_);
    lines_.push_back("{\"event\":" + Quoted(event) + ",\"t\":" + time +
                     ",\"match\":" + std::to_string(plan_.matchNumber) + fields + "}");
  }

  MatchPlan plan_;
  int nil_ = 50;
  double t_ = 0;
  int plays_ = 0;
  std::vector<std::string> lines_;
};

std::vector<std::string> WriteMatch(MatchPlan plan) {
  return MatchWriter(std::move(plan)).Write();
}

// Gives each line to CheckLine, so the last one is treated as properly ended. It keeps up to 50
// violations in full.
HistoryChecker Check(const std::vector<std::string>& lines) {
  HistoryChecker checker(50);
  for (std::size_t i = 0; i < lines.size(); ++i)
    checker.CheckLine(lines[i], static_cast<long>(i + 1));
  return checker;
}

// Returns a copy on purpose: the checker is often a temporary, as in Kinds(Check(lines)), and a
// reference into it would dangle. The copy also lets a test use operator[] on the result.
std::map<std::string, long> Kinds(const HistoryChecker& checker) {
  return checker.violationsByKind();
}

// Returns the index of the first line at or after from that holds the text. Calls are nested to
// find, say, a play of seat 0 from trick 3 on. A miss marks the test as failed but still returns
// the last index, so the caller can go on indexing; the list must not be empty.
std::size_t FindLine(const std::vector<std::string>& lines, const std::string& needle,
                     std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(needle) != std::string::npos)
      return i;
  ADD_FAILURE() << "no line holds " << needle;
  return lines.size() - 1;
}

// Changes the first match only. If the text is missing, the assertion leaves this function but not
// the test, which goes on with the line unchanged and is marked as failed.
void Replace(std::string& line, const std::string& from, const std::string& to) {
  const std::size_t at = line.find(from);
  ASSERT_NE(at, std::string::npos) << line;
  line.replace(at, from.size(), to);
}

// The value of `"name":` in a line written by MatchWriter, up to the next ',' or '}'.
std::string FieldText(const std::string& line, const std::string& name) {
  // The quotes and the colon are part of the search, so asking for t does not find trick.
  const std::size_t at = line.find("\"" + name + "\":");
  if (at == std::string::npos)
    return "";
  // Skips the name, its two quotes and the colon: for winner that is 6 + 3 = 9 characters. A text
  // value keeps its quotes, so a card can be put straight back by Replace.
  const std::size_t begin = at + name.size() + 3;
  std::size_t end = begin;
  // An array ends at its first closing bracket, which suits flat lists such as scores but would
  // cut nested ones such as the hands of a deal.
  if (line[begin] == '[')
    end = line.find(']', begin) + 1;
  else
    end = line.find_first_of(",}", begin);
  return line.substr(begin, end - begin);
}

// The expected winner is a position in the trick, not a seat, and the first card sets the led
// suit.
TEST(TrickWinnerIndex, FollowsTheLedSuitAndTrumps) {
  struct Case {
    std::array<std::string, 4> cards;
    std::size_t winner;
  };
  const Case cases[] = {
      {{"H05", "H12", "D13", "H02"}, 1},  // highest of the led suit
      {{"H05", "S02", "H13", "S09"}, 3},  // highest spade; the ace of hearts is too late
      {{"S03", "H13", "S11", "C13"}, 2},  // spades led
      {{"C04", "D13", "H13", "D12"}, 0},  // nobody follows: the leader
      {{"D09", "D10", "S01", "D13"}, 2},  // the lowest spade beats the ace of the led suit
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrickWinnerIndex(c.cards), c.winner) << c.cards[0] << " " << c.cards[1];
}

// A bid that is met scores 10 for each trick bid and 1 for each one over; a missed bid loses 10
// for each. A Nil adds or takes off its value. The tricks of a failed Nil still help the partner's
// bid, and a side with two failed Nils scores them alone: 7 - 50 - 50 = -93. The tricks in each
// case add up to 13.
TEST(RoundScores, WorkedExamples) {
  struct Case {
    std::array<int, 4> bids;
    std::array<int, 4> tricks;
    bool solo;
    int nil;
    std::vector<int> scores;
  };
  const Case cases[] = {
      // 4 + 3 bid, 9 taken: 70 + 2; the other side bid 6 and took 4.
      {{4, 3, 3, 3}, {5, 2, 4, 2}, false, 50, {72, -60}},
      // 7 bid, 6 taken; two Nils of one side, both failed, score their 7 tricks.
      {{4, 0, 3, 0}, {3, 3, 3, 4}, false, 50, {-70, -93}},
      // A made Nil with the partner's 4 bid and 5 taken; failed Nils on the other side.
      {{0, 0, 4, 0}, {0, 4, 5, 4}, false, 50, {91, -92}},
      // A failed Nil beside a made 4: 5 >= 4, 40 + 1 - 50.
      {{0, 1, 4, 1}, {1, 4, 4, 4}, false, 50, {-9, 26}},
      // A made Nil beside a set 4.
      {{0, 5, 4, 3}, {0, 6, 3, 4}, false, 50, {10, 82}},
      // Solo: made, failed Nil with tricks, set, made Nil at the long length.
      {{3, 0, 5, 0}, {3, 2, 8, 0}, true, 50, {30, -48, 53, 50}},
      {{3, 2, 6, 0}, {2, 2, 9, 0}, true, 100, {-30, 20, 63, 100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundScores(c.bids, c.tricks, c.solo, c.nil), c.scores);
}

// The result is seen from the first total, so a higher rival gives "lose". Mercy starts at exactly
// -200: -199 plays on. When both sides are past it, the lower one loses, as with -210 against
// -200. In solo a shared top total, such as 130 and 130, plays on.
TEST(EndResult, TeamAndSoloEndTests) {
  struct Case {
    std::vector<int> totals;
    bool solo;
    int target;
    int mercy;
    std::string end;
  };
  const Case cases[] = {
      {{255, 200}, false, 250, 1, "win"},
      {{250, 249}, false, 250, 1, "win"},  // a partnership reaches its target at it
      {{260, 260}, false, 250, 1, ""},     // level above the target: play on
      {{200, 251}, false, 250, 1, "lose"},
      {{-205, 40}, false, 250, 1, "lose"},
      {{-205, 40}, false, 250, 0, ""},
      {{-199, 40}, false, 250, 1, ""},
      {{40, -200}, false, 250, 1, "win"},
      {{-210, -200}, false, 250, 1, "lose"},
      {{120, 0, 0, 0}, true, 120, 1, ""},  // solo needs strictly more than the target
      {{121, 0, 0, 0}, true, 120, 1, "win"},
      {{130, 130, 90, 40}, true, 120, 1, ""},
      {{121, 30, 125, 40}, true, 120, 1, "lose"},
      {{-300, 0, 0, 0}, true, 120, 1, ""},  // no mercy rule in solo
  };
  for (const Case& c : cases)
    EXPECT_EQ(EndResult(c.totals, c.solo, c.target, c.mercy), c.end) << c.totals[0];
}

TEST(HistoryChecker, LawfulMatchesAreClean) {
  long rounds = 0;
  long decided = 0;
  for (const std::string mode : {"team", "solo"}) {
    for (const std::string flow : {"clock", "anticlock"}) {
      for (unsigned seed = 1; seed <= 4; ++seed) {
        MatchPlan plan;
        plan.mode = mode;
        plan.flow = flow;
        plan.seed = seed;
        // Seeds 1 to 4 give the starting seats 1, 2, 3 and 0, so each seat opens a match once in
        // each mode and direction.
        plan.start = static_cast<int>(seed % 4);
        const HistoryChecker checker = Check(WriteMatch(plan));
        EXPECT_EQ(checker.violationCount(), 0)
            << mode << " " << flow << " " << seed << ": "
            << (checker.firstViolations().empty() ? "" : checker.firstViolations()[0].detail);
        // These matches stop only between rounds, so each deal must have all its 52 cards played.
        EXPECT_EQ(checker.counts().plays, 52 * checker.counts().deals);
        rounds += checker.counts().rounds;
        decided += checker.counts().wins + checker.counts().losses;
      }
    }
  }
  // The loops write 16 matches, so more than 16 rounds proves that at least one went past its
  // first. Only then are the running totals and the next first bidder put to the test.
  EXPECT_GT(rounds, 16);
  EXPECT_GT(decided, 0);
}

TEST(HistoryChecker, RevokeIsCaught) {
  MatchPlan plan;
  // Kept outside the lambda and captured by reference, because the policy is copied along with the
  // plan and a flag inside it could not be reset or read here.
  bool done = false;
  // The first time a seat could follow suit and holds another suit, it plays the other.
  plan.policy = [&done](const Turn& turn) -> std::optional<std::string> {
    if (done || turn.trickCards->empty())
      return std::nullopt;
    const char led = Suit(turn.trickCards->front());
    const auto& hand = *turn.hand;
    const bool follows =
        std::any_of(hand.begin(), hand.end(), [led](const auto& c) { return Suit(c) == led; });
    const auto other =
        std::find_if(hand.begin(), hand.end(), [led](const auto& c) { return Suit(c) != led; });
    if (!follows || other == hand.end())
      return std::nullopt;
    done = true;
    return *other;
  };
  const HistoryChecker checker = Check(WriteMatch(plan));
  // Compares the whole map, so a second kind or a second count fails too. The writer plays on from
  // the unlawful card, which keeps the rest of the history consistent with it.
  EXPECT_EQ(Kinds(checker), (std::map<std::string, long>{{"revoke", 1}}));
}

// A write cut short leaves the last line unfinished: a warning, while every line before it
// is still checked.
TEST(HistoryChecker, TornLastLineIsAWarningAndTheRestIsStillChecked) {
  MatchPlan plan;
  bool done = false;
  plan.policy = [&done](const Turn& turn) -> std::optional<std::string> {
    if (done || turn.trickCards->empty())
      return std::nullopt;
    const char led = Suit(turn.trickCards->front());
    const auto& hand = *turn.hand;
    const bool follows =
        std::any_of(hand.begin(), hand.end(), [led](const auto& c) { return Suit(c) == led; });
    const auto other =
        std::find_if(hand.begin(), hand.end(), [led](const auto& c) { return Suit(c) != led; });
    if (!follows || other == hand.end())
      return std::nullopt;
    done = true;
    return *other;
  };
  for (const bool withRevoke : {false, true}) {
    SCOPED_TRACE(withRevoke ? "with a revoke" : "lawful");
    // For the lawful run the flag starts as true, so the policy steps aside and one plan serves
    // both runs.
    done = !withRevoke;
    const std::vector<std::string> lines = WriteMatch(plan);
    HistoryChecker checker;
    for (std::size_t i = 0; i < lines.size(); ++i)
      checker.CheckLine(lines[i], static_cast<long>(i) + 1);
    const long torn = static_cast<long>(lines.size()) + 1;
    checker.CheckUnterminatedLastLine("{\"event\":\"play\",\"t\":12.5,\"ma", torn);
    ASSERT_EQ(checker.warnings().size(), 1u);
    EXPECT_EQ(checker.warnings()[0].kind, "torn-last-line");
    EXPECT_EQ(checker.warnings()[0].line, torn);
    // The torn line must add nothing here: it is listed with the warnings and leaves the violation
    // counts alone.
    EXPECT_EQ(Kinds(checker), withRevoke ? (std::map<std::string, long>{{"revoke", 1}})
                                         : (std::map<std::string, long>{}));
    EXPECT_NE(checker.SummaryJson("h").find("\"warnings\":1"), std::string::npos);
  }
  // A whole event without its line end is checked like any line.
  HistoryChecker whole;
  // This text is a complete JSON object, so it counts as a violation and not as a torn line.
  whole.CheckUnterminatedLastLine("{\"event\":\"bid\"}", 1);
  EXPECT_TRUE(whole.warnings().empty());
  EXPECT_EQ(whole.violationCount(), 1);
}

TEST(HistoryChecker, SpadeLedBeforeBrokenIsCaught) {
  MatchPlan plan;
  bool done = false;
  plan.policy = [&done](const Turn& turn) -> std::optional<std::string> {
    const auto& hand = *turn.hand;
    const auto spade =
        std::find_if(hand.begin(), hand.end(), [](const auto& c) { return Suit(c) == 'S'; });
    const bool other =
        std::any_of(hand.begin(), hand.end(), [](const auto& c) { return Suit(c) != 'S'; });
    // Fires only when a seat leads, spades are unbroken and the hand holds both a spade and
    // another suit. With spades alone the lead would be lawful.
    if (done || !turn.trickCards->empty() || turn.spadesBroken || spade == hand.end() || !other)
      return std::nullopt;
    done = true;
    return *spade;
  };
  const std::vector<std::string> lines = WriteMatch(plan);
  // Makes sure that the deal offered such a lead, so a failure below points at the checker and not
  // at the seed.
  ASSERT_TRUE(done);
  const HistoryChecker checker = Check(lines);
  EXPECT_EQ(Kinds(checker), (std::map<std::string, long>{{"spade-lead-unbroken", 1}}));
}

// One trick, or two, on a hand-made deal: seat 0 leads, play runs 0, 1, 2, 3.
std::vector<std::string> ShortHistory(const Hands& hands,
                                      const std::vector<std::vector<std::string>>& tricks) {
  std::vector<std::string> handTexts;
  for (const auto& hand : hands)
    handTexts.push_back(List(hand, true));
  // The anticlock flow makes the seats run upwards, which the seat arithmetic below depends on.
  std::vector<std::string> lines = {
      "{\"event\":\"match\",\"t\":0.000,\"match\":1,\"mode\":\"team\",\"diff\":\"relax\","
      "\"length\":0,\"target\":250,\"nil\":50,\"flow\":\"anticlock\",\"mercy\":1,\"start\":0}",
      "{\"event\":\"deal\",\"t\":0.1,\"match\":1,\"round\":1,\"pattern\":5,\"hands\":" +
          List(handTexts, false) + "}"};
  for (int seat = 0; seat < 4; ++seat)
    lines.push_back("{\"event\":\"bid\",\"t\":1,\"match\":1,\"round\":1,\"seat\":" +
                    std::to_string(seat) + ",\"bid\":3}");
  int leader = 0;
  int t = 2;
  for (std::size_t k = 0; k < tricks.size(); ++k) {
    const std::string trick = std::to_string(k + 1);
    std::array<std::string, 4> four;
    for (int i = 0; i < 4; ++i) {
      four[i] = tricks[k][i];
      lines.push_back("{\"event\":\"play\",\"t\":" + std::to_string(t++) +
                      ",\"match\":1,\"round\":1,\"trick\":" + trick + ",\"seat\":" +
                      std::to_string((leader + i) % 4) + ",\"card\":" + Quoted(four[i]) + "}");
    }
    // The winning position is a distance from the leader, since play runs upwards: leader 2 and
    // position 3 give seat 1. It is set before the trick event because that event names the
    // winner, who leads next.
    leader = (leader + static_cast<int>(TrickWinnerIndex(four))) % 4;
    lines.push_back("{\"event\":\"trick\",\"t\":" + std::to_string(t++) +
                    ",\"match\":1,\"round\":1,\"trick\":" + trick + ",\"winner\":" +
                    std::to_string(leader) + ",\"cards\":" + List(tricks[k], true) + "}");
  }
  return lines;
}

// Both ends are included, so C from 8 to 13 gives six cards.
std::vector<std::string> Cards(char suit, int from, int to) {
  std::vector<std::string> out;
  for (int rank = from; rank <= to; ++rank)
    out.push_back(std::string(1, suit) + (rank < 10 ? "0" : "") + std::to_string(rank));
  return out;
}

// Joins two runs of cards into one hand; the first is taken by value so that it can be extended
// and returned.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(HistoryChecker, SpadeLeadIsLegalOnlyOnceBrokenOrWithOnlySpades) {
  // Seat 0 holds clubs and spades; seat 1 no club, so it can trump the first trick.
  const Hands mixed = {Cards('C', 1, 7) + Cards('S', 1, 6), Cards('D', 1, 13),
                       Cards('C', 8, 13) + Cards('S', 7, 13), Cards('H', 1, 13)};
  const Hands onlySpades = {Cards('S', 1, 13), Cards('D', 1, 13), Cards('C', 1, 13),
                            Cards('H', 1, 13)};
  struct Case {
    const char* name;
    Hands hands;
    // Cards stand in play order, not by seat. When seat 2 wins the first trick, the second row
    // runs through seats 2, 3, 0 and 1.
    std::vector<std::vector<std::string>> tricks;
    long violations;
  };
  const Case cases[] = {
      {"lead with only spades", onlySpades, {{"S05", "D01", "C01", "H01"}}, 0},
      {"lead before broken", mixed, {{"S02", "D01", "S07", "H01"}}, 1},
      // Seat 2 wins the club trick with the king, no spade played: still unbroken.
      {"lead after a plain trick",
       mixed,
       {{"C01", "D01", "C12", "H01"}, {"C09", "H02", "C02", "D02"}},
       0},
      // Seat 2 (the winner) leads a spade though nobody has played one yet.
      {"spade led by winner, unbroken",
       mixed,
       {{"C01", "D01", "C12", "H01"}, {"S07", "H02", "S01", "D02"}},
       1},
  };
  for (const Case& c : cases) {
    const HistoryChecker checker = Check(ShortHistory(c.hands, c.tricks));
    EXPECT_EQ(checker.violationCount(), c.violations) << c.name;
    if (c.violations) {
      EXPECT_EQ(Kinds(checker).count("spade-lead-unbroken"), 1u) << c.name;
    }
  }
}

TEST(HistoryChecker, TrumpBreaksSpadesForTheNextLead) {
  // Seats 1 and 2 are void in clubs and trump; the winner may then lead spades though it
  // holds diamonds.
  const Hands hands = {Cards('C', 1, 13), Cards('S', 1, 6) + Cards('D', 1, 7),
                       Cards('S', 7, 13) + Cards('D', 8, 13), Cards('H', 1, 13)};
  // In the second trick seat 1 still holds spades and must follow with S01, while seats 3 and 0
  // have none and may throw another suit.
  const HistoryChecker checker =
      Check(ShortHistory(hands, {{"C01", "S02", "S07", "H01"}, {"S08", "H02", "C02", "S01"}}));
  // Seat 2 won the first trick with S07 and leads S08: broken by the trumps, so legal.
  EXPECT_EQ(checker.violationCount(), 0)
      << (checker.firstViolations().empty() ? "" : checker.firstViolations()[0].detail);
}

TEST(HistoryChecker, WrongTrickWinnerIsCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  // The inner search finds the first play of trick 5, and the outer one goes on from there to that
  // trick's own result line.
  const std::size_t at = FindLine(lines, "\"event\":\"trick\"", FindLine(lines, "\"trick\":5"));
  const int winner = std::stoi(FieldText(lines[at], "winner"));
  Replace(lines[at], "\"winner\":" + std::to_string(winner),
          "\"winner\":" + std::to_string((winner + 1) % 4));
  const HistoryChecker checker = Check(lines);
  // A single violation also shows that the next lead is judged by the winner worked out from the
  // cards: the true winner leads trick 6, and that is not reported.
  EXPECT_EQ(Kinds(checker), (std::map<std::string, long>{{"trick-winner", 1}}));
  ASSERT_FALSE(checker.firstViolations().empty());
  EXPECT_EQ(checker.firstViolations()[0].line, static_cast<long>(at + 1));
}

TEST(HistoryChecker, WrongRoundScoreAndTotalAreCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  const std::size_t first = FindLine(lines, "\"event\":\"round\"");
  const std::string scores = FieldText(lines[first], "scores");
  // The totals stay as written and still match the true scores, so the score alone is reported.
  Replace(lines[first], "\"scores\":" + scores, "\"scores\":[7,7]");
  EXPECT_EQ(Kinds(Check(lines)), (std::map<std::string, long>{{"round-score", 1}}));

  // A game that adds one point too many to team B in round 1 carries it in every later
  // total: reported once, since the check carries on from the written totals.
  Replace(lines[first], "\"scores\":[7,7]", "\"scores\":" + scores);
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (lines[i].find("\"event\":\"round\"") == std::string::npos)
      continue;
    const std::string old = FieldText(lines[i], "totals");
    const std::size_t comma = old.find(',');
    // The conversion stops at the closing bracket. From [72,-60] it reads -60, and the line is
    // rewritten as [72,-59].
    const int b = std::stoi(old.substr(comma + 1));
    Replace(lines[i], "\"totals\":" + old,
            "\"totals\":" + old.substr(0, comma + 1) + std::to_string(b + 1) + "]");
  }
  EXPECT_EQ(Kinds(Check(lines)), (std::map<std::string, long>{{"round-total", 1}}));
}

TEST(HistoryChecker, CardPlayedTwiceIsCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  // Seat 0's first card of the round, played again in trick 3 in place of its own card.
  const std::size_t firstPlay = FindLine(lines, "\"seat\":0,\"card\"");
  const std::string card = FieldText(lines[firstPlay], "card");
  const std::size_t again = FindLine(lines, "\"seat\":0,\"card\"", FindLine(lines, "\"trick\":3"));
  const std::string replaced = FieldText(lines[again], "card");
  Replace(lines[again], "\"card\":" + replaced, "\"card\":" + card);
  const HistoryChecker checker = Check(lines);
  // The trick event still lists the card that was replaced, so more violations can follow. Only
  // the first one has to be the repeated card, on the edited line.
  ASSERT_FALSE(checker.firstViolations().empty());
  EXPECT_EQ(checker.firstViolations()[0].kind, "card-twice");
  EXPECT_EQ(checker.firstViolations()[0].line, static_cast<long>(again + 1));
}

TEST(HistoryChecker, AnotherSeatsCardIsCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  // Seat 0 plays a card that seat 2 plays later in the round.
  const std::size_t play = FindLine(lines, "\"seat\":0,\"card\"");
  // A card from trick 12 or later is still in seat 2's hand when seat 0 plays it in trick 1, so
  // the fault is a card of another seat and not a repeated one.
  const std::size_t later = FindLine(lines, "\"seat\":2,\"card\"", FindLine(lines, "\"trick\":12"));
  Replace(lines[play], "\"card\":" + FieldText(lines[play], "card"),
          "\"card\":" + FieldText(lines[later], "card"));
  const HistoryChecker checker = Check(lines);
  ASSERT_FALSE(checker.firstViolations().empty());
  EXPECT_EQ(checker.firstViolations()[0].kind, "not-own-card");
  EXPECT_EQ(checker.firstViolations()[0].line, static_cast<long>(play + 1));
}

TEST(HistoryChecker, NextRoundFromTheWrongSeatIsCaught) {
  MatchPlan plan;
  plan.maxRounds = 2;
  MatchPlan probe = plan;
  // Find the seat that played the last card of round 1, then start round 2 elsewhere.
  const std::vector<std::string> lawful = WriteMatch(probe);
  // The round event comes right after the last trick event, which comes right after the last play,
  // hence two lines back.
  const std::size_t lastPlay = FindLine(lawful, "\"event\":\"round\"") - 2;
  const int lastSeat = std::stoi(FieldText(lawful[lastPlay], "seat"));
  // Two seats on is a different seat in either direction. Round 1 stays the same, since both runs
  // use one seed.
  plan.wrongSecondFirstBidder = (lastSeat + 2) % 4;
  const HistoryChecker checker = Check(WriteMatch(plan));
  // The wrong seat is reported once for bidding and once for leading. The other bids follow it in
  // the right direction and add nothing.
  EXPECT_EQ(Kinds(checker), (std::map<std::string, long>{{"first-bidder", 1}, {"first-lead", 1}}));
}

TEST(HistoryChecker, TheOtherDirectionIsCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  // Only the match line changes. The bids and plays still run 0, 3, 2, 1 while the line now
  // promises the opposite.
  Replace(lines[0], "\"flow\":\"clock\"", "\"flow\":\"anticlock\"");
  const auto kinds = Kinds(Check(lines));
  // On a map, count tells whether the kind occurs at all, not how often.
  EXPECT_GT(kinds.count("bid-order"), 0u);
  EXPECT_GT(kinds.count("turn-order"), 0u);
}

TEST(HistoryChecker, WrongLeaderIsCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  // The first four plays of trick 2, rotated: the right cards, but led by the wrong seat.
  const std::size_t begin = FindLine(lines, "\"trick\":2,\"seat\"");
  std::vector<std::string> seats;
  for (std::size_t i = begin; i < begin + 4; ++i)
    seats.push_back(FieldText(lines[i], "seat"));
  // Turns the four plays a, b, c, d into b, c, d, a, with each seat keeping its own card.
  std::rotate(lines.begin() + static_cast<long>(begin),
              lines.begin() + static_cast<long>(begin) + 1,
              lines.begin() + static_cast<long>(begin) + 4);
  const HistoryChecker checker = Check(lines);
  // The true leader's line now comes last with the earliest time of the four, so other kinds may
  // follow. The first must be the wrong leader, on the line that moved up.
  ASSERT_FALSE(checker.firstViolations().empty());
  EXPECT_EQ(checker.firstViolations()[0].kind, "leader");
  EXPECT_EQ(checker.firstViolations()[0].line, static_cast<long>(begin + 1));
}

TEST(HistoryChecker, WrongMatchResultIsCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  // A reference into the list, so each Replace changes what the next check reads; the second edit
  // starts from the empty result left by the first.
  std::string& last = lines.back();
  ASSERT_NE(last.find("\"end\":\"win\""), std::string::npos) << "this seed should be won";
  Replace(last, "\"end\":\"win\"", "\"end\":\"\"");
  EXPECT_EQ(Kinds(Check(lines)), (std::map<std::string, long>{{"round-end", 1}}));
  Replace(last, "\"end\":\"\"", "\"end\":\"lose\"");
  EXPECT_EQ(Kinds(Check(lines)), (std::map<std::string, long>{{"round-end", 1}}));
}

TEST(HistoryChecker, AbandonOnlyForUndecidedMatches) {
  MatchPlan cut;
  // Thirty plays end inside trick 8 of round 1, so the match is clearly undecided.
  cut.stopAfterPlays = 30;
  MatchPlan second;
  second.matchNumber = 2;
  second.seed = 9;

  std::vector<std::string> withAbandon = WriteMatch(cut);
  withAbandon.push_back("{\"event\":\"abandon\",\"t\":500,\"match\":1}");
  const std::vector<std::string> next = WriteMatch(second);
  // The second match's clock starts later than the first one's.
  withAbandon.insert(withAbandon.end(), next.begin(), next.end());
  // The first match stops in the middle of a trick and the second starts its clock over. Neither
  // counts as a fault once the abandon line closes the first match.
  EXPECT_EQ(Check(withAbandon).violationCount(), 0);

  std::vector<std::string> without = WriteMatch(cut);
  without.insert(without.end(), next.begin(), next.end());
  EXPECT_EQ(Kinds(Check(without)), (std::map<std::string, long>{{"abandon-missing", 1}}));

  std::vector<std::string> decided = WriteMatch(MatchPlan{});
  decided.push_back("{\"event\":\"abandon\",\"t\":5000,\"match\":1}");
  EXPECT_EQ(Kinds(Check(decided)), (std::map<std::string, long>{{"abandon-decided", 1}}));

  std::vector<std::string> playOn = WriteMatch(MatchPlan{});
  // Round 99 and its bid would be wrong in themselves, but a line after the result is reported
  // just once, for coming too late.
  playOn.push_back("{\"event\":\"bid\",\"t\":5000,\"match\":1,\"round\":99,\"seat\":0,\"bid\":1}");
  EXPECT_EQ(Kinds(Check(playOn)), (std::map<std::string, long>{{"after-end", 1}}));
}

TEST(HistoryChecker, TimeRunningBackIsCaught) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  const std::size_t at = FindLine(lines, "\"trick\":4,\"seat\"");
  // This play is the 22nd event, written at 5.500 after one at 5.250. Set to 1.000 it runs back
  // once, and the next line at 5.750 is later than both, so there is one report.
  Replace(lines[at], "\"t\":" + FieldText(lines[at], "t"), "\"t\":1.000");
  EXPECT_EQ(Kinds(Check(lines)), (std::map<std::string, long>{{"time-backwards", 1}}));
}

TEST(HistoryChecker, ReadsLinesSafely) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  // The head of a rotated file (lines of a match whose start was moved aside), an unknown
  // event and unknown fields are not faults.
  lines.insert(lines.begin(),
               "{\"event\":\"play\",\"t\":9,\"match\":4,\"round\":2,"
               "\"trick\":3,\"seat\":1,\"card\":\"H05\"}");
  // The unknown event lands between the bids, has no match number and carries an earlier time than
  // the line before it. It is counted and none of this is held against it.
  lines.insert(lines.begin() + 5, "{\"event\":\"emote\",\"t\":0.5,\"seat\":1}");
  // The extra field comes before the event name and holds nested values and an escape, so the
  // reader must neither depend on field order nor trip over what it does not use.
  Replace(lines[3], "{\"event\"", "{\"later\":{\"x\":[1,2,\"\\u00e9\"]},\"event\"");
  HistoryChecker clean = Check(lines);
  EXPECT_EQ(clean.violationCount(), 0)
      << (clean.firstViolations().empty() ? "" : clean.firstViolations()[0].detail);
  EXPECT_EQ(clean.counts().skippedLines, 1);
  EXPECT_EQ(clean.counts().unknownEvents, 1);

  // A torn line, a line that is no object, a missing field: each one reported, nothing
  // thrown, and the rest of the file still checked.
  const std::string garbage[] = {
      "{\"event\":\"play\",\"t\":1",     "[1,2,3]", "\"x\"", "{} x", "{\"event\":\"bid\"}",
      "{\"event\":\"deal\",\"t\":1e999}"};
  for (const std::string& bad : garbage) {
    std::vector<std::string> broken = lines;
    broken.insert(broken.begin() + 8, bad);
    const HistoryChecker checker = Check(broken);
    EXPECT_EQ(checker.violationCount(), 1) << bad;
    ASSERT_FALSE(checker.firstViolations().empty()) << bad;
    EXPECT_EQ(checker.firstViolations()[0].line, 9) << bad;
  }
}

TEST(JsonValue, ParsesWhatTheHistoryUses) {
  std::string error;
  const auto value = ParseJson(
      " {\"a\":[1,-2.5,3e2],\"b\":\"x\\\"\\u00e9\\ud83d\\ude00\",\"c\":true,\"d\":null,\"e\":{}} ",
      error);
  ASSERT_TRUE(value) << error;
  ASSERT_TRUE(value->Find("a"));
  EXPECT_EQ(value->Find("a")->items().size(), 3u);
  EXPECT_EQ(value->Find("a")->items()[0].AsInt(), 1);
  // -2.5 is not a whole number, so there is no integer to return, while 3e2 is accepted as 300.
  EXPECT_FALSE(value->Find("a")->items()[1].AsInt());
  EXPECT_EQ(value->Find("a")->items()[2].AsInt(), 300);
  EXPECT_EQ(value->Find("b")->text(), "x\"\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_TRUE(value->Find("c")->boolean());
  EXPECT_EQ(value->Find("d")->kind(), JsonValue::Kind::kNull);
  EXPECT_FALSE(value->Find("zz"));

  for (const char* bad :
       {"", "{", "{\"a\":}", "[1,]", "01", "\"\\ud800\"", "tru", "{\"a\" 1}", "\"a\x01\"", "1 2"}) {
    std::string why;
    // The list covers cut-off input, a trailing comma, a leading zero, a lone surrogate, a raw
    // control character and a second value after the first. Each must also come with an error
    // text.
    EXPECT_FALSE(ParseJson(bad, why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
  // These brackets balance, so only their depth of 100 can be the reason for refusing them.
  std::string deep(100, '[');
  EXPECT_FALSE(ParseJson(deep + std::string(100, ']'), error));
}

// A short history that keeps every rule: match, deal, four bids, one trick.
std::vector<std::string> OneTrickHistory() {
  // Play is clockwise, so bids and plays run through seats 0, 3, 2, 1. Every seat holds a heart
  // and must follow the lead, and H13 wins for seat 0 because H01 is the lowest. The indexes
  // matter to the test that edits these lines: 0 is the match, 1 the deal, 2 to 5 the bids, 6 to 9
  // the plays and 10 the trick.
  std::vector<std::string> lines = {
      R"({"event":"match","t":0.700,"match":1,"mode":"team","diff":"relax","length":0,"target":250,"nil":50,"flow":"clock","mercy":1,"start":0})",
      R"({"event":"deal","t":0.700,"match":1,"round":1,"pattern":5,"hands":[)"
      R"(["H13","H02","S02","C02","C03","C04","C05","C06","C07","C08","C09","C10","C11"],)"
      R"(["H01","H03","S03","D02","D03","D04","D05","D06","D07","D08","D09","D10","D11"],)"
      R"(["H05","H04","S04","S05","S06","S07","S08","S09","S10","S11","S12","S13","S01"],)"
      R"(["D13","H06","H07","H08","H09","H10","H11","H12","C12","C13","C01","D12","D01"]]})",
      R"({"event":"bid","t":2.000,"match":1,"round":1,"seat":0,"bid":3})",
      R"({"event":"bid","t":3.000,"match":1,"round":1,"seat":3,"bid":2})",
      R"({"event":"bid","t":4.000,"match":1,"round":1,"seat":2,"bid":0})",
      R"({"event":"bid","t":5.000,"match":1,"round":1,"seat":1,"bid":4})",
      R"({"event":"play","t":6.000,"match":1,"round":1,"trick":1,"seat":0,"card":"H13"})",
      R"({"event":"play","t":6.500,"match":1,"round":1,"trick":1,"seat":3,"card":"H06"})",
      R"({"event":"play","t":7.000,"match":1,"round":1,"trick":1,"seat":2,"card":"H05"})",
      R"({"event":"play","t":7.500,"match":1,"round":1,"trick":1,"seat":1,"card":"H01"})",
      R"({"event":"trick","t":8.000,"match":1,"round":1,"trick":1,"winner":0,"cards":["H13","H06","H05","H01"]})",
  };
  return lines;
}

TEST(HistoryChecker, EachBrokenRuleOfAShortHistoryIsCaught) {
  // The unedited history must pass, or the edited ones would prove nothing. It also shows that a
  // file ending in the middle of a round breaks no rule.
  EXPECT_EQ(Check(OneTrickHistory()).violationCount(), 0)
      << ::testing::PrintToString(Kinds(Check(OneTrickHistory())));

  struct Case {
    const char* what;
    // An index into the list, counted from 0, not a line number of the file.
    std::size_t line;
    std::string from;
    std::string to;
  };
  const Case cases[] = {
      {"a bid above 13", 2, "\"bid\":3", "\"bid\":14"},
      {"a seat out of range", 2, "\"seat\":0", "\"seat\":4"},
      {"the wrong first bidder", 2, "\"seat\":0", "\"seat\":1"},
      {"bids against the direction of play", 3, "\"seat\":3", "\"seat\":1"},
      {"a card the seat does not hold", 7, "\"H06\"", "\"H03\""},
      {"not following suit", 7, "\"card\":\"H06\"", "\"card\":\"D13\""},
      {"a spade led before spades broke", 6, "\"H13\"", "\"S02\""},
      {"a trick given to the wrong seat", 10, "\"winner\":0", "\"winner\":2"},
      {"a trick listing other cards", 10, "[\"H13\",\"H06\"", "[\"H06\",\"H13\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = OneTrickHistory();
    Replace(lines[c.line], c.from, c.to);
    // Asks only for some violation, because one edit can upset several checks: a changed card also
    // disagrees with the trick event.
    EXPECT_GT(Check(lines).violationCount(), 0) << c.what;
  }

  // A fifth bid.
  std::vector<std::string> extra = OneTrickHistory();
  // Goes in after the fourth bid, with a time between its neighbours at 5.000 and 6.000, so the
  // clock gives no reason to complain.
  extra.insert(extra.begin() + 6,
               R"({"event":"bid","t":5.500,"match":1,"round":1,"seat":0,"bid":1})");
  EXPECT_GT(Check(extra).violationCount(), 0) << "a fifth bid";
}

}  // namespace
}  // namespace history_check

namespace history_check {
namespace {

TEST(HistoryChecker, ConfigLinesChangeTheTargetInForce) {
  const std::vector<std::string> won = WriteMatch(MatchPlan{});
  ASSERT_NE(won.back().find("\"end\":\"win\""), std::string::npos);
  auto withConfig = [&won](const std::string& config) {
    std::vector<std::string> lines = won;
    // The line takes the match event's own time and stands right after it, so time does not run
    // back and the change holds from the first deal.
    lines.insert(lines.begin() + 1, "{\"event\":\"config\",\"t\":" + FieldText(lines[0], "t") +
                                        ",\"match\":1," + config + "}");
    return lines;
  };
  // The settings as they were: nothing changes.
  EXPECT_EQ(Kinds(Check(withConfig("\"length\":0,\"target\":250,\"nil\":50"))),
            (std::map<std::string, long>{}));
  // A config line may name just the setting it changes.
  EXPECT_EQ(Check(withConfig("\"mercy\":1")).violationCount(), 0);
  // A target that is not the length's.
  EXPECT_EQ(Kinds(Check(withConfig("\"length\":0,\"target\":300,\"nil\":50")))["match-config"], 1);
  // The long match was not won at the short target.
  const std::map<std::string, long> longer =
      Kinds(Check(withConfig("\"length\":1,\"target\":500,\"nil\":100")));
  // The win written at the short target is no result at 500. Only this kind is looked at, because
  // the Nil value changes too and may upset round scores.
  EXPECT_EQ(longer.count("round-end"), 1u);
}

HouseRules EveryRule() {
  HouseRules rules;
  rules.bags = true;
  rules.blindNil = true;
  rules.nil = 100;
  rules.spadesAnyTime = true;
  rules.minBid = 4;
  rules.tenFor200 = true;
  return rules;
}
const char* const kEveryRule =
    R"({"bags":true,"blindNil":true,"nil":100,"spadesAnyTime":true,"minBid":4,"tenFor200":true})";

MatchPlan RulesPlan(const std::string& mode, unsigned seed) {
  MatchPlan plan;
  plan.mode = mode;
  plan.seed = seed;
  plan.rules = EveryRule();
  plan.rulesObject = kEveryRule;
  return plan;
}

TEST(RoundScores, UnderHouseRules) {
  struct Case {
    const char* what;
    std::array<int, 4> bids;
    std::array<int, 4> tricks;
    bool solo;
    std::array<bool, 4> blind;
    std::vector<int> bagsBefore;
    std::vector<int> scores;
    std::vector<int> bagsAfter;
  };
  const Case cases[] = {
      {"the tenth bag costs 100; a set side gathers none",
       {4, 3, 3, 3},
       {5, 3, 3, 2},
       false,
       {},
       {9, 9},
       {-29, -60},
       {0, 9}},
      {"Blind Nil made beside a Nil partner who breaks",
       {0, 5, 0, 5},
       {0, 7, 1, 5},
       false,
       {true, false, false, false},
       {0, 0},
       {51, 202},
       {1, 2}},
      {"ten for two hundred with bags",
       {5, 1, 5, 1},
       {6, 0, 7, 0},
       false,
       {},
       {8, 0},
       {103, -20},
       {1, 0}},
      {"solo: a broken Blind Nil's tricks are its bags",
       {0, 4, 4, 3},
       {2, 4, 4, 3},
       true,
       {true, false, false, false},
       {9, 0, 0, 0},
       {-198, 40, 40, 30},
       {1, 0, 0, 0}},
  };
  HouseRules rules = EveryRule();
  for (const Case& c : cases) {
    std::vector<int> bags = c.bagsBefore;
    // The Nil value is the caller's: 50 here, whatever the rules object said.
    EXPECT_EQ(RoundScores(c.bids, c.tricks, c.solo, 50, rules, c.blind, bags), c.scores) << c.what;
    EXPECT_EQ(bags, c.bagsAfter) << c.what;
  }
  // No rule: the table's own arithmetic, with the bag counts left alone.
  std::vector<int> bags = {9, 9};
  EXPECT_EQ(RoundScores({4, 3, 3, 3}, {5, 3, 3, 2}, false, 50, HouseRules{}, {}, bags),
            RoundScores({4, 3, 3, 3}, {5, 3, 3, 2}, false, 50));
  EXPECT_EQ(bags, (std::vector<int>{9, 9}));
}

TEST(HistoryChecker, LawfulMatchesUnderEveryHouseRuleAreClean) {
  long rounds = 0;
  for (const std::string mode : {"team", "solo"}) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      const std::vector<std::string> lines = WriteMatch(RulesPlan(mode, seed));
      const HistoryChecker checker = Check(lines);
      EXPECT_EQ(checker.violationCount(), 0)
          << mode << " " << seed << ": "
          << (checker.firstViolations().empty() ? "" : checker.firstViolations()[0].detail);
      rounds += checker.counts().rounds;
      // The same match read without its rules breaks the table's own.
      std::vector<std::string> bare = lines;
      Replace(bare[0], ",\"rules\":" + std::string(kEveryRule), "");
      EXPECT_GT(Check(bare).violationCount(), 0) << mode << " " << seed;
    }
  }
  EXPECT_GT(rounds, 6);
}

TEST(HistoryChecker, HouseRuleBreachesAreCaught) {
  const std::vector<std::string> lawful = WriteMatch(RulesPlan("team", 2));
  ASSERT_EQ(Check(lawful).violationCount(), 0);
  const std::size_t firstBid = FindLine(lawful, "\"event\":\"bid\"");
  const std::size_t firstRound = FindLine(lawful, "\"event\":\"round\"");
  struct Case {
    const char* what;
    std::size_t line;
    std::string from;
    std::string to;
    std::string kind;
  };
  const Case cases[] = {
      {"a Nil value the rules do not fix", 0, "\"nil\":100,\"flow\"", "\"nil\":50,\"flow\"",
       "match-config"},
      {"a rule with a value no rule takes", 0, "\"minBid\":4", "\"minBid\":3", "bad-field"},
      {"a switch that is no true or false", 0, "\"bags\":true", "\"bags\":1", "bad-field"},
      {"Blind Nil by a side that is not behind", firstBid,
       "\"bid\":" + FieldText(lawful[firstBid], "bid"), "\"bid\":0,\"blind\":true", "blind-nil"},
      {"a blind bid that is not Nil", firstBid, "\"bid\":", "\"blind\":true,\"bid\":", "blind-nil"},
      {"bags the overtricks do not leave", firstRound, "\"bags\":[", "\"bags\":[1", "round-bags"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = lawful;
    Replace(lines[c.line], c.from, c.to);
    EXPECT_GE(Kinds(Check(lines))[c.kind], 1)
        << c.what << ": " << ::testing::PrintToString(Kinds(Check(lines)));
  }

  // The second partner's bid under the least bid: the bids of the round, rewritten whole.
  std::vector<std::string> low = lawful;
  const std::size_t secondA = FindLine(low, "\"seat\":2,\"bid\":");
  const std::size_t firstA = FindLine(low, "\"seat\":0,\"bid\":");
  ASSERT_LT(firstA, secondA);
  Replace(low[firstA], "\"bid\":" + FieldText(low[firstA], "bid"), "\"bid\":1");
  Replace(low[secondA], "\"bid\":" + FieldText(low[secondA], "bid"), "\"bid\":2");
  EXPECT_EQ(Kinds(Check(low))["minimum-bid"], 1);

  // Without the Blind Nil rule a blind bid is refused even where the side is behind.
  std::vector<std::string> noBlind = lawful;
  Replace(noBlind[0], "\"blindNil\":true,", "");
  Replace(noBlind[firstBid], "\"bid\":", "\"blind\":true,\"bid\":");
  EXPECT_GE(Kinds(Check(noBlind))["blind-nil"], 1);
}

TEST(HistoryChecker, BlindNilOnlyWhenTheSideIsAHundredBehind) {
  // The first round's totals rewritten so that team A stands 100 behind after it (one
  // wrong total, from which the checker carries the written totals on); then team A's
  // first bidder of round 2 bids Blind Nil.
  const std::vector<std::string> lawful = WriteMatch(RulesPlan("team", 2));
  const std::size_t firstRound = FindLine(lawful, "\"event\":\"round\"");
  std::vector<std::string> lines(lawful.begin(), lawful.begin() + firstRound + 2);
  Replace(lines[firstRound], "\"totals\":" + FieldText(lines[firstRound], "totals"),
          "\"totals\":[0,100]");
  std::size_t bidA = firstRound + 2;
  while (bidA < lawful.size() && lawful[bidA].find("\"seat\":0,\"bid\"") == std::string::npos &&
         lawful[bidA].find("\"seat\":2,\"bid\"") == std::string::npos)
    ++bidA;
  ASSERT_LT(bidA, lawful.size());
  lines.insert(lines.end(), lawful.begin() + firstRound + 2, lawful.begin() + bidA + 1);
  const long before = Check(lines).violationCount();
  Replace(lines.back(), "\"bid\":" + FieldText(lines.back(), "bid"), "\"bid\":0,\"blind\":true");
  EXPECT_EQ(Check(lines).violationCount(), before);
  Replace(lines[firstRound], "\"totals\":[0,100]", "\"totals\":[1,100]");
  EXPECT_EQ(Kinds(Check(lines))["blind-nil"], 1);
}

TEST(HistoryChecker, SummaryStaysValidJsonWhateverTheFileIsCalled) {
  HistoryChecker checker;
  // One violation gives the summary something to count besides the file name.
  checker.CheckLine("{\"event\":\"bid\"}", 1);
  // A file name is bytes: quotes, a control character and a byte that starts no UTF-8
  // character must not break the summary line a script reads.
  const std::string name = "odd \"name\"\t\x01\xff.jsonl";
  std::string error;
  const auto summary = ParseJson(checker.SummaryJson(name), error);
  ASSERT_TRUE(summary.has_value()) << error;
  const JsonValue* file = summary->Find("file");
  ASSERT_NE(file, nullptr);
  // The quotes, the tab and the control character come back unchanged after parsing, while the
  // byte ff is replaced by the three bytes of U+FFFD, the replacement character.
  EXPECT_EQ(file->text(), "odd \"name\"\t\x01\xef\xbf\xbd.jsonl");
  EXPECT_EQ(summary->Find("violations")->AsInt(), 1);
}

}  // namespace
}  // namespace history_check

namespace history_check {
namespace {

// Six lawful rounds whose deals carry `patterns` in order, with a "table" line before the
// deals named in `tablesBefore`.
std::vector<std::string> WithDeals(const std::vector<int>& patterns,
                                   const std::vector<std::size_t>& tablesBefore) {
  MatchPlan plan;
  plan.seed = 5;
  plan.maxRounds = 6;
  std::vector<std::string> lines = WriteMatch(plan);
  std::vector<std::string> out;
  std::size_t deal = 0;
  for (std::string line : lines) {
    if (line.find("\"event\":\"deal\"") != std::string::npos) {
      if (std::find(tablesBefore.begin(), tablesBefore.end(), deal) != tablesBefore.end())
        out.push_back("{\"event\":\"table\",\"t\":" + FieldText(line, "t") + "}");
      if (deal < patterns.size())
        Replace(line, "\"pattern\":5", "\"pattern\":" + std::to_string(patterns[deal]));
      ++deal;
    }
    out.push_back(line);
  }
  EXPECT_EQ(deal, 6u) << "two whole cycles";
  return out;
}

TEST(HistoryChecker, SteeredDealCyclesRestartAtEachTable) {
  struct Case {
    const char* name;
    std::vector<int> patterns;
    std::vector<std::size_t> tablesBefore;
    long cycleFaults;
  };
  const std::vector<Case> cases = {
      {"two cycles from the table", {2, 4, 5, 1, 3, 5}, {0}, 0},
      {"no table line: the cycle is not known", {5, 5, 5, 5, 5, 5}, {}, 0},
      {"the second steered deal repeats the first", {2, 2, 5, 1, 3, 5}, {0}, 1},
      {"a steered deal where the plain one is due", {2, 4, 1, 1, 3, 5}, {0}, 1},
      {"a plain deal where a steered one is due", {5, 4, 5, 1, 3, 5}, {0}, 1},
      {"a new table starts a new cycle", {2, 3, 1, 5, 4, 2}, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    const HistoryChecker checker = Check(WithDeals(c.patterns, c.tablesBefore));
    const auto kinds = Kinds(checker);
    const auto found = kinds.find("deal-cycle");
    EXPECT_EQ(found == kinds.end() ? 0 : found->second, c.cycleFaults) << c.name;
    EXPECT_EQ(checker.violationCount(), c.cycleFaults) << c.name;
    EXPECT_EQ(checker.counts().tables, static_cast<long>(c.tablesBefore.size())) << c.name;
    EXPECT_EQ(checker.counts().unknownEvents, 0) << c.name;
  }
}

TEST(HistoryChecker, TableLineMayNotGoBackInTime) {
  std::vector<std::string> lines = WriteMatch(MatchPlan{});
  lines.insert(lines.begin() + 3, "{\"event\":\"table\",\"t\":0.100}");
  EXPECT_EQ(Kinds(Check(lines)).count("time-backwards"), 1u);
}

}  // namespace
}  // namespace history_check
