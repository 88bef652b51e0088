#include "scenes/sim_runner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "bidding/bidding_manager.h"
#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/fake_services.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "engine/json_line.h"
#include "match/turn_manager.h"
#include "scenes/game_scene.h"
#include "scenes/scene_registry.h"
#include "storage/player_prefs_manager.h"
#include "storage/storage_keys.h"

namespace {

// A match with more rounds than this is ended by the simulator: the end test must have
// gone wrong, and one match must not eat the whole run.
constexpr int kMaxRoundsPerMatch = 200;
constexpr std::size_t kViolationsKept = 5;
// How long a match must have nothing pending, and the autopilot nothing to tap, before the
// simulator ends it: long enough for a popup that opens after a wait to show up.
constexpr double kIdleGraceSeconds = 2;

// ---------------------------------------------------------------------------------------
// Reading hand-history lines: just enough JSON for the flat objects the table writes.

std::optional<std::size_t> ValueAt(std::string_view line, std::string_view key) {
  const std::string needle = "\"" + std::string(key) + "\":";
  const auto at = line.find(needle);
  if (at == std::string_view::npos)
    return std::nullopt;
  return at + needle.size();
}

std::optional<int> IntAt(std::string_view line, std::size_t& i) {
  bool negative = false;
  if (i < line.size() && line[i] == '-') {
    negative = true;
    ++i;
  }
  long long value = 0;
  bool any = false;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    value = value * 10 + (line[i] - '0');
    any = true;
    if (value > 1000000000)
      return std::nullopt;
  }
  if (!any)
    return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

std::optional<int> IntField(std::string_view line, std::string_view key) {
  auto at = ValueAt(line, key);
  if (!at)
    return std::nullopt;
  std::size_t i = *at;
  return IntAt(line, i);
}

std::optional<std::string> StringAt(std::string_view line, std::size_t& i) {
  if (i >= line.size() || line[i] != '"')
    return std::nullopt;
  const auto end = line.find('"', i + 1);
  if (end == std::string_view::npos)
    return std::nullopt;
  std::string text(line.substr(i + 1, end - i - 1));
  i = end + 1;
  return text;
}

std::optional<std::string> StringField(std::string_view line, std::string_view key) {
  auto at = ValueAt(line, key);
  if (!at)
    return std::nullopt;
  std::size_t i = *at;
  return StringAt(line, i);
}

std::optional<std::vector<int>> IntsField(std::string_view line, std::string_view key) {
  auto at = ValueAt(line, key);
  if (!at || *at >= line.size() || line[*at] != '[')
    return std::nullopt;
  std::vector<int> values;
  std::size_t i = *at + 1;
  if (i < line.size() && line[i] == ']')
    return values;
  while (true) {
    auto value = IntAt(line, i);
    if (!value)
      return std::nullopt;
    values.push_back(*value);
    if (i < line.size() && line[i] == ',') {
      ++i;
      continue;
    }
    if (i < line.size() && line[i] == ']')
      return values;
    return std::nullopt;
  }
}

// An array of strings starting at i ("[" at i); i ends after its "]".
std::optional<std::vector<std::string>> StringsAt(std::string_view line, std::size_t& i) {
  if (i >= line.size() || line[i] != '[')
    return std::nullopt;
  std::vector<std::string> values;
  ++i;
  if (i < line.size() && line[i] == ']') {
    ++i;
    return values;
  }
  while (true) {
    auto value = StringAt(line, i);
    if (!value)
      return std::nullopt;
    values.push_back(std::move(*value));
    if (i < line.size() && line[i] == ',') {
      ++i;
      continue;
    }
    if (i < line.size() && line[i] == ']') {
      ++i;
      return values;
    }
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> StringsField(std::string_view line, std::string_view key) {
  auto at = ValueAt(line, key);
  if (!at)
    return std::nullopt;
  std::size_t i = *at;
  return StringsAt(line, i);
}

std::optional<std::vector<std::vector<std::string>>> HandsField(std::string_view line) {
  auto at = ValueAt(line, "hands");
  if (!at || *at >= line.size() || line[*at] != '[')
    return std::nullopt;
  std::vector<std::vector<std::string>> hands;
  std::size_t i = *at + 1;
  while (true) {
    auto hand = StringsAt(line, i);
    if (!hand)
      return std::nullopt;
    hands.push_back(std::move(*hand));
    if (i < line.size() && line[i] == ',') {
      ++i;
      continue;
    }
    if (i < line.size() && line[i] == ']')
      return hands;
    return std::nullopt;
  }
}

// Card names as the history writes them: a suit letter and a two-digit rank 01 to 13.
bool ValidCardName(std::string_view card) {
  if (card.size() != 3 || std::string_view("CDHS").find(card[0]) == std::string_view::npos)
    return false;
  if (card[1] < '0' || card[1] > '1' || card[2] < '0' || card[2] > '9')
    return false;
  const int rank = (card[1] - '0') * 10 + (card[2] - '0');
  return rank >= 1 && rank <= 13;
}

int RankOf(std::string_view card) {
  return (card[1] - '0') * 10 + (card[2] - '0');
}

// The seat after `seat` along the direction of play: "clock" runs A, D, C, B.
int NextSeatAlong(int seat, const std::string& flow) {
  return flow == "clock" ? (seat + 3) % 4 : (seat + 1) % 4;
}

// ---------------------------------------------------------------------------------------
// The checks on the written history, made as each line arrives. Written from the rules of
// the game, not from its code, so a fault in the table shows up here.
class HistoryCheck {
 public:
  // With `confirmsKnown` every bid of seat A must match the confirm tap told beforehand.
  HistoryCheck(SimSummary& summary, bool confirmsKnown)
      : summary_(summary), confirmsKnown_(confirmsKnown) {}

  void Line(std::string_view line);

  // The user's next bid must be this one (what the confirm label read when it was tapped).
  void ExpectUserBid(int bid) { expectedUserBid_ = bid; }

  int match() const { return match_; }
  int roundsDone() const { return roundsDone_; }
  bool decided() const { return decided_; }
  int userPlays() const { return userPlays_; }
  int lines() const { return lines_; }
  bool bidding() const { return inRound_ && bidCount_ < 4; }

 private:
  void Violation(const std::string& what);
  void OnMatch(std::string_view line);
  void OnDeal(std::string_view line);
  void OnBid(std::string_view line);
  void OnPlay(std::string_view line);
  void OnTrick(std::string_view line);
  void OnRound(std::string_view line);
  void OnAbandon(std::string_view line);
  bool SameRound(std::string_view line, const char* event);
  std::string Where() const {
    return "match " + std::to_string(match_) + " round " + std::to_string(round_);
  }

  SimSummary& summary_;
  bool confirmsKnown_ = false;
  int lines_ = 0;
  std::optional<int> expectedUserBid_;

  // The match in play.
  int match_ = 0;
  std::string mode_;
  std::string flow_;
  int start_ = 0;
  bool decided_ = false;
  std::vector<int> totals_;
  int roundsDone_ = 0;
  int userPlays_ = 0;

  // The round in play.
  bool inRound_ = false;
  int round_ = 0;
  std::array<std::set<std::string>, 4> held_;
  std::array<int, 4> bids_{};
  int bidCount_ = 0;
  int firstBidder_ = 0;
  int nextBidder_ = 0;
  int trick_ = 0;                                   // tricks resolved this round
  std::vector<std::pair<int, std::string>> plays_;  // the trick being played
  int nextPlayer_ = 0;
  bool spadesBroken_ = false;
  std::array<int, 4> tricksWon_{};
  int lastPlayer_ = -1;  // the seat that played the last card of the last whole round
};

void HistoryCheck::Violation(const std::string& what) {
  ++summary_.violations;
  if (summary_.firstViolations.size() < kViolationsKept)
    summary_.firstViolations.push_back(what);
  Log::Write("spades-sim: history: " + what);
}

void HistoryCheck::Line(std::string_view line) {
  ++lines_;
  const auto event = StringField(line, "event");
  if (!event) {
    Violation("a line without an event: " + std::string(line.substr(0, 60)));
    return;
  }
  if (!ValueAt(line, "t"))
    Violation(*event + " without its clock");
  if (*event == "match")
    OnMatch(line);
  else if (*event == "deal")
    OnDeal(line);
  else if (*event == "bid")
    OnBid(line);
  else if (*event == "play")
    OnPlay(line);
  else if (*event == "trick")
    OnTrick(line);
  else if (*event == "round")
    OnRound(line);
  else if (*event == "abandon")
    OnAbandon(line);
  else
    Violation("unknown event " + *event);
}

bool HistoryCheck::SameRound(std::string_view line, const char* event) {
  if (IntField(line, "match") != match_ || IntField(line, "round") != round_ || !inRound_) {
    Violation(std::string(event) + " outside the round in play (" + Where() + ")");
    return false;
  }
  return true;
}

void HistoryCheck::OnMatch(std::string_view line) {
  ++summary_.matches;
  const auto number = IntField(line, "match");
  if (number != match_ + 1)
    Violation("match numbered " + std::to_string(number.value_or(-1)) + " after " +
              std::to_string(match_));
  match_ = number.value_or(match_ + 1);
  mode_ = StringField(line, "mode").value_or("");
  flow_ = StringField(line, "flow").value_or("");
  const auto diff = StringField(line, "diff").value_or("");
  if (mode_ != "team" && mode_ != "solo")
    Violation("match " + std::to_string(match_) + " with mode " + mode_);
  if (flow_ != "clock" && flow_ != "anticlock")
    Violation("match " + std::to_string(match_) + " with flow " + flow_);
  if (diff != "relax" && diff != "competative")
    Violation("match " + std::to_string(match_) + " with diff " + diff);
  const int start = IntField(line, "start").value_or(-1);
  if (start < 0 || start > 3) {
    Violation("match " + std::to_string(match_) + " starts at seat " + std::to_string(start));
    start_ = 0;
  } else {
    start_ = start;
    ++summary_.startSeats[static_cast<std::size_t>(start)];
  }
  decided_ = false;
  totals_.assign(mode_ == "solo" ? 4 : 2, 0);
  roundsDone_ = 0;
  userPlays_ = 0;
  inRound_ = false;
  round_ = 0;
  lastPlayer_ = -1;
  expectedUserBid_.reset();
}

void HistoryCheck::OnDeal(std::string_view line) {
  ++summary_.deals;
  const int pattern = IntField(line, "pattern").value_or(0);
  if (pattern >= 1 && pattern <= 5)
    ++summary_.patterns[static_cast<std::size_t>(pattern - 1)];
  else
    Violation("deal with pattern " + std::to_string(pattern));
  if (IntField(line, "match") != match_)
    Violation("deal of another match than " + std::to_string(match_));
  if (inRound_ && trick_ != 13)
    Violation("a new deal while " + Where() + " had " + std::to_string(trick_) + " tricks");
  const int number = IntField(line, "round").value_or(-1);
  if (number != round_ + 1)
    Violation("round " + std::to_string(number) + " dealt after round " + std::to_string(round_));
  round_ = number;
  inRound_ = true;
  std::set<std::string> all;
  const auto hands = HandsField(line);
  if (!hands || hands->size() != 4) {
    Violation("deal of " + Where() + " without four hands");
  } else {
    for (std::size_t seat = 0; seat < 4; ++seat) {
      held_[seat].clear();
      if ((*hands)[seat].size() != 13)
        Violation("seat " + std::to_string(seat) + " dealt " +
                  std::to_string((*hands)[seat].size()) + " cards in " + Where());
      for (const std::string& card : (*hands)[seat]) {
        if (!ValidCardName(card))
          Violation("dealt card " + card);
        held_[seat].insert(card);
        all.insert(card);
      }
    }
    if (all.size() != 52)
      Violation("deal of " + Where() + " holds " + std::to_string(all.size()) + " distinct cards");
  }
  bids_ = {};
  bidCount_ = 0;
  // The first round opens at the match's starting seat, every later one at the seat that
  // played the last card of the round before.
  firstBidder_ = number == 1 || lastPlayer_ < 0 ? start_ : lastPlayer_;
  nextBidder_ = firstBidder_;
  trick_ = 0;
  plays_.clear();
  spadesBroken_ = false;
  tricksWon_ = {};
}

void HistoryCheck::OnBid(std::string_view line) {
  const int seat = IntField(line, "seat").value_or(-1);
  const int bid = IntField(line, "bid").value_or(-1);
  if (seat < 0 || seat > 3 || bid < 0 || bid > 13) {
    Violation("bid " + std::to_string(bid) + " by seat " + std::to_string(seat) + " in " + Where());
    return;
  }
  ++summary_.bids[static_cast<std::size_t>(bid)];
  if (bid == 0)
    ++summary_.nilBids;
  if (seat == 0) {
    ++summary_.userBids[static_cast<std::size_t>(bid)];
    if (confirmsKnown_ && !expectedUserBid_)
      Violation("seat A bid " + std::to_string(bid) + " in " + Where() + " without a confirm tap");
    else if (confirmsKnown_ && *expectedUserBid_ != bid)
      Violation("seat A bid " + std::to_string(bid) + " in " + Where() + " but confirmed " +
                std::to_string(*expectedUserBid_));
    expectedUserBid_.reset();
  }
  if (!SameRound(line, "bid"))
    return;
  if (bidCount_ >= 4) {
    Violation("a fifth bid in " + Where());
    return;
  }
  if (seat != nextBidder_)
    Violation("seat " + std::to_string(seat) + " bid out of turn in " + Where() + " (seat " +
              std::to_string(nextBidder_) + " was due)");
  bids_[static_cast<std::size_t>(seat)] = bid;
  ++bidCount_;
  nextBidder_ = NextSeatAlong(seat, flow_);
  if (bidCount_ == 4)
    nextPlayer_ = firstBidder_;
}

void HistoryCheck::OnPlay(std::string_view line) {
  ++summary_.cardsPlayed;
  const int seat = IntField(line, "seat").value_or(-1);
  const std::string card = StringField(line, "card").value_or("");
  if (seat == 0) {
    ++summary_.userCards;
    ++userPlays_;
  }
  if (!SameRound(line, "play"))
    return;
  if (seat < 0 || seat > 3 || !ValidCardName(card)) {
    Violation("play of " + card + " by seat " + std::to_string(seat) + " in " + Where());
    return;
  }
  if (bidCount_ != 4)
    Violation("a card played before the bidding of " + Where() + " was over");
  if (IntField(line, "trick") != trick_ + 1)
    Violation("play numbered for another trick than " + std::to_string(trick_ + 1) + " in " +
              Where());
  if (seat != nextPlayer_)
    Violation("seat " + std::to_string(seat) + " played out of turn in " + Where() + " trick " +
              std::to_string(trick_ + 1));
  auto& hand = held_[static_cast<std::size_t>(seat)];
  if (hand.count(card) == 0) {
    Violation("seat " + std::to_string(seat) + " played " + card + ", not in its hand, in " +
              Where());
  } else {
    const auto holds = [&hand](char suit) {
      return std::any_of(hand.begin(), hand.end(),
                         [suit](const std::string& c) { return c[0] == suit; });
    };
    if (!plays_.empty()) {
      const char led = plays_.front().second[0];
      if (card[0] != led && holds(led))
        Violation("seat " + std::to_string(seat) + " did not follow " + std::string(1, led) +
                  " with " + card + " in " + Where());
    } else if (card[0] == 'S' && !spadesBroken_) {
      const bool onlySpades =
          std::all_of(hand.begin(), hand.end(), [](const std::string& c) { return c[0] == 'S'; });
      if (!onlySpades)
        Violation("seat " + std::to_string(seat) + " led " + card + " before spades broke in " +
                  Where());
    }
    hand.erase(card);
  }
  if (card[0] == 'S')
    spadesBroken_ = true;
  plays_.emplace_back(seat, card);
  nextPlayer_ = NextSeatAlong(seat, flow_);
}

void HistoryCheck::OnTrick(std::string_view line) {
  ++summary_.tricks;
  if (!SameRound(line, "trick"))
    return;
  const int winner = IntField(line, "winner").value_or(-1);
  const auto cards = StringsField(line, "cards");
  if (IntField(line, "trick") != trick_ + 1)
    Violation("trick numbered " + std::to_string(IntField(line, "trick").value_or(-1)) + " after " +
              std::to_string(trick_) + " in " + Where());
  if (plays_.size() != 4) {
    Violation("a trick of " + std::to_string(plays_.size()) + " cards in " + Where());
  } else {
    std::vector<std::string> played;
    for (const auto& play : plays_)
      played.push_back(play.second);
    if (!cards || *cards != played)
      Violation("trick " + std::to_string(trick_ + 1) + " of " + Where() +
                " does not list the cards played");
    // The highest spade takes the trick, else the highest card of the suit led.
    std::size_t best = 0;
    for (std::size_t i = 1; i < 4; ++i) {
      const std::string& c = plays_[i].second;
      const std::string& b = plays_[best].second;
      const bool beats = (c[0] == 'S' && b[0] != 'S') || (c[0] == b[0] && RankOf(c) > RankOf(b));
      if (beats)
        best = i;
    }
    const int ruleWinner = plays_[best].first;
    if (winner != ruleWinner)
      Violation("trick " + std::to_string(trick_ + 1) + " of " + Where() + " given to seat " +
                std::to_string(winner) + ", won by seat " + std::to_string(ruleWinner));
    lastPlayer_ = plays_.back().first;
  }
  if (winner >= 0 && winner < 4) {
    ++tricksWon_[static_cast<std::size_t>(winner)];
    nextPlayer_ = winner;
  }
  plays_.clear();
  ++trick_;
  if (trick_ == 13) {
    ++roundsDone_;
    ++summary_.roundsPlayed;
  }
}

void HistoryCheck::OnRound(std::string_view line) {
  ++summary_.roundEvents;
  if (!SameRound(line, "round"))
    return;
  if (trick_ != 13)
    Violation("round end of " + Where() + " after " + std::to_string(trick_) + " tricks");
  const auto bids = IntsField(line, "bids");
  const auto tricks = IntsField(line, "tricks");
  const auto scores = IntsField(line, "scores");
  const auto totals = IntsField(line, "totals");
  const auto end = StringField(line, "end");
  if (!bids || *bids != std::vector<int>(bids_.begin(), bids_.end()))
    Violation("round end of " + Where() + " lists other bids than were declared");
  if (!tricks || *tricks != std::vector<int>(tricksWon_.begin(), tricksWon_.end()))
    Violation("round end of " + Where() + " lists other trick counts than were won");
  const std::size_t shape = mode_ == "solo" ? 4 : 2;
  if (!scores || !totals || scores->size() != shape || totals->size() != shape) {
    Violation("round end of " + Where() + " with scores or totals of the wrong shape");
  } else {
    for (std::size_t i = 0; i < shape; ++i)
      totals_[i] += (*scores)[i];
    if (*totals != totals_)
      Violation("round end of " + Where() + ": totals are not the sum of the round scores");
    totals_ = *totals;
  }
  if (!end || (*end != "" && *end != "win" && *end != "lose"))
    Violation("round end of " + Where() + " with end " + end.value_or("(none)"));
  else if (!end->empty()) {
    decided_ = true;
    ++summary_.matchesFinished;
  }
}

void HistoryCheck::OnAbandon(std::string_view line) {
  ++summary_.abandoned;
  if (IntField(line, "match") != match_)
    Violation("abandon of another match than " + std::to_string(match_));
  if (decided_)
    Violation("match " + std::to_string(match_) + " abandoned after it was decided");
}

// ---------------------------------------------------------------------------------------
// The autopilot: plays seat A through taps, reading only what the screen shows (active
// flags, labels, whether a button takes taps, whether a card is tappable) and the turn.

// Named objects of the table, found once per loaded scene: looking through the whole
// scene every frame would cost more than playing it.
class SceneLookup {
 public:
  explicit SceneLookup(Engine& engine) : engine_(engine) {}

  GameObject* Find(const std::string& name) {
    if (engine_.sceneLoads() != sceneLoads_) {
      found_.clear();
      sceneLoads_ = engine_.sceneLoads();
    }
    auto it = found_.find(name);
    if (it != found_.end() && (it->second.looked && (!it->second.hadObject || it->second.object)))
      return it->second.object.get();
    GameObject* root = engine_.SceneRoot();
    GameObject* object = root != nullptr ? root->FindDeep(name) : nullptr;
    found_[name] = Entry{object, true, object != nullptr};
    return object;
  }

 private:
  struct Entry {
    Ref<GameObject> object;
    bool looked = false;
    bool hadObject = false;
  };
  Engine& engine_;
  int sceneLoads_ = -1;
  std::map<std::string, Entry> found_;
};

bool Shown(const GameObject* object) {
  return object != nullptr && object->ActiveInHierarchy() && !object->pendingDestroy();
}

bool Usable(const GameObject* object) {
  if (!Shown(object))
    return false;
  const Button* button = object->GetComponent<Button>();
  return button != nullptr && button->interactable;
}

std::string TextIn(const GameObject* object, std::string_view child = "Txt") {
  if (object == nullptr)
    return {};
  const GameObject* holder = child.empty() ? object : object->Find(child);
  const Text* text = holder != nullptr ? holder->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

// Popups the autopilot only closes: the popup and its close control.
struct ClosablePopup {
  const char* popup;
  const char* control;
};
constexpr ClosablePopup kClosablePopups[] = {{"levelPopup", "closeButton"},
                                             {"statsPopup", "CloseButton"}};

class Autopilot {
 public:
  Autopilot(Engine& engine, const SimOptions& options, SimSummary& summary, HistoryCheck& check)
      : engine_(engine),
        options_(options),
        summary_(summary),
        check_(check),
        // Its own source: the game's draws stay what they would be without the autopilot.
        random_(options.seed * 0x9E3779B97F4A7C15ULL + 0x5EED) {
    if (options_.chaos)
      nextChaos_ = engine_.Frame() + FramesFor(Between(5.0, 40.0));
  }

  // Called after every ticked frame: checks the tap the frame delivered, then taps what is
  // due or plans what to do next.
  void Step();
  // The frame at which the autopilot wants to act, if any.
  std::optional<std::uint64_t> NextDue() const;
  // Whether the autopilot has something to do or is in the middle of it.
  bool Busy() const { return pending_.has_value() || tapQueued_; }
  bool TapInFlight() const { return tapQueued_; }
  bool TableHasRoundEnd() { return lookup_.Find("endTurnPopup") != nullptr; }
  // Set when the autopilot reached a start control but the run has dealt enough matches.
  bool wantsToFinish() const { return wantsToFinish_; }
  // A new match started outside the autopilot: whatever it planned is void.
  void Forget() {
    pending_.reset();
    session_ = Session::kNone;
    script_.clear();
  }

 private:
  enum class Kind {
    kBidPick,    // a bid button that takes taps, after the lock
    kBidInLock,  // a bid button inside the tap lock: ignored
    kBidCapped,  // a capped bid button: ignored
    kHint,
    kConfirm,
    kCard,         // a tappable card of the fan
    kLockedCard,   // a locked card on the user's turn: ignored
    kOffTurnCard,  // a card during a bot's turn: ignored
    kRoundEnd,
    kStart,
    kLayout,
    kChaosNewGame,
    kChaosEmote,
    kChaosCovered,
    kNewGameClose,
    kClosePopup,  // a popup over the table that only needs closing (level up, statistics)
    kLookAgain,   // nothing to tap; look at the screen again
  };
  static constexpr double kLookAgainSeconds = 0.25;
  // The value of the emote tap that follows the picker button's: a face, or nothing.
  static constexpr int kEmoteFollowUp = 1;
  struct Action {
    Kind kind;
    std::uint64_t due = 0;
    int value = 0;  // a bid, or which control
  };
  enum class Session { kNone, kBid, kCard, kRoundEnd, kStart, kLayout };

  // What the tap was expected to do, checked after the frame that delivered it.
  struct Expect {
    Kind kind;
    int value = 0;
    std::string confirmBefore;
    int userPlaysBefore = 0;
    Ref<GameObject> target;
    std::string cardName;
  };

  static bool IgnoredKind(Kind kind) {
    return kind == Kind::kBidInLock || kind == Kind::kBidCapped || kind == Kind::kLockedCard ||
           kind == Kind::kOffTurnCard || kind == Kind::kChaosCovered;
  }
  double Between(double low, double high) {
    const int steps = 1000;
    return low + (high - low) * random_.Range(0, steps + 1) / steps;
  }
  bool Chance(int percent) { return random_.Range(0, 100) < percent; }
  static std::uint64_t FramesFor(double seconds) {
    return static_cast<std::uint64_t>(
        std::max<std::int64_t>(1, (SecondsToMicros(seconds) + kFrameMicros - 1) / kFrameMicros));
  }
  // What the autopilot meant to tap is covered or still on its way in: it looks at the
  // screen again a moment later (at a planned frame, so skipping frames changes nothing).
  void LookAgain() { Plan(Kind::kLookAgain, kLookAgainSeconds); }
  void Plan(Kind kind, double delaySeconds, int value = 0) {
    pending_ = Action{kind, engine_.Frame() + FramesFor(delaySeconds), value};
  }

  void Check();
  void Observe();
  void Perform(const Action& action);
  bool TapObject(GameObject* object, Expect expect);
  // A point of the object's rectangle where a tap reaches the object itself (a card half
  // under its neighbours): its centre when nothing covers it.
  std::optional<Vec2> VisiblePoint(GameObject* object) const;

  // Something else lies over a shown object (another popup opened over the bid popup).
  bool Covered(GameObject* object) const {
    return Shown(object) && engine_.HitTest(object->position().xy()) != object;
  }
  // The bid popup is covered: its script is given up, and once it shows again a new one
  // begins, as a person would start over.
  void DropBidSession() {
    session_ = Session::kNone;
    script_.clear();
    LookAgain();
  }
  // A control that takes taps and that a tap at its centre reaches (nothing lies over it).
  bool Reachable(GameObject* object) const {
    return Usable(object) && engine_.HitTest(object->position().xy()) == object;
  }
  GameObject* BidPopup() const { return engine_.Find("BiddingPopup"); }
  GameObject* BidButton(int bid) const {
    GameObject* popup = BidPopup();
    return popup != nullptr ? popup->Find("Bid" + std::to_string(bid)) : nullptr;
  }
  bool BidPopupOpen() const {
    GameObject* popup = BidPopup();
    return Shown(popup) && Usable(popup->Find("Confirm"));
  }
  std::string ConfirmLabel() const {
    GameObject* popup = BidPopup();
    return popup != nullptr ? TextIn(popup->Find("Confirm")) : std::string();
  }
  // The bid the confirm label shows ("Bid 7"), or -1.
  int ConfirmValue() const;
  std::vector<GameObject*> UserCards(bool touchable) const;
  void PlanBidScript();
  void NextBidStep();

  Engine& engine_;
  const SimOptions& options_;
  SimSummary& summary_;
  HistoryCheck& check_;
  SeededRandom random_;
  SceneLookup lookup_{engine_};

  std::optional<Action> pending_;
  bool tapQueued_ = false;
  std::optional<Expect> expect_;
  Session session_ = Session::kNone;
  std::vector<Action> script_;  // the rest of the bid popup's steps, delays in `due`
  int lastTurnSeen_ = -1;
  std::uint64_t nextChaos_ = 0;
  bool wantsToFinish_ = false;
  int startTappedInMatch_ = -1;
  std::uint64_t lastPickFrame_ = 0;  // the frame of the last bid pick tap
};

std::optional<std::uint64_t> Autopilot::NextDue() const {
  std::optional<std::uint64_t> due;
  if (pending_)
    due = pending_->due;
  if (options_.chaos && (!due || nextChaos_ < *due))
    due = nextChaos_;
  return due;
}

int Autopilot::ConfirmValue() const {
  const std::string label = ConfirmLabel();
  constexpr std::string_view kPrefix = "Bid ";
  if (label.rfind(kPrefix, 0) != 0)
    return -1;
  std::size_t i = kPrefix.size();
  const auto value = IntAt(label, i);
  return value && i == label.size() && *value >= 0 && *value <= 13 ? *value : -1;
}

std::vector<GameObject*> Autopilot::UserCards(bool touchable) const {
  std::vector<GameObject*> found;
  for (const Ref<GameObject>& handle : DeckManager::playerACards()) {
    GameObject* card = handle.get();
    if (!Shown(card))
      continue;
    const Card* part = card->GetComponent<Card>();
    if (part != nullptr && part->touchable == touchable)
      found.push_back(card);
  }
  return found;
}

std::optional<Vec2> Autopilot::VisiblePoint(GameObject* object) const {
  const Affine world = object->WorldMatrix();
  const Vec2 size = object->size();
  // The centre first, then across the card from its left edge (a fan covers the right).
  static constexpr float kAcross[] = {0.0f, -0.42f, -0.3f, -0.18f, 0.18f, 0.3f, 0.42f};
  static constexpr float kUp[] = {0.0f, 0.35f, -0.35f};
  for (float up : kUp) {
    for (float across : kAcross) {
      const Vec2 point = world.Apply({across * size.x, up * size.y});
      if (engine_.HitTest(point) == object)
        return point;
    }
  }
  return std::nullopt;
}

bool Autopilot::TapObject(GameObject* object, Expect expect) {
  if (!Shown(object))
    return false;
  Vec2 point = object->position().xy();
  if (object->GetComponent<Card>() != nullptr) {
    if (auto visible = VisiblePoint(object))
      point = *visible;
  }
  if (GameObject* hit = engine_.HitTest(point); hit != object && !IgnoredKind(expect.kind)) {
    Log::Write("spades-sim: a tap meant for " + object->Path() + " lands on " +
               (hit != nullptr ? hit->Path() : std::string("nothing")));
  }
  expect.target = object;
  expect.confirmBefore = ConfirmLabel();
  expect.userPlaysBefore = check_.userPlays();
  expect_ = std::move(expect);
  engine_.QueueTap(point);
  tapQueued_ = true;
  ++summary_.taps;
  return true;
}

void Autopilot::Check() {
  if (!expect_)
    return;
  const Expect expect = std::move(*expect_);
  expect_.reset();
  const auto fault = [this](const std::string& what) {
    ++summary_.tapFaults;
    if (summary_.firstViolations.size() < kViolationsKept)
      summary_.firstViolations.push_back("tap: " + what);
    ++summary_.violations;
    Log::Write("spades-sim: tap: " + what);
  };
  const int userPlays = check_.userPlays() - expect.userPlaysBefore;
  switch (expect.kind) {
    case Kind::kBidPick:
      if (ConfirmValue() != expect.value)
        fault("bid " + std::to_string(expect.value) + " tapped, the confirm shows " +
              ConfirmLabel());
      break;
    case Kind::kHint:
      if (ConfirmValue() < 0)
        fault("the hint left the confirm showing " + ConfirmLabel());
      break;
    case Kind::kBidInLock:
    case Kind::kBidCapped:
      if (ConfirmLabel() != expect.confirmBefore)
        fault("an ignored bid tap changed the confirm from " + expect.confirmBefore + " to " +
              ConfirmLabel());
      break;
    case Kind::kConfirm:
      if (Usable(BidPopup() != nullptr ? BidPopup()->Find("Confirm") : nullptr))
        fault("the confirm still takes taps after it was tapped");
      break;
    case Kind::kCard:
      if (userPlays != 1)
        fault("the tappable card " + expect.cardName + " was not thrown");
      break;
    case Kind::kLockedCard:
    case Kind::kOffTurnCard:
      if (userPlays != 0)
        fault("the locked card " + expect.cardName + " was thrown");
      break;
    case Kind::kChaosCovered:
      if (userPlays != 0)
        fault("a tap on a covered control threw a card");
      break;
    default:
      break;
  }
}

void Autopilot::PlanBidScript() {
  // The steps for one opening of the bid popup; delays are seconds after the step before.
  script_.clear();
  const auto add = [this](Kind kind, double delay, int value = 0) {
    script_.push_back(Action{kind, FramesFor(delay), value});
  };
  // A person looks at the popup once it has grown in before tapping anything.
  double delay = Between(1.1, 2.4);
  GameObject* hint = BidPopup() != nullptr ? BidPopup()->Find("Hint") : nullptr;
  const bool hinted = Usable(hint) && Chance(40);
  if (hinted) {
    add(Kind::kHint, delay);
    delay = Between(0.35, 1.0);
  }
  std::vector<int> capped;
  std::vector<int> open;
  for (int bid = 1; bid <= BiddingManager::kHighestBid; ++bid) {
    GameObject* button = BidButton(bid);
    if (!Shown(button))
      continue;
    (Usable(button) ? open : capped).push_back(bid);
  }
  if (!capped.empty() && Chance(50)) {
    add(Kind::kBidCapped, delay,
        capped[static_cast<std::size_t>(random_.Range(0, static_cast<int>(capped.size())))]);
    delay = Between(0.2, 0.8);
  }
  // The bid itself: now and then Nil, often near the hint when it was asked for.
  int choice = -1;  // -1 keeps what the popup shows
  const int roll = random_.Range(0, 100);
  if (roll < 12) {
    choice = 0;
  } else if (!(hinted && roll < 55) && !open.empty()) {
    // Low bids are the usual ones; the whole range still comes up.
    const int top = std::min<int>(static_cast<int>(open.size()), Chance(85) ? 5 : 13);
    choice = open[static_cast<std::size_t>(random_.Range(0, top))];
  }
  if (choice >= 0) {
    if (Chance(25) && open.size() > 1) {
      // First a different bid, then one or more taps inside its lock.
      const int other =
          open[static_cast<std::size_t>(random_.Range(0, static_cast<int>(open.size())))];
      add(Kind::kBidPick, delay, other);
      // Inside the lock, a button that would otherwise take the tap.
      int locked = choice;
      if (locked == other)
        locked = other == open.front() ? open.back() : open.front();
      const double lock = BiddingManager::kTapLockSeconds;
      add(Kind::kBidInLock, Between(0.02, lock - 0.05), locked);
      delay = lock + Between(0.05, 0.6);
    }
    add(Kind::kBidPick, delay, choice);
    delay = BiddingManager::kTapLockSeconds + Between(0.05, 0.9);
  }
  add(Kind::kConfirm, delay);
}

void Autopilot::NextBidStep() {
  if (script_.empty()) {
    session_ = Session::kNone;
    return;
  }
  Action next = script_.front();
  script_.erase(script_.begin());
  next.due += engine_.Frame();
  pending_ = next;
}

void Autopilot::Observe() {
  // A session ends once what it was for is gone from the screen.
  if (session_ == Session::kBid && !BidPopupOpen()) {
    session_ = Session::kNone;
    script_.clear();
    pending_.reset();
  }
  if (pending_)
    return;
  if (session_ == Session::kBid) {
    NextBidStep();
    if (pending_)
      return;
  }
  session_ = Session::kNone;

  // Popups first: they cover the table.
  GameObject* layout = lookup_.Find("alignmentPopup");
  if (Shown(layout)) {
    for (const char* name : {"alignmentOne", "alignmentTwo", "sortingLow", "sortingHigh"}) {
      if (Usable(layout->FindDeep(name))) {
        Plan(Kind::kLayout, Between(0.8, 2.0));
        return;
      }
    }
  }
  GameObject* newGame = lookup_.Find("newGamePopup");
  // After a start tap the popup still shows while it closes: one start per match.
  if (startTappedInMatch_ != check_.match() && Shown(newGame) &&
      (Usable(newGame->FindDeep("RelaxButton")) ||
       Usable(newGame->FindDeep("CompetitiveButton")))) {
    // Opened from the table's control in the middle of a match, it may also be closed.
    if (!check_.decided() && Usable(newGame->FindDeep("newCloseButton")) && Chance(40))
      Plan(Kind::kNewGameClose, Between(0.6, 2.0));
    else
      Plan(Kind::kStart, Between(0.8, 2.5));
    return;
  }
  for (std::size_t i = 0; i < std::size(kClosablePopups); ++i) {
    GameObject* popup = lookup_.Find(kClosablePopups[i].popup);
    if (Shown(popup) && Usable(popup->FindDeep(kClosablePopups[i].control))) {
      Plan(Kind::kClosePopup, Between(0.8, 2.5), static_cast<int>(i));
      return;
    }
  }
  GameObject* roundEnd = lookup_.Find("endTurnPopup");
  if (Shown(roundEnd) && Usable(roundEnd->FindDeep("finalButton"))) {
    Plan(Kind::kRoundEnd, Between(0.8, 3.0));
    return;
  }
  if (BidPopupOpen() && TurnManager::playerTurn() == 0) {
    session_ = Session::kBid;
    PlanBidScript();
    NextBidStep();
    return;
  }

  const int turn = TurnManager::playerTurn();
  const bool turnChanged = turn != lastTurnSeen_;
  lastTurnSeen_ = turn;
  if (turn == 0) {
    const std::vector<GameObject*> tappable = UserCards(true);
    if (!tappable.empty()) {
      const std::vector<GameObject*> locked = UserCards(false);
      if (!locked.empty() && Chance(15))
        Plan(Kind::kLockedCard, Between(0.3, 1.0));
      else
        Plan(Kind::kCard, Between(0.3, 1.4));
      return;
    }
  } else if (turnChanged && !check_.bidding() && !UserCards(false).empty() && Chance(10)) {
    Plan(Kind::kOffTurnCard, Between(0.05, 0.45));
    return;
  }
}

void Autopilot::Perform(const Action& action) {
  switch (action.kind) {
    case Kind::kBidPick:
    case Kind::kBidInLock:
    case Kind::kBidCapped: {
      GameObject* button = BidButton(action.value);
      if (Covered(button)) {
        DropBidSession();
        return;
      }
      if (action.kind == Kind::kBidPick && !Usable(button))
        return;  // the screen changed; the script goes on
      if (action.kind == Kind::kBidCapped && Usable(button))
        return;
      // A chaos tap that came in between (an emote and its picker) can push this step past
      // the lock of the pick before it; the tap would then rightly pick.
      // (The pick landed one frame after it was queued, and so does this tap.)
      if (action.kind == Kind::kBidInLock &&
          engine_.Frame() + 1 >= lastPickFrame_ + FramesFor(BiddingManager::kTapLockSeconds))
        return;
      if (action.value == 0 && action.kind == Kind::kBidPick)
        ++summary_.nilTaps;
      if (action.kind != Kind::kBidPick)
        ++summary_.ignoredTaps;
      if (TapObject(button, Expect{action.kind, action.value, {}, 0, {}, {}}) &&
          action.kind == Kind::kBidPick)
        lastPickFrame_ = engine_.Frame();
      return;
    }
    case Kind::kHint: {
      GameObject* hint = BidPopup() != nullptr ? BidPopup()->Find("Hint") : nullptr;
      if (Covered(hint)) {
        DropBidSession();
        return;
      }
      if (!Usable(hint))
        return;
      ++summary_.hintTaps;
      TapObject(hint, Expect{Kind::kHint, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kConfirm: {
      GameObject* confirm = BidPopup() != nullptr ? BidPopup()->Find("Confirm") : nullptr;
      if (Covered(confirm)) {
        DropBidSession();
        return;
      }
      if (!Usable(confirm))
        return;
      check_.ExpectUserBid(ConfirmValue());
      TapObject(confirm, Expect{Kind::kConfirm, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kCard:
    case Kind::kLockedCard:
    case Kind::kOffTurnCard: {
      const bool userTurn = TurnManager::playerTurn() == 0;
      if ((action.kind == Kind::kOffTurnCard) == userTurn)
        return;
      // Out of turn any card of the fan will do: none may be thrown.
      std::vector<GameObject*> cards = UserCards(action.kind == Kind::kCard);
      if (action.kind == Kind::kOffTurnCard) {
        const std::vector<GameObject*> open = UserCards(true);
        cards.insert(cards.end(), open.begin(), open.end());
      }
      // Only cards a finger can reach; a card wholly under its neighbours is no choice.
      std::erase_if(cards, [this](GameObject* card) { return !VisiblePoint(card); });
      if (cards.empty())
        return;
      GameObject* card =
          cards[static_cast<std::size_t>(random_.Range(0, static_cast<int>(cards.size())))];
      if (action.kind != Kind::kCard)
        ++summary_.ignoredTaps;
      TapObject(card, Expect{action.kind, 0, {}, 0, {}, card->name()});
      return;
    }
    case Kind::kLookAgain:
      return;
    case Kind::kClosePopup: {
      const ClosablePopup& entry = kClosablePopups[static_cast<std::size_t>(action.value)];
      GameObject* popup = lookup_.Find(entry.popup);
      GameObject* control = popup != nullptr ? popup->FindDeep(entry.control) : nullptr;
      if (!Reachable(control)) {
        LookAgain();
        return;
      }
      ++summary_.closeTaps;
      TapObject(control, Expect{Kind::kClosePopup, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kRoundEnd: {
      GameObject* roundEnd = lookup_.Find("endTurnPopup");
      GameObject* control = roundEnd != nullptr ? roundEnd->FindDeep("finalButton") : nullptr;
      if (!Reachable(control)) {
        LookAgain();
        return;
      }
      ++summary_.roundEndTaps;
      TapObject(control, Expect{Kind::kRoundEnd, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kStart:
    case Kind::kNewGameClose: {
      GameObject* popup = lookup_.Find("newGamePopup");
      if (popup == nullptr)
        return;
      if (action.kind == Kind::kNewGameClose) {
        GameObject* close = popup->FindDeep("newCloseButton");
        if (Reachable(close))
          TapObject(close, Expect{action.kind, 0, {}, 0, {}, {}});
        else
          LookAgain();
        return;
      }
      if (summary_.matches >= options_.matches) {
        // The run has dealt its matches: it ends once the last one is over; a popup opened
        // in the middle of it is closed instead.
        if (check_.decided())
          wantsToFinish_ = true;
        else
          TapObject(popup->FindDeep("newCloseButton"),
                    Expect{Kind::kNewGameClose, 0, {}, 0, {}, {}});
        return;
      }
      const bool competitive = options_.diff == "competative";
      GameObject* start = popup->FindDeep(competitive ? "CompetitiveButton" : "RelaxButton");
      if (!Reachable(start)) {
        LookAgain();
        return;
      }
      ++summary_.startTaps;
      startTappedInMatch_ = check_.match();
      TapObject(start, Expect{Kind::kStart, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kLayout: {
      GameObject* layout = lookup_.Find("alignmentPopup");
      if (!Shown(layout))
        return;
      std::vector<GameObject*> choices;
      for (const char* name : {"alignmentOne", "alignmentTwo", "sortingLow", "sortingHigh"}) {
        GameObject* choice = layout->FindDeep(name);
        if (Usable(choice) && engine_.HitTest(choice->position().xy()) == choice)
          choices.push_back(choice);
      }
      if (choices.empty()) {
        LookAgain();
        return;
      }
      ++summary_.layoutTaps;
      TapObject(
          choices[static_cast<std::size_t>(random_.Range(0, static_cast<int>(choices.size())))],
          Expect{Kind::kLayout, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kChaosNewGame: {
      GameObject* control = lookup_.Find("NewGameButton");
      if (summary_.matches >= options_.matches || !Shown(control))
        return;
      ++summary_.newGameTaps;
      if (engine_.HitTest(control->position().xy()) != control || !Usable(control))
        ++summary_.ignoredTaps;  // covered by a popup, or locked
      TapObject(control, Expect{Kind::kChaosNewGame, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kChaosEmote: {
      GameObject* picker = lookup_.Find("playerSmileContainer");
      if (Shown(picker)) {
        std::vector<GameObject*> faces;
        for (const char* name : {"SmileA", "SmileB", "SmileC", "SmileD", "SmileE", "SmileF"}) {
          GameObject* face = picker->FindDeep(name);
          if (Reachable(face))
            faces.push_back(face);
        }
        if (!faces.empty()) {
          ++summary_.emoteTaps;
          TapObject(
              faces[static_cast<std::size_t>(random_.Range(0, static_cast<int>(faces.size())))],
              Expect{Kind::kChaosEmote, 0, {}, 0, {}, {}});
        }
        return;
      }
      // The follow-up found no picker: the button's tap opened nothing (its guard held, or
      // a popup lies over it). Tapping it again would go on for as long as the popup stays,
      // and the autopilot would never get round to closing it.
      if (action.value == kEmoteFollowUp)
        return;
      GameObject* button = lookup_.Find("PlayerSmileButton");
      if (Shown(button)) {
        ++summary_.emoteTaps;
        TapObject(button, Expect{Kind::kChaosEmote, 0, {}, 0, {}, {}});
        // The picker's face follows shortly, as a person's second tap would.
        pending_ = Action{Kind::kChaosEmote, engine_.Frame() + FramesFor(Between(0.4, 1.2)),
                          kEmoteFollowUp};
      }
      return;
    }
    case Kind::kChaosCovered: {
      // A control that a popup covers, or one that is locked: the tap must do nothing.
      std::vector<GameObject*> candidates;
      for (GameObject* card : UserCards(false))
        candidates.push_back(card);
      for (const char* name : {"NewGameButton", "PlayerSmileButton", "finalButton", "Confirm"}) {
        if (GameObject* control = lookup_.Find(name))
          candidates.push_back(control);
      }
      // Kept only where whatever the tap lands on does nothing: a dimming layer, a popup's
      // background, a button that takes no taps. (A neighbour card under the finger could
      // rightly be thrown, so a card counts as covered only by something that is no card.)
      std::erase_if(candidates, [this](GameObject* object) {
        if (!Shown(object))
          return true;
        GameObject* hit = engine_.HitTest(object->position().xy());
        if (hit == nullptr || hit->GetComponent<Card>() != nullptr)
          return true;
        const Button* button = hit->GetComponent<Button>();
        if (button != nullptr)
          return button->interactable;
        return hit == object;
      });
      if (candidates.empty())
        return;
      GameObject* target = candidates[static_cast<std::size_t>(
          random_.Range(0, static_cast<int>(candidates.size())))];
      ++summary_.ignoredTaps;
      // Straight at its centre: whatever lies over it takes the tap.
      expect_ = Expect{Kind::kChaosCovered, 0, ConfirmLabel(), check_.userPlays(), target, {}};
      engine_.QueueTap(target->position().xy());
      tapQueued_ = true;
      ++summary_.taps;
      return;
    }
  }
}

void Autopilot::Step() {
  if (tapQueued_) {
    tapQueued_ = false;
    Check();
  }
  const std::uint64_t frame = engine_.Frame();
  if (options_.chaos && frame >= nextChaos_) {
    nextChaos_ = frame + FramesFor(Between(4.0, 45.0));
    if (!pending_ && !tapQueued_) {
      const int roll = random_.Range(0, 100);
      const Kind kind = roll < 30   ? Kind::kChaosNewGame
                        : roll < 65 ? Kind::kChaosEmote
                                    : Kind::kChaosCovered;
      Perform(Action{kind, frame, 0});
      if (tapQueued_)
        return;
    }
  }
  if (pending_ && frame >= pending_->due) {
    const Action action = *pending_;
    pending_.reset();
    Perform(action);
    if (tapQueued_ || pending_)
      return;
  }
  Observe();
}

// ---------------------------------------------------------------------------------------

// The preferences a table reads, written before it starts: the first-run values, then
// the options on top, with the session counted so the table's own first-run step leaves
// them alone.
void WriteStoredOptions(const SimOptions& options) {
  for (const StoredKey* entry : StorageKeys::kFirstRunWrites)
    PlayerPrefsManager::Write(*entry, entry->afterFirstRun);
  PlayerPrefsManager::SetAppSession();
  PlayerPrefsManager::SetGameType(options.mode);
  PlayerPrefsManager::SetGameLenght(options.length);
  PlayerPrefsManager::SetGameFlow(options.flow);
  PlayerPrefsManager::SetMercyRule(options.mercy);
}

// Nothing of the match is pending: no routine waits and no animation runs whose end
// could start the next step (a trick's box bounce starts the next turn).
bool MatchIdle(Engine& engine) {
  const ScopeId scope = engine.MatchScope();
  return scope == 0 ||
         (engine.Routines().CountInScope(scope) == 0 && engine.Tweens().CountInScope(scope) == 0);
}

}  // namespace

SimSummary RunSimulation(const SimOptions& options) {
  SimSummary summary;
  FakeServices fakes = MakeFakeServices();
  Engine::Config config;
  config.store = std::make_unique<MemoryStore>();
  config.random = std::make_unique<SeededRandom>(options.seed);
  config.calendar = std::make_unique<FixedCalendar>();
  config.services = std::make_unique<Services>(std::move(fakes.services));
  Engine engine(std::move(config));
  engine.MakeCurrent();
  RegisterGameScenes(engine);

  HistoryCheck check(summary, /*confirmsKnown=*/true);
  Micros lastActivity = engine.Now();
  HandHistory::Current().SetSink([&](const std::string& line) {
    check.Line(line);
    // Only the game's own events count as something happening: taps alone do not.
    lastActivity = engine.Now();
    if (options.record)
      options.record(line);
  });
  WriteStoredOptions(options);
  GeneralGameSettings::gameDiff() = options.diff;

  engine.LoadScene(kGameSceneName);
  Autopilot pilot(engine, options, summary, check);
  const Micros stallMicros = SecondsToMicros(kStallSeconds);
  // The match the simulator last ended itself, so it is not ended twice.
  int endedMatch = -1;
  std::optional<Micros> idleSince;
  const Micros idleGrace = SecondsToMicros(kIdleGraceSeconds);
  while (true) {
    pilot.Step();
    if (pilot.wantsToFinish())
      break;
    // Without a round end on the table the simulator ends each match itself after its
    // rounds; with or without one, a match with nothing left to do (no card play yet, or
    // a popup the autopilot does not know) is ended too, and so is one that runs away.
    // Each match is ended once: its number only moves on when the next one is dealt.
    if (MatchIdle(engine) && !pilot.Busy()) {
      if (!idleSince)
        idleSince = engine.Now();
    } else {
      idleSince.reset();
    }
    if (check.match() != endedMatch && !pilot.TapInFlight()) {
      const bool roundLimit = !pilot.TableHasRoundEnd() && check.roundsDone() >= options.rounds;
      const bool runaway = check.roundsDone() >= kMaxRoundsPerMatch;
      const bool idle = idleSince && engine.Now() - *idleSince >= idleGrace;
      if (roundLimit || runaway || idle) {
        if (runaway)
          Log::Write("spades-sim: match " + std::to_string(check.match()) + " ran past " +
                     std::to_string(kMaxRoundsPerMatch) + " rounds");
        if (summary.matches >= options.matches)
          break;
        DeckManager* driver = InstanceOf<DeckManager>();
        if (driver == nullptr) {
          Log::Write("spades-sim: the table has no match driver");
          summary.stalled = true;
          break;
        }
        if (check.match() > 0)
          ++summary.matchesEndedBySim;
        endedMatch = check.match();
        pilot.Forget();
        idleSince.reset();
        if (GeneralGameSettings::IsCompetitive())
          driver->StartCompetativeGame();
        else
          driver->StartRelaxGame();
        lastActivity = engine.Now();
        continue;
      }
    }
    if (engine.Now() - lastActivity > stallMicros) {
      Log::Write("spades-sim: nothing happened for " + std::to_string(kStallSeconds) +
                 " s in match " + std::to_string(check.match()));
      summary.stalled = true;
      break;
    }
    if (options.skipIdleFrames) {
      std::int64_t idleFrames = engine.SkippableFrames(kFrameMicros);
      if (const auto due = pilot.NextDue()) {
        const auto untilDue =
            static_cast<std::int64_t>(*due) - static_cast<std::int64_t>(engine.Frame()) - 1;
        idleFrames = std::min(idleFrames, std::max<std::int64_t>(0, untilDue));
      }
      // Stop at the frame where the idle match or the stall would be seen, as stepping
      // would.
      if (idleSince) {
        const std::int64_t untilIdle = (*idleSince + idleGrace - engine.Now()) / kFrameMicros;
        idleFrames = std::min(idleFrames, std::max<std::int64_t>(0, untilIdle - 1));
      }
      const std::int64_t untilStall = (lastActivity + stallMicros - engine.Now()) / kFrameMicros;
      idleFrames = std::min(idleFrames, std::max<std::int64_t>(0, untilStall));
      engine.SkipFrames(idleFrames, kFrameMicros);
      summary.frames += idleFrames;
    }
    engine.Tick(kFrameMicros);
    ++summary.frames;
    ++summary.framesStepped;
  }
  summary.virtualSeconds = MicrosToSeconds(engine.Now());
  HandHistory::Current().SetSink(nullptr);
  return summary;
}

HistoryReport CheckHandHistory(const std::vector<std::string>& lines) {
  SimSummary tally;
  HistoryCheck check(tally, /*confirmsKnown=*/false);
  for (const std::string& line : lines)
    check.Line(line);
  return HistoryReport{tally.violations, tally.firstViolations};
}

std::string SimSummaryJson(const SimSummary& summary, const SimOptions& options,
                           double wallSeconds) {
  JsonLine line;
  line.Field("summary", "spades-sim")
      .Number("seed", static_cast<long long>(options.seed))
      .Field("mode", options.mode)
      .Field("diff", options.diff)
      .Field("length", options.length)
      .Field("flow", options.flow)
      .Field("mercy", options.mercy)
      .Field("rounds", options.rounds)
      .Bool("chaos", options.chaos)
      .Field("matches", summary.matches)
      .Field("deals", summary.deals)
      .Field("matchesFinished", summary.matchesFinished)
      .Field("abandoned", summary.abandoned)
      .Field("matchesEndedBySim", summary.matchesEndedBySim)
      .Field("startSeats", std::vector<int>(summary.startSeats.begin(), summary.startSeats.end()))
      .Field("patterns", std::vector<int>(summary.patterns.begin(), summary.patterns.end()))
      .Field("bids", std::vector<int>(summary.bids.begin(), summary.bids.end()))
      .Field("userBids", std::vector<int>(summary.userBids.begin(), summary.userBids.end()))
      .Field("nilBids", summary.nilBids)
      .Field("cardsPlayed", summary.cardsPlayed)
      .Field("userCards", summary.userCards)
      .Field("tricks", summary.tricks)
      .Field("roundsPlayed", summary.roundsPlayed)
      .Field("roundEvents", summary.roundEvents)
      .Field("taps", summary.taps)
      .Field("hintTaps", summary.hintTaps)
      .Field("nilTaps", summary.nilTaps)
      .Field("ignoredTaps", summary.ignoredTaps)
      .Field("tapFaults", summary.tapFaults)
      .Field("roundEndTaps", summary.roundEndTaps)
      .Field("startTaps", summary.startTaps)
      .Field("layoutTaps", summary.layoutTaps)
      .Field("closeTaps", summary.closeTaps)
      .Field("newGameTaps", summary.newGameTaps)
      .Field("emoteTaps", summary.emoteTaps)
      .Field("violations", summary.violations)
      .Field("firstViolations", summary.firstViolations)
      .Number("frames", summary.frames)
      .Number("framesStepped", summary.framesStepped)
      .Millis("virtualSeconds", std::llround(summary.virtualSeconds * 1000.0))
      .Millis("wallSeconds", std::llround(wallSeconds * 1000.0))
      .Bool("stalled", summary.stalled);
  return line.str();
}
