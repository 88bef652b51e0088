#include "match/hand_review.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>

#include "engine/bounded_lines.h"
#include "engine/json/json_value.h"
#include "engine/log.h"
#include "engine/utf8.h"

namespace {

constexpr int kSeats = 4;
constexpr int kHandSize = 13;
// What a history file may hold: the game rotates it at 8 MB, and an event line is a few
// hundred bytes. Anything beyond is not the game's, and reading it would only eat memory.
constexpr bounded_lines::Limits kReviewLimits{24ull * 1024 * 1024, 64 * 1024};
// The longest difficulty name the Hands list shows.
constexpr std::size_t kMaxDifficultyLength = 24;

std::optional<int> IntField(const JsonValue& event, std::string_view name) {
  const JsonValue* value = event.Find(name);
  return value ? value->AsInt() : std::nullopt;
}

// Four names as the replay shows them: valid UTF-8, one line, at most as long as the
// settings let a name be; anything else and the replay names the seats itself.
std::vector<std::string> SeatNamesOrEmpty(const JsonValue* names) {
  constexpr std::size_t kLongestName = 16;
  if (names == nullptr || !names->IsArray() ||
      names->items().size() != static_cast<std::size_t>(kSeats))
    return {};
  std::vector<std::string> out;
  for (const JsonValue& name : names->items()) {
    if (!name.IsString() || name.text().empty() || !utf8::IsValid(name.text()) ||
        utf8::CountCodePoints(name.text()) > kLongestName)
      return {};
    for (const char c : name.text()) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        return {};
    }
    out.push_back(name.text());
  }
  return out;
}

// An absent field and one that is not a string give the same empty result, so each caller chooses
// between a default and refusing the line.
std::optional<std::string> TextField(const JsonValue& event, std::string_view name) {
  const JsonValue* value = event.Find(name);
  if (!value || !value->IsString())
    return std::nullopt;
  return value->text();
}

