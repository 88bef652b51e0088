#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_value.h"

// Replays a hand history line by line and checks it against the rules of the table from
// nothing but the history itself: the deal, the bids, the plays, the tricks, the round
// scores and the match results. Its knowledge of the rules is written out here again on
// purpose, so a fault in the game's own rule code cannot hide itself.
namespace history_check {

using ::JsonValue;
using ::ParseJson;

struct Violation {
  long line = 0;
  std::string kind;    // a short fixed name, e.g. "revoke"
  std::string detail;  // what was seen and what was expected
};

struct Counts {
  long lines = 0;
  long events = 0;
  long matches = 0;
  long deals = 0;
  long rounds = 0;  // rounds whose round event was checked
  long tricks = 0;
  long plays = 0;
  long bids = 0;
  long wins = 0;
  long losses = 0;
  long abandoned = 0;
  long tables = 0;  // "table" lines: a table scene started
  long undos = 0;
  long claims = 0;
  long resumes = 0;
  long skippedLines = 0;   // lines before the first match event (a rotated file's head)
  long unknownEvents = 0;  // events this checker does not know; ignored
};

// The house rules of a match, from its `match` event's `rules` object; all off when it has
// none. `nil` is the fixed Nil value (0: the match length's), `minBid` the least bid of a
// partnership (0: none).
struct HouseRules {
  bool bags = false;
  bool blindNil = false;
  int nil = 0;
  bool spadesAnyTime = false;
  int minBid = 0;
  bool tenFor200 = false;
};

class HistoryChecker {
 public:
  explicit HistoryChecker(std::size_t keepViolations = 10) : keep_(keepViolations) {}

  // One line of the file; `lineNumber` counts from 1. Blank lines are ignored.
  void CheckLine(std::string_view line, long lineNumber);
  // The file's last line when no line end follows it. A whole event is checked as any
  // line; anything else is what a write cut short by a crash or a full disk leaves, which
  // is a warning, not a violation: the lines before it are what the game wrote.
  void CheckUnterminatedLastLine(std::string_view line, long lineNumber);
  // Things worth knowing that break no rule (a torn last line).
  const std::vector<Violation>& warnings() const { return warnings_; }

  const Counts& counts() const { return counts_; }
  long violationCount() const { return violationCount_; }
  const std::map<std::string, long>& violationsByKind() const { return byKind_; }
  // The first violations, in file order, as many as the checker was told to keep.
  const std::vector<Violation>& firstViolations() const { return first_; }

  // One line of JSON with the counts, the violations by kind and the first violations.
  std::string SummaryJson(std::string_view file) const;

 private:
  struct Round {
    int number = 0;
    bool checkable = true;  // false once its deal was unusable: its events are skipped
    int firstBidder = 0;
    std::array<std::set<std::string>, 4> hand;  // cards still held
    std::map<std::string, int> dealtTo;
    std::set<std::string> played;
    std::array<int, 4> bids{-1, -1, -1, -1};
    std::array<bool, 4> blind{};  // Blind Nil bids
    int bidsMade = 0;
    int nextBidder = 0;
    bool spadesBroken = false;
    int trick = 1;  // the trick in play
    std::vector<std::pair<int, std::string>> trickCards;
    int nextPlayer = 0;
    std::array<int, 4> tricksWon{};
    int tricksDone = 0;
    bool scored = false;
    int claimant = -1;  // the seat whose claim is being played out
  };

  // The round as it stood before a play, kept until the round moves past where an undo
  // could take it back.
  struct UndoPoint {
    int seat = 0;
    std::string card;
    Round before;
  };

  struct Match {
    int number = 0;
    bool checkable = true;  // false once its match event was unusable
    bool solo = false;
    int target = 0;
    int nil = 0;
    bool clockwise = false;
    int mercy = 0;
    int start = 0;
    std::vector<int> totals;
    HouseRules rules;
    std::vector<int> bags;  // with the bags rule: the bags not yet paid for, per side
    bool decided = false;
    bool abandoned = false;
    double lastT = 0;
    int roundsDealt = 0;
    int nextFirstBidder = 0;
    std::string id;
    // Where the table's cycle of steered deals stood when the match stopped: a resumed
    // match goes on with it.
    bool cycleKnown = false;
    int cycleDeals = 0;
    int cycleFirst = 0;
    std::optional<Round> round;
    std::vector<UndoPoint> undoPoints;
  };

