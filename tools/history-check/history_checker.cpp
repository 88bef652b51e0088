#include "history_checker.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>

#include "engine/json/json_quote.h"

namespace history_check {

namespace {

constexpr int kSeats = 4;
constexpr int kHandSize = 13;
constexpr int kTricksPerRound = 13;
constexpr int kMaxBid = 13;
constexpr int kFirstPattern = 1;
constexpr int kLastPattern = 5;
// The match lengths 0 and 1 and what they set.
constexpr int kTeamTargets[2] = {250, 500};
constexpr int kSoloTargets[2] = {120, 240};
constexpr int kNilValues[2] = {50, 100};
// A partnership at this total or below loses by the mercy rule, when it is on.
constexpr int kMercyTotal = -200;
// The house rules' numbers: ten bags cost a hundred; Blind Nil pays double and needs the
// side a hundred behind; a bid of ten or more is worth two hundred with that rule.
constexpr int kBagsPerPenalty = 10;
constexpr int kBagPenalty = 100;
constexpr int kBlindNilFactor = 2;
constexpr int kBlindNilBehind = 100;
constexpr int kHighBid = 10;
constexpr int kHighBidPoints = 200;

// A card is a suit letter and a two-digit rank from 01 to 13. The digits are tested before the
// arithmetic, and the last test removes what two valid digits still let through: "C07" passes,
// while "C00" and "C14" fail.
bool IsCard(std::string_view name) {
  if (name.size() != 3)
    return false;
  if (name[0] != 'C' && name[0] != 'D' && name[0] != 'H' && name[0] != 'S')
    return false;
  if (name[1] < '0' || name[1] > '1' || name[2] < '0' || name[2] > '9')
    return false;
  const int rank = (name[1] - '0') * 10 + (name[2] - '0');
  return rank >= 1 && rank <= 13;
}

// SuitOf and RankOf index without any check, so they need a name that IsCard has accepted. "D12"
// gives 'D' and 12.
char SuitOf(std::string_view card) {
  return card[0];
}
int RankOf(std::string_view card) {
  return (card[1] - '0') * 10 + (card[2] - '0');
}

bool HoldsSuit(const std::set<std::string>& hand, char suit) {
  return std::any_of(hand.begin(), hand.end(),
                     [suit](const std::string& card) { return SuitOf(card) == suit; });
}

std::string Join(const std::vector<int>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i)
    out += (i ? "," : "") + std::to_string(values[i]);
  return out + "]";
}

std::vector<int> ToVector(const std::array<int, 4>& values) {
  return std::vector<int>(values.begin(), values.end());
}

// A Nil is a bid of 0. It earns nilValue with no tricks and loses it with one or more; any other
// bid gives 0 here.
int NilPart(int bid, int tricks, int nilValue) {
  if (bid != 0)
    return 0;
  return tricks > 0 ? -nilValue : nilValue;
}

int ContractScore(int bid, int tricks, int nil, bool tenFor200 = false) {
  const int contract = tenFor200 && bid >= kHighBid ? kHighBidPoints : 10 * bid;
  if (tricks < bid)
    return nil - contract;
  return contract + (tricks - bid) + nil;
}

}  // namespace

// Returns a position in play order, not a seat; cards[0] must be the lead. With C05, C12, S02, D13
// the spade trumps and the result is 2; with D13 and S02 replaced by hearts, C12 would win at 1.
std::size_t TrickWinnerIndex(const std::array<std::string, 4>& cards) {
  const char led = SuitOf(cards[0]);
  const bool trumped =
      led != 'S' && std::any_of(cards.begin(), cards.end(),
                                [](const std::string& card) { return SuitOf(card) == 'S'; });
  // When spades are led, led is already 'S', so both branches then pick spades.
  const char winning = trumped ? 'S' : led;
  std::size_t best = 0;
  int bestRank = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Ranks start at 1, so the first card of the winning suit beats the initial 0. That suit is
    // present in each trick: it is either the led suit or a spade that was found.
    if (SuitOf(cards[i]) == winning && RankOf(cards[i]) > bestRank) {
      best = i;
      bestRank = RankOf(cards[i]);
    }
  }
  return best;
}

// Gives four scores by seat in solo, or two by partnership otherwise, the same shape as the match
// totals they are added to.
std::vector<int> RoundScores(const std::array<int, 4>& bids, const std::array<int, 4>& tricks,
                             bool solo, int nilValue) {
  std::vector<int> scores;
  if (solo) {
    for (int seat = 0; seat < kSeats; ++seat)
      scores.push_back(
          ContractScore(bids[seat], tricks[seat], NilPart(bids[seat], tricks[seat], nilValue)));
    return scores;
  }
  // Partners sit opposite: team A is seats 0 and 2, team B seats 1 and 3. A Nil adds
  // nothing to the partnership bid, but its tricks count for the partnership.
  for (int first = 0; first < 2; ++first) {
    const int second = first + 2;
    const int bid = bids[first] + bids[second];
    const int taken = tricks[first] + tricks[second];
    // Each partner's Nil is judged on that partner's own tricks, then added to the joint contract.
    // Bids 0 and 5 with tricks 1 and 5 at a Nil of 50 make 50 + 1 - 50 = 1.
    const int nil = NilPart(bids[first], tricks[first], nilValue) +
                    NilPart(bids[second], tricks[second], nilValue);
    scores.push_back(ContractScore(bid, taken, nil));
  }
  return scores;
}