// A list of whole numbers of one of the given lengths.
std::optional<std::vector<int>> IntList(const JsonValue& event, std::string_view name,
                                        std::size_t sizeA, std::size_t sizeB) {
  const JsonValue* value = event.Find(name);
  if (!value || !value->IsArray())
    return std::nullopt;
  if (value->items().size() != sizeA && value->items().size() != sizeB)
    return std::nullopt;
  std::vector<int> numbers;
  // One item that is not a whole number refuses the whole list, so a caller gets a complete list
  // or nothing.
  for (const JsonValue& item : value->items()) {
    const std::optional<int> number = item.AsInt();
    if (!number)
      return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// A card name as the table writes it: suit letter, then the rank "01" to "13". Anything
// else is refused, since the name becomes the picture's path.
bool IsCardName(const std::string& name) {
  // The length test comes first, because the tests after it read the characters 0 to 2.
  if (name.size() != 3 || std::string_view("CDHS").find(name[0]) == std::string_view::npos)
    return false;
  if (name[1] < '0' || name[1] > '1' || name[2] < '0' || name[2] > '9')
    return false;
  // "13" gives 1 * 10 + 3 = 13. Names with "00" or "14" to "19" pass the digit test above and are
  // refused by the range below.
  const int rank = (name[1] - '0') * 10 + (name[2] - '0');
  return rank >= 1 && rank <= 13;
}

std::optional<std::vector<std::string>> CardList(const JsonValue& list, std::size_t size) {
  if (!list.IsArray() || list.items().size() != size)
    return std::nullopt;
  std::vector<std::string> cards;
  for (const JsonValue& item : list.items()) {
    if (!item.IsString() || !IsCardName(item.text()))
      return std::nullopt;
    cards.push_back(item.text());
  }
  return cards;
}

// Seats index the four-entry arrays directly, so a seat from a line must pass this before it is
// used.
bool IsSeat(std::optional<int> seat) {
  return seat && *seat >= 0 && *seat < kSeats;
}

// Builds the matches line by line; each Apply says whether the line was usable.
class ReviewReader {
 public:
  // Takes up the run number of the last match already in the history, so a match can go on from
  // the rotated file into the current one.
  explicit ReviewReader(ReviewHistory& history) : history_(history) {
    if (!history_.matches.empty())
      run_ = history_.matches.back().run;
  }

  void Line(std::string_view line) {
    // A blank line is passed over and does not count as damaged.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos)
      return;
    std::string error;
    const std::optional<JsonValue> parsed = ParseJson(line, error);
    if (!parsed || !parsed->IsObject() || !Apply(*parsed))
      ++history_.damagedLines;
  }

 private:
  bool Apply(const JsonValue& event) {
    const std::optional<std::string> kind = TextField(event, "event");
    if (!kind)
      return false;
    if (*kind == "match")
      return ApplyMatch(event);
    if (*kind == "deal" || *kind == "bid" || *kind == "play" || *kind == "trick" ||
        *kind == "round")
      return ApplyRoundEvent(*kind, event);
    if (*kind == "config")
      return ApplyConfig(event);
    if (*kind == "abandon")
      return CurrentMatch(event) != nullptr;
    // A table scene started: nothing of a match to show.
    if (*kind == "table")
      return true;
    ++history_.unknownEvents;
    return true;
  }

  bool ApplyMatch(const JsonValue& event) {
    const std::optional<int> number = IntField(event, "match");
    if (!number)
      return false;
    // Numbers count from 1 in each run of the program: anything but the next one starts
    // a new run.
    if (history_.matches.empty() || *number != history_.matches.back().match + 1 ||
        history_.matches.back().run != run_)
      ++run_;
    ReviewMatch match;
    match.run = run_;
    match.match = *number;
    if (const JsonValue* t = event.Find("t"); t && t->IsNumber())
      match.startSeconds = t->number();
    match.mode = TextField(event, "mode").value_or("team");
    // Shown in the Hands list: a hand-edited text is cut to what a difficulty's name needs
    // before it reaches the renderer.
    match.diff = utf8::FirstCodePoints(TextField(event, "diff").value_or(""), kMaxDifficultyLength);
    match.played = PlayedOrEmpty(TextField(event, "played").value_or(""));
    match.names = SeatNamesOrEmpty(event.Find("names"));
    match.target = IntField(event, "target").value_or(0);
    match.nil = IntField(event, "nil").value_or(0);
    if (const JsonValue* rules = event.Find("rules"))
      match.rules = house_rules::ReadRules(*rules);
    history_.matches.push_back(std::move(match));
    return true;
  }

  // The match the event names, when it is the one being read.
  ReviewMatch* CurrentMatch(const JsonValue& event) {
    const std::optional<int> number = IntField(event, "match");
    // Only the last match can take events. A line that names an earlier one is refused, and so are
    // the lines of a match whose own opening line was damaged, unless the last match has the same
    // number.
    if (!number || history_.matches.empty() || history_.matches.back().run != run_ ||
        history_.matches.back().match != *number)
      return nullptr;
    return &history_.matches.back();
  }

  bool ApplyConfig(const JsonValue& event) {
    ReviewMatch* match = CurrentMatch(event);
    if (!match)
      return false;
    // Both fields are optional, so a line that carries only the mercy rule is accepted and changes
    // nothing here.
    if (const std::optional<int> target = IntField(event, "target"))
      match->target = *target;
    if (const std::optional<int> nil = IntField(event, "nil"))
      match->nil = *nil;
    return true;
  }

  bool ApplyRoundEvent(const std::string& kind, const JsonValue& event) {
    ReviewMatch* match = CurrentMatch(event);
    const std::optional<int> number = IntField(event, "round");
    if (!match || !number)
      return false;
    if (kind == "deal") {
      const JsonValue* hands = event.Find("hands");
      if (!hands || !hands->IsArray() || hands->items().size() != kSeats)
        return false;
      ReviewRound round;
      round.round = *number;
      for (int seat = 0; seat < kSeats; ++seat) {
        std::optional<std::vector<std::string>> cards = CardList(hands->items()[seat], kHandSize);
        if (!cards)
          return false;
        round.hands[seat] = std::move(*cards);
      }
      round.totalsBefore = match->FinalTotals();
      if (round.totalsBefore.empty())
        round.totalsBefore.assign(match->Team() ? 2 : 4, 0);
      match->rounds.push_back(std::move(round));
      return true;
    }
    if (match->rounds.empty() || match->rounds.back().round != *number)
      return false;
    ReviewRound& round = match->rounds.back();
    if (kind == "bid") {
      const std::optional<int> seat = IntField(event, "seat");
      const std::optional<int> bid = IntField(event, "bid");
      if (!IsSeat(seat) || !bid)
        return false;
      round.bids[*seat] = *bid;
      const JsonValue* blind = event.Find("blind");
      round.blind[*seat] = *bid == 0 && blind != nullptr &&
                           blind->kind() == JsonValue::Kind::kBool && blind->boolean();
      return true;
    }
    if (kind == "play")
      return IsSeat(IntField(event, "seat")) && TextField(event, "card").has_value();
    if (kind == "trick")
      return ApplyTrick(round, event);
    return ApplyResult(*match, round, event);
  }

  static bool ApplyTrick(ReviewRound& round, const JsonValue& event) {
    const std::optional<int> number = IntField(event, "trick");
    const std::optional<int> winner = IntField(event, "winner");
    const JsonValue* list = event.Find("cards");
    std::optional<std::vector<std::string>> cards = list ? CardList(*list, kSeats) : std::nullopt;
    if (!number || !IsSeat(winner) || !cards)
      return false;
    ReviewTrick trick;
    trick.number = *number;
    trick.winner = *winner;
    for (int i = 0; i < kSeats; ++i) {
      trick.cards[i] = (*cards)[i];
      // Who threw a card is whoever was dealt it.
      trick.seats[i] = -1;
      // Looks for the card in the four dealt hands. If seat 2 was dealt "H05", the trick's "H05"
      // gets seat 2. A card found in no hand keeps -1 and refuses the trick, because ViewAfter
      // uses this number as an index.
      for (int seat = 0; seat < kSeats; ++seat) {
        const std::vector<std::string>& hand = round.hands[seat];
        if (std::find(hand.begin(), hand.end(), trick.cards[i]) != hand.end())
          trick.seats[i] = seat;
      }
      if (trick.seats[i] < 0)
        return false;
    }
    round.tricks.push_back(std::move(trick));
    return true;
  }

  static bool ApplyResult(ReviewMatch& match, ReviewRound& round, const JsonValue& event) {
    // Scores and totals are kept per side, two for a team match and four for solo, while tricks
    // and bids are kept per seat in both.
    const std::size_t shape = match.Team() ? 2 : 4;
    const std::optional<std::vector<int>> tricks = IntList(event, "tricks", kSeats, kSeats);
    const std::optional<std::vector<int>> scores = IntList(event, "scores", shape, shape);
    const std::optional<std::vector<int>> totals = IntList(event, "totals", shape, shape);
    // Tested before the round is touched, so a refused result leaves it unfinished and FinalTotals
    // passes over it.
    if (!tricks || !scores || !totals)
      return false;
    // Bids are optional here. When the list is present and complete, it replaces what the bid
    // lines gave.
    if (const std::optional<std::vector<int>> bids = IntList(event, "bids", kSeats, kSeats))
      std::copy(bids->begin(), bids->end(), round.bids.begin());
    std::copy(tricks->begin(), tricks->end(), round.tricksWon.begin());
    round.scores = *scores;
    round.totals = *totals;
    round.end = TextField(event, "end").value_or("");
    round.finished = true;
    // Only "win" and "lose" settle the match; another text, or none, leaves the outcome as it was.
    if (round.end == "win")
      match.outcome = ReviewOutcome::kWon;
    else if (round.end == "lose")
      match.outcome = ReviewOutcome::kLost;
    return true;
  }

  ReviewHistory& history_;
  int run_ = 0;
};

std::string Join(const std::vector<int>& numbers) {
  std::string joined;
  for (int number : numbers) {
    // Not a dash: totals go below zero.
    if (!joined.empty())
      joined += " : ";
    joined += std::to_string(number);
  }
  return joined;
}

}  // namespace

std::vector<int> ReviewMatch::FinalTotals() const {
  // Searches from the newest round back: with rounds 1 and 2 finished and round 3 broken off, the
  // totals of round 2 are returned.
  for (auto it = rounds.rbegin(); it != rounds.rend(); ++it) {
    if (it->finished)
      return it->totals;
  }
  return {};
}

void ReadReviewText(std::string_view text, ReviewHistory& history) {
  ReviewReader reader(history);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    // A last line without its line end may be torn: it counts as damaged unless it
    // still reads as a whole object.
    if (end - start > kReviewLimits.maxLineBytes) {
      ++history.damagedLines;
    } else {
      reader.Line(text.substr(start, end - start));
    }
    start = end + 1;
  }
}