  void Report(std::string kind, std::string detail);

  void OnMatch(const JsonValue& event);
  // The `rules` object; a member no rule takes is reported and leaves its rule off.
  HouseRules ReadRules(const JsonValue& rules);
  // A Blind Nil bid by `seat`: the rule must be on and the side 100 behind.
  void CheckBlindNil(int seat, int bid);
  void OnAbandon(const JsonValue& event);
  void OnConfig(const JsonValue& event);
  void OnDeal(const JsonValue& event);
  // A table scene started: the deals start a new cycle of steered patterns.
  void OnTable(double t);
  // Two steered patterns, the second not the first, then a plain deal, from each "table"
  // line on (before the first one the file may begin mid-cycle).
  void CheckDealCycle(const JsonValue& event);
  void OnBid(const JsonValue& event);
  void OnPlay(const JsonValue& event);
  void OnTrick(const JsonValue& event);
  void OnRound(const JsonValue& event);
  void OnUndo(const JsonValue& event);
  void OnClaim(const JsonValue& event);
  // A match of an earlier run goes on under a new number.
  void OnResume(const JsonValue& event, double t);
  // The stopped match was kept at a new run's first table, before its cycle restarted.
  bool stoppedKept_ = false;
  // The match in play stops here (the run ended): an undecided one with an id may resume.
  void KeepStoppedMatch();

  // Field readers: a missing or mistyped field is reported as "bad-field".
  std::optional<int> IntField(const JsonValue& event, std::string_view name, int min, int max);
  const std::string* TextField(const JsonValue& event, std::string_view name);
  std::optional<std::vector<int>> IntArrayField(const JsonValue& event, std::string_view name,
                                                std::size_t size);

  // The current match's round the event belongs to, or null when it is to be skipped
  // (already reported).
  Round* RoundFor(const JsonValue& event, std::string_view eventName);
  int NextSeat(int seat) const;
  // Resolves the four cards of the trick in play by the rule and moves to the next trick.
  int FinishTrick(Round& round);

  std::size_t keep_;
  long line_ = 0;
  Counts counts_;
  long violationCount_ = 0;
  std::vector<Violation> warnings_;
  std::map<std::string, long> byKind_;
  std::vector<Violation> first_;
  std::optional<Match> match_;
  // Undecided matches of earlier runs by id, and every id a match line gave.
  std::map<std::string, Match, std::less<>> stopped_;
  std::set<std::string, std::less<>> ids_;
  bool cycleKnown_ = false;
  int cycleDeals_ = 0;  // deals since the table started
  int cycleFirst_ = 0;  // the steered pattern that opened the current cycle
};

// The winner's position (0 to 3) in a full trick, by the rule: the highest spade once a
// spade is played to a trick led in another suit, else the highest card of the led suit.
// The names must be valid cards.
std::size_t TrickWinnerIndex(const std::array<std::string, 4>& cards);

// Round scores from the bids (0 is Nil) and tricks: two partnership scores (seats 0 and 2,
// then 1 and 3) or four solo scores.
std::vector<int> RoundScores(const std::array<int, 4>& bids, const std::array<int, 4>& tricks,
                             bool solo, int nilValue);

// The same under house rules: a Blind Nil (`blind`) counts twice the Nil value, a bid of
// 10 or more is worth a flat 200 with ten for two hundred, and with bags each side's
// overtricks join `bags` (the count before the round, left as the count after it), every
// 10 of them costing 100 in the round's score. The Nil value is the caller's.
std::vector<int> RoundScores(const std::array<int, 4>& bids, const std::array<int, 4>& tricks,
                             bool solo, int nilValue, const HouseRules& rules,
                             const std::array<bool, 4>& blind, std::vector<int>& bags);

// "win", "lose" or "" for the totals after a round.
std::string EndResult(const std::vector<int>& totals, bool solo, int target, int mercy);

}  // namespace history_check