std::vector<int> RoundScores(const std::array<int, 4>& bids, const std::array<int, 4>& tricks,
                             bool solo, int nilValue, const HouseRules& rules,
                             const std::array<bool, 4>& blind, std::vector<int>& bags) {
  const auto nil = [&](int seat) {
    const int value = rules.blindNil && blind[seat] ? kBlindNilFactor * nilValue : nilValue;
    return NilPart(bids[seat], tricks[seat], value);
  };
  // Each side: its seats, the bid they made together and the tricks they took.
  std::vector<std::vector<int>> sides;
  if (solo)
    sides = {{0}, {1}, {2}, {3}};
  else
    sides = {{0, 2}, {1, 3}};
  bags.resize(sides.size(), 0);
  std::vector<int> scores;
  for (std::size_t side = 0; side < sides.size(); ++side) {
    int bid = 0;
    int taken = 0;
    int nils = 0;
    for (const int seat : sides[side]) {
      bid += bids[seat];
      taken += tricks[seat];
      nils += nil(seat);
    }
    int score = ContractScore(bid, taken, nils, rules.tenFor200);
    if (rules.bags && taken >= bid) {
      bags[side] += taken - bid;
      while (bags[side] >= kBagsPerPenalty) {
        bags[side] -= kBagsPerPenalty;
        score -= kBagPenalty;
      }
    }
    scores.push_back(score);
  }
  return scores;
}

// The verdict is from the side of seat 0, or of its partnership at totals[0]; an empty text means
// the match goes on.
std::string EndResult(const std::vector<int>& totals, bool solo, int target, int mercy) {
  if (!solo) {
    const int a = totals[0];
    const int b = totals[1];
    const bool mercyApplies = mercy == 1 && (a <= kMercyTotal || b <= kMercyTotal);
    const bool decided = a >= target || b >= target || mercyApplies;
    // A tie never decides a team match, even past the target or under the mercy rule: 510 to 510
    // at a target of 500 plays on, while 510 to 520 is "lose".
    if (!decided || a == b)
      return "";
    return a > b ? "win" : "lose";
  }
  // Solo: only a total strictly above the target ends the match, and only a single seat
  // on top wins it.
  const int highest = *std::max_element(totals.begin(), totals.end());
  // At a target of 240 a highest total of 240 plays on. 250 for one seat ends the match, and 250
  // shared by two seats does not.
  if (highest <= target)
    return "";
  if (std::count(totals.begin(), totals.end(), highest) > 1)
    return "";
  return totals[0] == highest ? "win" : "lose";
}

// Each finding is counted in full, but its text is kept just for the first keep_ of them, so a
// badly broken log cannot grow the list without limit. The tally needs kind before it is moved
// away.
void HistoryChecker::Report(std::string kind, std::string detail) {
  ++violationCount_;
  ++byKind_[kind];
  if (first_.size() < keep_)
    first_.push_back(Violation{line_, std::move(kind), std::move(detail)});
}