std::string RotatedHistoryPath(const std::string& path) {
  const std::filesystem::path p(path);
  std::filesystem::path rotated = p.parent_path() / p.stem();
  // `+=` appends to the file name itself, where `/` would begin a new path part.
  rotated += ".1";
  rotated += p.extension();
  return rotated.string();
}

ReviewHistory ReadReviewFiles(const std::string& path, bool* missing) {
  ReviewHistory history;
  int read = 0;
  for (const std::string& file : {RotatedHistoryPath(path), path}) {
    ReviewReader reader(history);
    const bounded_lines::Result result =
        bounded_lines::Read(file, kReviewLimits, [&](const bounded_lines::Line& line) {
          // A line longer than any event is not one; it is never parsed.
          if (line.overlong) {
            ++history.damagedLines;
          } else {
            reader.Line(line.text);
          }
        });
    if (result.status == bounded_lines::Result::Status::kRefused) {
      Log::Write("hand review: \"" + file + "\" is not a regular file; not read");
      history.refused = true;
      continue;
    }
    if (!result.read())
      continue;
    ++read;
    if (result.cutShort) {
      Log::Write("hand review: read only the first " +
                 std::to_string(kReviewLimits.maxBytes / (1024 * 1024)) + " MB of \"" + file +
                 "\"; the rest is left out");
      history.cutShort = true;
    }
  }
  if (missing)
    *missing = read == 0;
  if (history.damagedLines > 0)
    Log::Write("hand review: skipped " + std::to_string(history.damagedLines) +
               " damaged line(s) of \"" + path + "\"");
  return history;
}

