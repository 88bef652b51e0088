#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "match/house_rules.h"

// The recorded matches as the Hands screen and the replay show them, read back from the
// hand history (one JSON object a line). Reading never fails: a line that is not a whole
// JSON object, or an event whose fields are missing or of the wrong kind, is skipped and
// counted; events this version does not know are counted apart and otherwise ignored, as
// are fields it does not know. Pure values, built without a scene, so the list, the
// replay and the benchmark all read the same way.

// One trick as it was played: the cards in the order thrown, who threw each, who won.
struct ReviewTrick {
  int number = 0;
  std::array<std::string, 4> cards;
  std::array<int, 4> seats{};
  int winner = 0;
};

struct ReviewRound {
  int round = 0;
  // Each seat's thirteen cards in the order dealt.
  std::array<std::vector<std::string>, 4> hands;
  // -1 where a seat's bid is not recorded; 0 is Nil.
  std::array<int, 4> bids{-1, -1, -1, -1};
  // The Nils bid blind (the bid line's `blind`).
  std::array<bool, 4> blind{};
  std::vector<ReviewTrick> tricks;
  // From the round's own result line; `finished` is false when the history stops before it.
  bool finished = false;
  std::array<int, 4> tricksWon{};
  std::vector<int> scores;
  std::vector<int> totals;
  std::string end;
  // The match totals before this round (zeros for the first).
  std::vector<int> totalsBefore;
};

enum class ReviewOutcome { kWon, kLost, kLeft };

struct ReviewMatch {
  // The program run the match was played in, counted through the files from 1, and the
  // match's number within that run (the history counts matches per run).
  int run = 0;
  int match = 0;
  double startSeconds = 0;
  // The local date and time it was dealt ("2027-01-03 14:05"); empty in older histories
  // and in one whose text is not a date and time.
  std::string played;
  // The names the table showed at the seats, seat order; empty in older histories.
  std::vector<std::string> names;
  std::string mode;
  std::string diff;
  int target = 0;
  int nil = 0;
  // The match line's `rules`; none in older histories.
  house_rules::HouseRules rules;
  std::vector<ReviewRound> rounds;
  ReviewOutcome outcome = ReviewOutcome::kLeft;

  bool Team() const { return mode != "solo"; }
  // The totals of the last round that has a result; empty when none has.
  std::vector<int> FinalTotals() const;
};

struct ReviewHistory {
  // Oldest first, in the order the files hold them.
  std::vector<ReviewMatch> matches;
  // Lines that are not a whole JSON object, events with missing or wrong fields, and
  // events of a match or round the history never opened.
  int damagedLines = 0;
  int unknownEvents = 0;
  // A file was cut short at the reader's limit, or refused as no regular file (a FIFO, a
  // device); both are logged.
  bool cutShort = false;
  bool refused = false;
};

// Reads history text (any number of lines). Adds to `history`, so a rotated file and the
// current one read as one history; a run is taken to start where a match number does not
// follow the previous match's.
void ReadReviewText(std::string_view text, ReviewHistory& history);

// Reads the rotated file (older) and then the file itself; a file that is missing is
// simply none. `missing` (when given) is set when neither file could be read. Only regular
// files are read, without waiting on them, each up to 24 MB; a line over 64 kB is damage.
ReviewHistory ReadReviewFiles(const std::string& path, bool* missing = nullptr);

// The rotated file beside a history path: "hand-history.jsonl" -> "hand-history.1.jsonl".
std::string RotatedHistoryPath(const std::string& path);

// The Hands screen's two lines for a match: when it was played (else which match of which
// run), mode, difficulty and result; then the final totals, e.g.
// "2027-01-03 14:05  Team Competitive  Won\nFinal 262 : 180".
std::string ReviewListLine(const ReviewMatch& match);
std::string OutcomeLabel(ReviewOutcome outcome);
// The name a player reads for a stored difficulty: "relax" "Relaxed", "competative"
// "Competitive", "expert" "Expert"; empty for any other text.
std::string DifficultyName(std::string_view diff);
// A history's "played" text when it is a date and time as the game writes them
// ("2027-01-03 14:05"); empty otherwise, so no outside text reaches the screen.
std::string PlayedOrEmpty(std::string_view played);

// What the replay of a round shows after `shown` tricks (0: the deal and the bids).
struct ReplayView {
  int shown = 0;
  // The cards each seat still holds, in the order dealt.
  std::array<std::vector<std::string>, 4> hands;
  // The last shown trick's card at each seat ("" where none), and its winner (-1: none).
  std::array<std::string, 4> trickAtSeat;
  int winner = -1;
  std::array<int, 4> tricksSoFar{};
  // The round's result is shown once every recorded trick is.
  bool atEnd = false;
};
ReplayView ViewAfter(const ReviewRound& round, int shown);