// A missing field, one that is no whole number and one out of range all give the same report and
// an empty result, so callers can simply stop without reporting again. Both bounds are allowed
// values.
std::optional<int> HistoryChecker::IntField(const JsonValue& event, std::string_view name, int min,
                                            int max) {
  const JsonValue* value = event.Find(name);
  std::optional<int> number = value ? value->AsInt() : std::nullopt;
  if (!number || *number < min || *number > max) {
    Report("bad-field", "\"" + std::string(name) + "\" must be a whole number from " +
                            std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  return number;
}

// The returned pointer refers to text inside the event, so it must not be kept after the event is
// gone. Null means the problem has already been reported.
const std::string* HistoryChecker::TextField(const JsonValue& event, std::string_view name) {
  const JsonValue* value = event.Find(name);
  if (!value || !value->IsString()) {
    Report("bad-field", "\"" + std::string(name) + "\" must be a text");
    return nullptr;
  }
  return &value->text();
}

std::optional<std::vector<int>> HistoryChecker::IntArrayField(const JsonValue& event,
                                                              std::string_view name,
                                                              std::size_t size) {
  const JsonValue* value = event.Find(name);
  std::vector<int> out;
  if (value && value->IsArray() && value->items().size() == size) {
    for (const JsonValue& item : value->items()) {
      const std::optional<int> number = item.AsInt();
      if (!number)
        break;
      out.push_back(*number);
    }
  }
  // A missing field, a non-array, a wrong length and an item that is no whole number all leave out
  // shorter than size, so this one test catches each of them.
  if (out.size() != size) {
    Report("bad-field",
           "\"" + std::string(name) + "\" must be " + std::to_string(size) + " whole numbers");
    return std::nullopt;
  }
  return out;
}

int HistoryChecker::NextSeat(int seat) const {
  // "clock" runs 0, 3, 2, 1; any other direction 0, 1, 2, 3.
  if (match_ && match_->clockwise)
    return (seat + kSeats - 1) % kSeats;
  return (seat + 1) % kSeats;
}

// For a last line without its line break. A blank or complete JSON line is checked like any other;
// one that does not parse becomes a warning instead of a violation, since a writer stopped midway
// leaves just that.
void HistoryChecker::CheckUnterminatedLastLine(std::string_view line, long lineNumber) {
  std::string error;
  if (line.find_first_not_of(" \t\r") == std::string_view::npos ||
      ParseJson(line, error).has_value()) {
    CheckLine(line, lineNumber);
    return;
  }
  line_ = lineNumber;
  // CheckLine counts its own lines, so the count is raised here only on the path that does not
  // call it.
  ++counts_.lines;
  warnings_.push_back({lineNumber, "torn-last-line",
                       "the file ends in " + std::to_string(line.size()) +
                           " bytes of an unfinished line (" + error + ")"});
}

void HistoryChecker::CheckLine(std::string_view line, long lineNumber) {
  line_ = lineNumber;
  ++counts_.lines;
  if (line.find_first_not_of(" \t\r") == std::string_view::npos)
    return;
  std::string error;
  const std::optional<JsonValue> event = ParseJson(line, error);
  if (!event) {
    Report("bad-line", "not JSON: " + error);
    return;
  }
  if (!event->IsObject()) {
    Report("bad-line", "not a JSON object");
    return;
  }
  const JsonValue* name = event->Find("event");
  if (!name || !name->IsString()) {
    Report("bad-line", "no \"event\" text");
    return;
  }
  ++counts_.events;
  const std::string& kind = name->text();
  static const std::set<std::string, std::less<>> kKnown = {"match", "deal",  "bid",     "play",
                                                            "trick", "round", "abandon", "config",
                                                            "table", "undo",  "claim",   "resume"};
  if (!kKnown.count(kind)) {
    ++counts_.unknownEvents;
    return;
  }
  const JsonValue* t = event->Find("t");
  if (!t || !t->IsNumber() || t->number() < 0) {
    Report("bad-field", "\"t\" must be a number of seconds, 0 or more");
    return;
  }

  if (kind == "table") {
    OnTable(t->number());
    return;
  }
  if (kind == "deal")
    CheckDealCycle(*event);
  if (kind == "match") {
    OnMatch(*event);
    if (match_)
      match_->lastT = t->number();
    return;
  }
  if (kind == "resume") {
    OnResume(*event, t->number());
    return;
  }
  if (!match_) {
    ++counts_.skippedLines;
    return;
  }
  if (!match_->checkable)
    return;
  const std::optional<int> number = IntField(*event, "match", 1, 1 << 30);
  if (!number)
    return;
  if (*number != match_->number) {
    Report("wrong-match", kind + " of match " + std::to_string(*number) + " while match " +
                              std::to_string(match_->number) + " is in play");
    return;
  }
  if (t->number() < match_->lastT) {
    std::ostringstream detail;
    detail << kind << " at t=" << t->number() << " after t=" << match_->lastT;
    Report("time-backwards", detail.str());
  }
  match_->lastT = std::max(match_->lastT, t->number());

  if (kind == "abandon") {
    OnAbandon(*event);
    return;
  }
  if (match_->decided || match_->abandoned) {
    Report("after-end", kind + " after match " + std::to_string(match_->number) + " was " +
                            (match_->abandoned ? "abandoned" : "decided"));
    return;
  }
  if (kind == "config")
    OnConfig(*event);
  else if (kind == "deal")
    OnDeal(*event);
  else if (kind == "bid")
    OnBid(*event);
  else if (kind == "play")
    OnPlay(*event);
  else if (kind == "trick")
    OnTrick(*event);
  else if (kind == "round")
    OnRound(*event);
  else if (kind == "undo")
    OnUndo(*event);
  else if (kind == "claim")
    OnClaim(*event);
}

void HistoryChecker::KeepStoppedMatch() {
  if (match_ && match_->checkable && !match_->decided && !match_->abandoned &&
      !match_->id.empty()) {
    Match& kept = stopped_[match_->id] = *match_;
    kept.cycleKnown = cycleKnown_;
    kept.cycleDeals = cycleDeals_;
    kept.cycleFirst = cycleFirst_;
  }
}

void HistoryChecker::OnResume(const JsonValue& event, double t) {
  const std::optional<int> number = IntField(event, "match", 1, 1 << 30);
  const std::string* id = TextField(event, "id");
  if (!number || !id)
    return;
  ++counts_.resumes;
  if (match_ && *number != 1 && *number != match_->number + 1) {
    Report("match-number", "match " + std::to_string(*number) + " (resumed) follows match " +
                               std::to_string(match_->number));
  } else if (match_ && *number != 1 && match_->checkable && !match_->decided &&
             !match_->abandoned && match_->id != *id) {
    Report("abandon-missing", "match " + std::to_string(match_->number) +
                                  " was undecided when match " + *id + " resumed");
  }
  // The run that resumes it has left the match it last played (if undecided) stopped.
  if (*number == 1 && !stoppedKept_)
    KeepStoppedMatch();
  stoppedKept_ = false;
  const auto stopped = stopped_.find(*id);
  if (stopped == stopped_.end()) {
    // Its earlier events are not in this file (a rotated history, or it was decided).
    if (ids_.count(*id) != 0)
      Report("resume-ended", "match " + *id + " resumed, but it was decided or abandoned");
    Match unknown;
    unknown.number = *number;
    unknown.id = *id;
    unknown.checkable = false;
    match_ = std::move(unknown);
    return;
  }
  Match resumed = std::move(stopped->second);
  stopped_.erase(stopped);
  resumed.number = *number;
  // A new run's clock starts again.
  resumed.lastT = t;
  cycleKnown_ = resumed.cycleKnown;
  cycleDeals_ = resumed.cycleDeals;
  cycleFirst_ = resumed.cycleFirst;
  match_ = std::move(resumed);
}

// The user's last card taken back: the round goes back to just before that play; the
// plays and the trick written after it are taken back with it.
void HistoryChecker::OnUndo(const JsonValue& event) {
  Round* round = RoundFor(event, "undo");
  if (!round)
    return;
  const std::optional<int> trick = IntField(event, "trick", 1, kTricksPerRound);
  const std::optional<int> seat = IntField(event, "seat", 0, kSeats - 1);
  const std::string* card = TextField(event, "card");
  if (!trick || !seat || !card)
    return;
  ++counts_.undos;
  std::vector<UndoPoint>& points = match_->undoPoints;
  auto last = points.rbegin();
  while (last != points.rend() && last->seat != *seat)
    ++last;
  if (last == points.rend() || last->card != *card) {
    Report("undo-unknown", "seat " + std::to_string(*seat) + " takes back " + *card +
                               ", which is not its last card of the round");
    return;
  }
  if (last->before.trick != *trick)
    Report("trick-number", "an undo of trick " + std::to_string(*trick) + " for a card of trick " +
                               std::to_string(last->before.trick));
  *round = last->before;
  points.erase(std::prev(last.base()), points.end());
}

void HistoryChecker::OnClaim(const JsonValue& event) {
  Round* round = RoundFor(event, "claim");
  if (!round)
    return;
  const std::optional<int> seat = IntField(event, "seat", 0, kSeats - 1);
  const std::optional<int> tricks = IntField(event, "tricks", 0, kTricksPerRound);
  if (!seat || !tricks)
    return;
  ++counts_.claims;
  if (round->bidsMade < kSeats || round->claimant >= 0) {
    Report("event-order",
           round->claimant >= 0 ? "a second claim in the round" : "a claim before all four bids");
    return;
  }
  if (*tricks != kTricksPerRound - round->tricksDone)
    Report("claim-tricks", "a claim of " + std::to_string(*tricks) + " tricks with " +
                               std::to_string(kTricksPerRound - round->tricksDone) + " left");
  round->claimant = *seat;
  // A claim ends what an undo could take back.
  match_->undoPoints.clear();
}

void HistoryChecker::OnMatch(const JsonValue& event) {
  const std::optional<int> number = IntField(event, "match", 1, 1 << 30);
  if (!number) {
    // Without its number nothing of this match can be placed; skip it whole.
    match_ = Match{};
    match_->checkable = false;
    return;
  }
  if (match_ && *number != 1) {
    if (*number != match_->number + 1) {
      Report("match-number", "match " + std::to_string(*number) + " follows match " +
                                 std::to_string(match_->number));
    } else if (match_->checkable && !match_->decided && !match_->abandoned) {
      Report("abandon-missing", "match " + std::to_string(match_->number) +
                                    " was undecided when match " + std::to_string(*number) +
                                    " began, but no abandon was written");
    }
  }
  // Match 1 begins a new run of the program: whatever came before simply stopped, and may
  // resume later.
  if (*number == 1 && !stoppedKept_)
    KeepStoppedMatch();
  stoppedKept_ = false;
  Match next;
  next.number = *number;
  ++counts_.matches;
  if (const JsonValue* id = event.Find("id"); id != nullptr) {
    if (!id->IsString() || id->text().empty()) {
      Report("bad-field", "\"id\" must be a text");
    } else {
      if (!ids_.insert(id->text()).second)
        Report("match-id", "two matches are named " + id->text());
      next.id = id->text();
    }
  }

  const std::string* mode = TextField(event, "mode");
  const std::string* diff = TextField(event, "diff");
  const std::string* flow = TextField(event, "flow");
  const std::optional<int> length = IntField(event, "length", 0, 1);
  const std::optional<int> target = IntField(event, "target", -100000, 100000);
  const std::optional<int> nil = IntField(event, "nil", -100000, 100000);
  const std::optional<int> mercy = IntField(event, "mercy", -100000, 100000);
  const std::optional<int> start = IntField(event, "start", 0, kSeats - 1);
  if (mode && *mode != "team" && *mode != "solo") {
    Report("bad-field", "\"mode\" is \"" + *mode + "\", not \"team\" or \"solo\"");
    mode = nullptr;
  }
  if (diff && *diff != "relax" && *diff != "competative" && *diff != "expert")
    Report("bad-field",
           "\"diff\" is \"" + *diff + "\", not \"relax\", \"competative\" or \"expert\"");
  if (!mode || !flow || !length || !target || !nil || !mercy || !start) {
    next.checkable = false;
    match_ = std::move(next);
    return;
  }
  next.solo = *mode == "solo";
  next.target = *target;
  next.nil = *nil;
  next.clockwise = *flow == "clock";
  next.mercy = *mercy;
  next.start = *start;
  next.nextFirstBidder = *start;
  next.totals.assign(next.solo ? kSeats : 2, 0);
  next.bags.assign(next.totals.size(), 0);
  if (const JsonValue* rules = event.Find("rules"))
    next.rules = ReadRules(*rules);
  const int wantTarget = next.solo ? kSoloTargets[*length] : kTeamTargets[*length];
  // A fixed Nil value is the match's whatever its length.
  const int wantNil = next.rules.nil != 0 ? next.rules.nil : kNilValues[*length];
  if (next.target != wantTarget || next.nil != wantNil) {
    Report("match-config", "a " + *mode + " match of length " + std::to_string(*length) +
                               " plays to " + std::to_string(wantTarget) + " with Nil worth " +
                               std::to_string(wantNil) + ", not " + std::to_string(next.target) +
                               " and " + std::to_string(next.nil));
  }
  match_ = std::move(next);
}

// A setting the scoring reads changed during the match: from here on the end test and the
// Nil value use what it says.
HouseRules HistoryChecker::ReadRules(const JsonValue& rules) {
  HouseRules read;
  if (!rules.IsObject()) {
    Report("bad-field", "\"rules\" must be an object");
    return read;
  }
  const auto flag = [&](std::string_view name, bool& rule) {
    const JsonValue* value = rules.Find(name);
    if (value == nullptr)
      return;
    if (value->kind() == JsonValue::Kind::kBool)
      rule = value->boolean();
    else
      Report("bad-field", "rule \"" + std::string(name) + "\" must be true or false");
  };
  const auto choice = [&](std::string_view name, std::initializer_list<int> allowed, int& rule) {
    const JsonValue* value = rules.Find(name);
    if (value == nullptr)
      return;
    const std::optional<int> number = value->AsInt();
    if (number && std::find(allowed.begin(), allowed.end(), *number) != allowed.end()) {
      rule = *number;
      return;
    }
    std::string names;
    for (const int option : allowed)
      names += (names.empty() ? "" : " or ") + std::to_string(option);
    Report("bad-field", "rule \"" + std::string(name) + "\" must be " + names);
  };
  // Members this checker does not know are a later version's rules: ignored.
  flag("bags", read.bags);
  flag("blindNil", read.blindNil);
  choice("nil", {50, 100}, read.nil);
  flag("spadesAnyTime", read.spadesAnyTime);
  choice("minBid", {4}, read.minBid);
  flag("tenFor200", read.tenFor200);
  return read;
}

void HistoryChecker::OnConfig(const JsonValue& event) {
  Match& match = *match_;
  if (event.Find("length") != nullptr) {
    const std::optional<int> length = IntField(event, "length", 0, 1);
    const std::optional<int> target = IntField(event, "target", -100000, 100000);
    const std::optional<int> nil = IntField(event, "nil", -100000, 100000);
    if (!length || !target || !nil) {
      Report("bad-field", "a length change needs \"length\", \"target\" and \"nil\"");
    } else {
      const int wantTarget = match.solo ? kSoloTargets[*length] : kTeamTargets[*length];
      const int wantNil = match.rules.nil != 0 ? match.rules.nil : kNilValues[*length];
      if (*target != wantTarget || *nil != wantNil) {
        Report("match-config", "length " + std::to_string(*length) + " plays to " +
                                   std::to_string(wantTarget) + " with Nil worth " +
                                   std::to_string(wantNil) + ", not " + std::to_string(*target) +
                                   " and " + std::to_string(*nil));
      }
      match.target = *target;
      match.nil = *nil;
    }
  }
  if (event.Find("mercy") != nullptr) {
    if (const std::optional<int> mercy = IntField(event, "mercy", -100000, 100000))
      match.mercy = *mercy;
  }
}

void HistoryChecker::OnAbandon(const JsonValue&) {
  if (match_->abandoned) {
    Report("after-end", "match " + std::to_string(match_->number) + " abandoned twice");
    return;
  }
  if (match_->decided) {
    Report("abandon-decided", "match " + std::to_string(match_->number) + " was already decided");
    return;
  }
  match_->abandoned = true;
  ++counts_.abandoned;
}

void HistoryChecker::OnTable(double t) {
  ++counts_.tables;
  // A new run's first table: the match the last run left undecided stopped here, with the
  // cycle of steered deals where it stood (a resumed match goes on with it).
  if (t == 0 && match_) {
    KeepStoppedMatch();
    stoppedKept_ = true;
  }
  cycleKnown_ = true;
  cycleDeals_ = 0;
  // The clock runs on across scene loads; only a program's first table is at 0, where a
  // file that several runs appended to starts again.
  if (!match_ || t == 0)
    return;
  if (t < match_->lastT) {
    std::ostringstream detail;
    detail << "table at t=" << t << " after t=" << match_->lastT;
    Report("time-backwards", detail.str());
  }
  match_->lastT = std::max(match_->lastT, t);
}

void HistoryChecker::CheckDealCycle(const JsonValue& event) {
  if (!cycleKnown_)
    return;
  const JsonValue* field = event.Find("pattern");
  if (!field || !field->IsNumber())
    return;  // the deal's own check names it
  const auto pattern = static_cast<int>(field->number());
  const int place = cycleDeals_ % 3;
  ++cycleDeals_;
  const bool steered = pattern >= kFirstPattern && pattern < kLastPattern;
  std::string expected;
  if (place == 0 && !steered)
    expected = "a steered pattern (1 to 4)";
  else if (place == 1 && (!steered || pattern == cycleFirst_))
    expected = "a steered pattern other than " + std::to_string(cycleFirst_);
  else if (place == 2 && pattern != kLastPattern)
    expected = "the plain deal (5)";
  if (place == 0)
    cycleFirst_ = pattern;
  if (!expected.empty()) {
    Report("deal-cycle", "deal " + std::to_string(cycleDeals_) + " of the table has pattern " +
                             std::to_string(pattern) + ", not " + expected);
  }
}

void HistoryChecker::OnDeal(const JsonValue& event) {
  Match& match = *match_;
  const std::optional<int> number = IntField(event, "round", 1, 1 << 30);
  if (!number)
    return;
  IntField(event, "pattern", kFirstPattern, kLastPattern);
  if (match.round && match.round->checkable && !match.round->scored) {
    Report("round-missing", "round " + std::to_string(*number) + " dealt before round " +
                                std::to_string(match.round->number) + " was scored (" +
                                std::to_string(match.round->tricksDone) + " tricks played)");
  }
  if (*number != match.roundsDealt + 1) {
    Report("round-number", "round " + std::to_string(*number) + " dealt after round " +
                               std::to_string(match.roundsDealt));
  }
  match.roundsDealt = *number;
  ++counts_.deals;

  Round round;
  round.number = *number;
  round.firstBidder = *number == 1 ? match.start : match.nextFirstBidder;
  round.nextBidder = round.firstBidder;
  const JsonValue* hands = event.Find("hands");
  std::string problem;
  if (!hands || !hands->IsArray() || hands->items().size() != kSeats) {
    problem = "\"hands\" must hold four hands";
  } else {
    for (int seat = 0; seat < kSeats && problem.empty(); ++seat) {
      const JsonValue& hand = hands->items()[seat];
      if (!hand.IsArray() || hand.items().size() != kHandSize) {
        problem = "seat " + std::to_string(seat) + " was not dealt thirteen cards";
        break;
      }
      for (const JsonValue& card : hand.items()) {
        if (!card.IsString() || !IsCard(card.text())) {
          problem = "seat " + std::to_string(seat) + " holds something that is not a card";
          break;
        }
        if (!round.dealtTo.emplace(card.text(), seat).second) {
          problem = card.text() + " dealt twice";
          break;
        }
        round.hand[seat].insert(card.text());
      }
    }
  }
  if (!problem.empty()) {
    Report("bad-deal", problem + "; the round is not checked");
    round.checkable = false;
  }
  match.round = std::move(round);
  match.undoPoints.clear();
}

// Null means the caller must stop: the number was bad or belongs to another round, which is
// reported here, or the round is not checkable, which was reported at the deal. The pointer
// reaches into match_ and lasts until the next deal or match replaces the round.
HistoryChecker::Round* HistoryChecker::RoundFor(const JsonValue& event,
                                                std::string_view eventName) {
  const std::optional<int> number = IntField(event, "round", 1, 1 << 30);
  if (!number)
    return nullptr;
  Round* round = match_->round ? &*match_->round : nullptr;
  if (!round || round->number != *number) {
    Report("round-number", std::string(eventName) + " of round " + std::to_string(*number) +
                               " while round " + std::to_string(round ? round->number : 0) +
                               " is dealt");
    return nullptr;
  }
  return round->checkable ? round : nullptr;
}

void HistoryChecker::OnBid(const JsonValue& event) {
  Round* round = RoundFor(event, "bid");
  if (!round)
    return;
  const std::optional<int> seat = IntField(event, "seat", 0, kSeats - 1);
  const std::optional<int> bid = IntField(event, "bid", 0, kMaxBid);
  if (!seat || !bid)
    return;
  ++counts_.bids;
  if (round->bidsMade == kSeats) {
    Report("bid-order", "a fifth bid, by seat " + std::to_string(*seat));
    return;
  }
  if (round->bids[*seat] >= 0) {
    Report("bid-order", "seat " + std::to_string(*seat) + " bids twice");
    return;
  }
  if (*seat != round->nextBidder) {
    if (round->bidsMade == 0)
      Report("first-bidder",
             "seat " + std::to_string(*seat) + " bids first; seat " +
                 std::to_string(round->firstBidder) +
                 (round->number == 1 ? " starts the match"
                                     : " played the last card of the round before"));
    else
      Report("bid-order", "seat " + std::to_string(*seat) + " bids where seat " +
                              std::to_string(round->nextBidder) + " is next");
  }
  if (const JsonValue* blind = event.Find("blind")) {
    if (blind->kind() != JsonValue::Kind::kBool)
      Report("bad-field", "\"blind\" must be true or false");
    else if (blind->boolean())
      CheckBlindNil(*seat, *bid);
    round->blind[*seat] = blind->kind() == JsonValue::Kind::kBool && blind->boolean();
  }
  const int partner = (*seat + 2) % kSeats;
  const Match& match = *match_;
  // Nil adds nothing to the partnership's bid.
  if (!match.solo && match.rules.minBid > 0 && round->bids[partner] >= 0 &&
      round->bids[partner] + *bid < match.rules.minBid) {
    Report("minimum-bid", "seats " + std::to_string(partner) + " and " + std::to_string(*seat) +
                              " bid " + std::to_string(round->bids[partner]) + " and " +
                              std::to_string(*bid) + ", under the partnership's least bid of " +
                              std::to_string(match.rules.minBid));
  }
  round->bids[*seat] = *bid;
  ++round->bidsMade;
  round->nextBidder = NextSeat(*seat);
  if (round->bidsMade == kSeats)
    round->nextPlayer = round->firstBidder;
}

void HistoryChecker::CheckBlindNil(int seat, int bid) {
  const Match& match = *match_;
  if (!match.rules.blindNil) {
    Report("blind-nil",
           "seat " + std::to_string(seat) + " bids blind, but the match has no Blind Nil");
    return;
  }
  if (bid != 0) {
    Report("blind-nil", "seat " + std::to_string(seat) + " bids " + std::to_string(bid) +
                            " blind; only Nil is bid blind");
    return;
  }
  // The side's total against the other partnership's, or in solo the best other seat's.
  const int side = match.solo ? seat : seat % 2;
  long long best = 0;
  bool any = false;
  for (std::size_t other = 0; other < match.totals.size(); ++other) {
    if (static_cast<int>(other) == side)
      continue;
    best = any ? std::max<long long>(best, match.totals[other]) : match.totals[other];
    any = true;
  }
  if (best - match.totals[side] < kBlindNilBehind) {
    Report("blind-nil", "seat " + std::to_string(seat) + " bids Blind Nil at " +
                            std::to_string(match.totals[side]) + " against " +
                            std::to_string(best) + "; only a side " +
                            std::to_string(kBlindNilBehind) + " behind may");
  }
}

void HistoryChecker::OnPlay(const JsonValue& event) {
  Round* round = RoundFor(event, "play");
  if (!round)
    return;
  const std::optional<int> trick = IntField(event, "trick", 1, kTricksPerRound);
  const std::optional<int> seatField = IntField(event, "seat", 0, kSeats - 1);
  const std::string* cardField = TextField(event, "card");
  if (!trick || !seatField || !cardField)
    return;
  const int seat = *seatField;
  const std::string& card = *cardField;
  ++counts_.plays;
  if (round->bidsMade < kSeats) {
    Report("event-order", "seat " + std::to_string(seat) + " plays before all four bids");
    return;
  }
  if (round->tricksDone == kTricksPerRound) {
    Report("event-order", "a play after the thirteenth trick");
    return;
  }
  if (round->trickCards.size() == kSeats) {
    Report("trick-missing",
           "trick " + std::to_string(round->trick) + " has four cards but no trick event");
    FinishTrick(*round);
  }
  if (*trick != round->trick) {
    Report("trick-number", "a play of trick " + std::to_string(*trick) + " during trick " +
                               std::to_string(round->trick));
  }
  if (seat != round->nextPlayer) {
    const std::string who = "seat " + std::to_string(seat) + " plays where seat " +
                            std::to_string(round->nextPlayer) + " is to ";
    if (!round->trickCards.empty())
      Report("turn-order", who + "play");
    else if (round->trick == 1)
      Report("first-lead", who + "lead (the round's first bidder leads)");
    else
      Report("leader", who + "lead (the last trick's winner leads)");
  }
  if (!IsCard(card)) {
    Report("not-dealt", "\"" + card + "\" is not a card");
    return;
  }

  match_->undoPoints.push_back({seat, card, *round});
  std::set<std::string>& hand = round->hand[seat];
  const bool held = hand.count(card) > 0;
  if (!held) {
    if (round->played.count(card))
      Report("card-twice", card + " was already played this round");
    else
      Report("not-own-card", "seat " + std::to_string(seat) + " plays " + card +
                                 ", dealt to seat " + std::to_string(round->dealtTo[card]));
  }
  const char suit = SuitOf(card);
  if (round->trickCards.empty()) {
    if (suit == 'S' && !round->spadesBroken && !match_->rules.spadesAnyTime &&
        (HoldsSuit(hand, 'H') || HoldsSuit(hand, 'D') || HoldsSuit(hand, 'C'))) {
      Report("spade-lead-unbroken", "seat " + std::to_string(seat) + " leads " + card +
                                        " before spades are broken, holding other suits");
    }
  } else {
    const char led = SuitOf(round->trickCards.front().second);
    if (suit != led && HoldsSuit(hand, led)) {
      Report("revoke", "seat " + std::to_string(seat) + " plays " + card + " on a " +
                           std::string(1, led) + " lead while holding " + std::string(1, led));
    }
  }
  hand.erase(card);
  round->played.insert(card);
  // Any spade breaks spades: a lead once legal, or a trump on another suit.
  if (suit == 'S')
    round->spadesBroken = true;
  round->trickCards.emplace_back(seat, card);
  round->nextPlayer = NextSeat(seat);
}

// Needs four cards in trickCards, which both callers test first. It scores the trick, gives the
// lead to the winner and empties the table.
int HistoryChecker::FinishTrick(Round& round) {
  std::array<std::string, 4> cards;
  for (int i = 0; i < kSeats; ++i)
    cards[i] = round.trickCards[i].second;
  // TrickWinnerIndex gives a place in play order, and the pair at that place names the seat. If
  // seat 2 led and seat 3 followed with the best card, index 1 leads to seat 3.
  const int winner = round.trickCards[TrickWinnerIndex(cards)].first;
  ++round.tricksWon[winner];
  ++round.tricksDone;
  ++counts_.tricks;
  // After the thirteenth trick the seat that played the last card bids first next round.
  if (round.tricksDone == kTricksPerRound)
    match_->nextFirstBidder = round.trickCards.back().first;
  round.nextPlayer = winner;
  ++round.trick;
  // Has to come last, as both the winner and the last player are read from these cards.
  round.trickCards.clear();
  return winner;
}

void HistoryChecker::OnTrick(const JsonValue& event) {
  Round* round = RoundFor(event, "trick");
  if (!round)
    return;
  const std::optional<int> trick = IntField(event, "trick", 1, kTricksPerRound);
  const std::optional<int> winner = IntField(event, "winner", 0, kSeats - 1);
  if (!trick || !winner)
    return;
  if (*trick != round->trick) {
    Report("trick-number", "trick event " + std::to_string(*trick) + " during trick " +
                               std::to_string(round->trick));
    return;
  }
  if (round->trickCards.size() != kSeats) {
    Report("trick-incomplete", "trick " + std::to_string(*trick) + " resolved with " +
                                   std::to_string(round->trickCards.size()) + " cards played");
    return;
  }
  const JsonValue* cards = event.Find("cards");
  bool same = cards && cards->IsArray() && cards->items().size() == kSeats;
  for (int i = 0; same && i < kSeats; ++i) {
    const JsonValue& item = cards->items()[i];
    same = item.IsString() && item.text() == round->trickCards[i].second;
  }
  if (!same) {
    std::string played;
    for (const auto& [seat, card] : round->trickCards)
      played += (played.empty() ? "" : ",") + card;
    Report("trick-cards", "trick " + std::to_string(*trick) +
                              " lists other cards than were played (" + played + ")");
  }
  const int claimant = round->claimant;
  const int expected = FinishTrick(*round);
  if (claimant >= 0 && expected != claimant && (match_->solo || expected % 2 != claimant % 2)) {
    Report("claim-broken", "trick " + std::to_string(*trick) + " of a claim by seat " +
                               std::to_string(claimant) + " went to seat " +
                               std::to_string(expected));
  }
  if (*winner != expected) {
    Report("trick-winner", "trick " + std::to_string(*trick) + " given to seat " +
                               std::to_string(*winner) + "; seat " + std::to_string(expected) +
                               " won it");
  }
}

void HistoryChecker::OnRound(const JsonValue& event) {
  Round* round = RoundFor(event, "round");
  if (!round)
    return;
  Match& match = *match_;
  if (round->scored) {
    Report("event-order", "round " + std::to_string(round->number) + " scored twice");
    return;
  }
  round->scored = true;
  match.undoPoints.clear();
  if (round->tricksDone != kTricksPerRound) {
    Report("round-incomplete", "round " + std::to_string(round->number) + " scored after " +
                                   std::to_string(round->tricksDone) + " tricks");
    return;
  }
  const std::size_t shape = match.solo ? kSeats : 2;
  const std::optional<std::vector<int>> bids = IntArrayField(event, "bids", kSeats);
  const std::optional<std::vector<int>> tricks = IntArrayField(event, "tricks", kSeats);
  const std::optional<std::vector<int>> scores = IntArrayField(event, "scores", shape);
  const std::optional<std::vector<int>> totals = IntArrayField(event, "totals", shape);
  const std::string* end = TextField(event, "end");
  ++counts_.rounds;
  if (bids && *bids != ToVector(round->bids))
    Report("round-bids",
           "bids " + Join(*bids) + ", but the seats bid " + Join(ToVector(round->bids)));
  if (tricks && *tricks != ToVector(round->tricksWon))
    Report("round-tricks",
           "tricks " + Join(*tricks) + ", but the seats took " + Join(ToVector(round->tricksWon)));
  std::vector<int> wantBags = match.bags;
  const std::vector<int> wantScores = RoundScores(round->bids, round->tricksWon, match.solo,
                                                  match.nil, match.rules, round->blind, wantBags);
  if (scores && *scores != wantScores)
    Report("round-score",
           "round scores " + Join(*scores) + ", but the bids and tricks make " + Join(wantScores));
  std::vector<int> wantTotals = match.totals;
  for (std::size_t i = 0; i < shape; ++i)
    wantTotals[i] += wantScores[i];
  if (totals && *totals != wantTotals)
    Report("round-total", "totals " + Join(*totals) + ", but they add up to " + Join(wantTotals));
  // Carry on from the written totals, so one wrong round is reported once.
  match.totals = totals ? *totals : wantTotals;
  // The bags after the round, where the round line tells them, must be the count the bids
  // and tricks leave.
  match.bags = wantBags;
  if (match.rules.bags && event.Find("bags") != nullptr) {
    const std::optional<std::vector<int>> bags = IntArrayField(event, "bags", shape);
    if (bags && *bags != wantBags)
      Report("round-bags", "bags " + Join(*bags) + ", but the overtricks leave " + Join(wantBags));
    if (bags)
      match.bags = *bags;
  }
  const std::string wantEnd = EndResult(match.totals, match.solo, match.target, match.mercy);
  if (!end)
    return;
  if (*end != "" && *end != "win" && *end != "lose") {
    Report("bad-field", "\"end\" is \"" + *end + "\", not \"\", \"win\" or \"lose\"");
    return;
  }
  if (*end != wantEnd)
    Report("round-end", "end \"" + *end + "\" at totals " + Join(match.totals) +
                            ", but the end test gives \"" + wantEnd + "\"");
  // The game's own verdict decides what may follow, so a wrong one is reported once.
  if (!end->empty()) {
    match.decided = true;
    ++(*end == "win" ? counts_.wins : counts_.losses);
  }
}

std::string HistoryChecker::SummaryJson(std::string_view file) const {
  std::ostringstream out;
  out << "{\"summary\":\"history-check\",\"file\":" << JsonQuote(file)
      << ",\"lines\":" << counts_.lines << ",\"events\":" << counts_.events
      << ",\"matches\":" << counts_.matches << ",\"deals\":" << counts_.deals
      << ",\"rounds\":" << counts_.rounds << ",\"tricks\":" << counts_.tricks
      << ",\"plays\":" << counts_.plays << ",\"bids\":" << counts_.bids
      << ",\"wins\":" << counts_.wins << ",\"losses\":" << counts_.losses
      << ",\"abandoned\":" << counts_.abandoned << ",\"undos\":" << counts_.undos
      << ",\"claims\":" << counts_.claims << ",\"resumes\":" << counts_.resumes
      << ",\"skippedLines\":" << counts_.skippedLines
      << ",\"unknownEvents\":" << counts_.unknownEvents << ",\"violations\":" << violationCount_
      << ",\"warnings\":" << warnings_.size() << ",\"byKind\":{";
  bool first = true;
  for (const auto& [kind, count] : byKind_) {
    out << (first ? "" : ",") << JsonQuote(kind) << ":" << count;
    first = false;
  }
  out << "},\"firstViolations\":[";
  for (std::size_t i = 0; i < first_.size(); ++i) {
    out << (i ? "," : "") << "{\"line\":" << first_[i].line
        << ",\"kind\":" << JsonQuote(first_[i].kind)
        << ",\"detail\":" << JsonQuote(first_[i].detail) << "}";
  }
  out << "]}";
  return out.str();
}

}  // namespace history_check