std::string OutcomeLabel(ReviewOutcome outcome) {
  switch (outcome) {
    case ReviewOutcome::kWon:
      return "Won";
    case ReviewOutcome::kLost:
      return "Lost";
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case ReviewOutcome::kLeft:
      break;
  }
  return "Left";
}

std::string DifficultyName(std::string_view diff) {
  if (diff == "relax")
    return "Relaxed";
  if (diff == "competative")
    return "Competitive";
  if (diff == "expert")
    return "Expert";
  return {};
}

std::string PlayedOrEmpty(std::string_view played) {
  // "YYYY-MM-DD HH:MM": digits everywhere but the four separators.
  constexpr std::string_view kShape = "0000-00-00 00:00";
  if (played.size() != kShape.size())
    return {};
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = played[i] >= '0' && played[i] <= '9';
    if (kShape[i] == '0' ? !digit : played[i] != kShape[i])
      return {};
  }
  return std::string(played);
}

std::string ReviewListLine(const ReviewMatch& match) {
  // Older histories carry no date: which match of which run it was.
  std::string line = !match.played.empty() ? match.played
                                           : "Run " + std::to_string(match.run) + ", match " +
                                                 std::to_string(match.match);
  line += std::string("  ") + (match.Team() ? "Team" : "Solo");
  if (const std::string diff = DifficultyName(match.diff); !diff.empty())
    line += " " + diff;
  line += "  " + OutcomeLabel(match.outcome);
  const std::vector<int> totals = match.FinalTotals();
  line += "\n" + (totals.empty() ? std::string("No round finished") : "Final " + Join(totals));
  return line;
}

ReplayView ViewAfter(const ReviewRound& round, int shown) {
  ReplayView view;
  // With 13 recorded tricks, a `shown` of 20 becomes 13 and -1 becomes 0, so the indexing below
  // stays inside the list.
  view.shown = std::clamp(shown, 0, static_cast<int>(round.tricks.size()));
  view.hands = round.hands;
  // Replayed from the full deal at each call, so stepping back needs no undo. A seat dealt 13
  // cards holds 10 after three tricks.
  for (int i = 0; i < view.shown; ++i) {
    const ReviewTrick& trick = round.tricks[i];
    for (int k = 0; k < kSeats; ++k) {
      std::vector<std::string>& hand = view.hands[trick.seats[k]];
      // Removing by name keeps the remaining cards in the order dealt.
      hand.erase(std::remove(hand.begin(), hand.end(), trick.cards[k]), hand.end());
    }
    ++view.tricksSoFar[trick.winner];
  }
  if (view.shown > 0) {
    const ReviewTrick& last = round.tricks[view.shown - 1];
    for (int k = 0; k < kSeats; ++k)
      view.trickAtSeat[last.seats[k]] = last.cards[k];
    view.winner = last.winner;
  }
  // A round without a result line does not reach the end state, even with all its recorded tricks
  // shown.
  view.atEnd = round.finished && view.shown == static_cast<int>(round.tricks.size());
  return view;
}
