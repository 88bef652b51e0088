#include "tools/spades-sim/history_tally.h"

#include <cstddef>

#include "engine/json/json_value.h"

namespace {

// An absent member gives nullopt rather than 0, because 0 is a real seat and a real bid.
std::optional<int> IntOf(const JsonValue& event, std::string_view name) {
  const JsonValue* value = event.Find(name);
  return value != nullptr ? value->AsInt() : std::nullopt;
}

std::string TextOf(const JsonValue& event, std::string_view name) {
  const JsonValue* value = event.Find(name);
  return value != nullptr && value->IsString() ? value->text() : std::string();
}

// A count by value, for values that fit the table; others are the checker's to report.
template <std::size_t N>
void CountIn(std::array<int, N>& counts, std::optional<int> value, int first = 0) {
  // With first 1 and five slots, value 1 lands in slot 0 and 5 in slot 4, while 0 and 6 are
  // dropped.
  if (value && *value >= first && *value - first < static_cast<int>(N))
    ++counts[static_cast<std::size_t>(*value - first)];
}

}  // namespace

void HistoryTally::Line(std::string_view line) {
  Check(line);
  Tally(line);
}

void HistoryTally::Check(std::string_view line) {
  checker_.CheckLine(line, ++lines_);
  // The checker keeps the first few in words; the rest only count.
  const auto& kept = checker_.firstViolations();
  // AddSimViolation already raises summary_.violations, so violationsCounted_ moves along with
  // each one passed on; otherwise the sum below would count it twice.
  for (; violationsSeen_ < kept.size(); ++violationsSeen_, ++violationsCounted_) {
    const history_check::Violation& v = kept[violationsSeen_];
    AddSimViolation(summary_,
                    "history: line " + std::to_string(v.line) + " " + v.kind + ": " + v.detail);
  }
  // If a line takes the checker's total from 4 to 7 and only one more was kept in words, the loop
  // counts that one and this adds the other 2.
  summary_.violations += static_cast<int>(checker_.violationCount() - violationsCounted_);
  violationsCounted_ = checker_.violationCount();
}

void HistoryTally::Tally(std::string_view line) {
  std::string error;
  const std::optional<JsonValue> parsed = ParseJson(line, error);
  if (!parsed || !parsed->IsObject())
    return;  // the checker has reported it
  const JsonValue& event = *parsed;
  const std::string name = TextOf(event, "event");
  if (name == "match") {
    ++summary_.matches;
    match_ = IntOf(event, "match").value_or(match_ + 1);
    CountIn(summary_.startSeats, IntOf(event, "start"));
    decided_ = false;
    roundsDone_ = 0;
    userPlays_ = 0;
    inRound_ = false;
    expectedUserBid_.reset();
  } else if (name == "deal") {
    ++summary_.deals;
    CountIn(summary_.patterns, IntOf(event, "pattern"), 1);
    inRound_ = true;
    bidCount_ = 0;
    tricksThisRound_ = 0;
  } else if (name == "bid") {
    const std::optional<int> seat = IntOf(event, "seat");
    const std::optional<int> bid = IntOf(event, "bid");
    if (!bid || *bid < 0 || *bid > 13)
      return;
    ++summary_.bids[static_cast<std::size_t>(*bid)];
    if (*bid == 0)
      ++summary_.nilBids;
    if (seat == 0) {
      ++summary_.userBids[static_cast<std::size_t>(*bid)];
      if (!expectedUserBid_)
        AddSimViolation(summary_, "seat A bid " + std::to_string(*bid) + " in match " +
                                      std::to_string(match_) + " without a confirm tap");
      else if (*expectedUserBid_ != *bid)
        AddSimViolation(summary_, "seat A bid " + std::to_string(*bid) + " in match " +
                                      std::to_string(match_) + " but confirmed " +
                                      std::to_string(*expectedUserBid_));
      expectedUserBid_.reset();
    }
    ++bidCount_;
  } else if (name == "play") {
    ++summary_.cardsPlayed;
    if (IntOf(event, "seat") == 0) {
      ++summary_.userCards;
      ++userPlays_;
    }
  } else if (name == "trick") {
    ++summary_.tricks;
    if (++tricksThisRound_ == 13) {
      ++roundsDone_;
      ++summary_.roundsPlayed;
    }
  } else if (name == "round") {
    ++summary_.roundEvents;
    const std::string end = TextOf(event, "end");
    if (end == "win" || end == "lose") {
      decided_ = true;
      ++summary_.matchesFinished;
    }
  } else if (name == "abandon") {
    ++summary_.abandoned;
  } else if (name == "undo") {
    ++summary_.undos;
    // A card that completed a trick takes that trick back too.
    const int trick = IntOf(event, "trick").value_or(tricksThisRound_ + 1);
    if (tricksThisRound_ >= trick) {
      summary_.tricks -= tricksThisRound_ - (trick - 1);
      tricksThisRound_ = trick - 1;
    }
  } else if (name == "claim") {
    ++summary_.claims;
  }
}
