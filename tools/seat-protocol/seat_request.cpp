#include "tools/seat-protocol/seat_request.h"

#include <algorithm>
#include <sstream>

#include "engine/json/json_value.h"
#include "engine/json_line.h"
#include "match/card.h"
#include "match/house_rules.h"
#include "match/scoring.h"
#include "match/trick_rules.h"
#include "match/turn_order.h"

namespace seat_protocol {

namespace {

constexpr std::string_view kTeam = "team";
constexpr int kHighestBid = cards::kRanks;
constexpr int kLargestScore = 1000000;

std::array<int, 4> OrderOf(int firstSeat, std::string_view flow) {
  std::array<int, 4> order{};
  int seat = firstSeat;
  for (int& at : order) {
    at = seat;
    seat = turn_order::NextSeat(seat, flow);
  }
  return order;
}

template <class T>
std::string ListOf(const std::vector<T>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += i ? "," : "";
    if constexpr (std::is_same_v<T, std::string>)
      out += JsonLine::Quote(items[i]);
    else
      out += std::to_string(items[i]);
  }
  return out + "]";
}

// The reader's checks, each stopping at the first fault with its reason.
class Reader {
 public:
  explicit Reader(const JsonValue& root) : root_(root) {}

  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }

  const JsonValue* Member(std::string_view name) {
    const JsonValue* value = root_.Find(name);
    if (value == nullptr)
      Fail("no \"" + std::string(name) + "\"");
    return value;
  }

  std::optional<int> Int(const JsonValue* value, std::string_view name, int low, int high) {
    if (!ok() || value == nullptr)
      return std::nullopt;
    const std::optional<int> number = value->AsInt();
    if (!number || *number < low || *number > high) {
      Fail("\"" + std::string(name) + "\" is not a whole number from " + std::to_string(low) +
           " to " + std::to_string(high));
      return std::nullopt;
    }
    return number;
  }
  std::optional<int> Int(std::string_view name, int low, int high) {
    return Int(Member(name), name, low, high);
  }

  std::optional<std::string> Text(std::string_view name,
                                  std::initializer_list<const char*> allowed) {
    const JsonValue* value = Member(name);
    if (!ok())
      return std::nullopt;
    if (value->IsString()) {
      for (const char* one : allowed) {
        if (value->text() == one)
          return value->text();
      }
    }
    std::string names;
    for (const char* one : allowed)
      names += std::string(names.empty() ? "" : " or ") + "\"" + one + "\"";
    Fail("\"" + std::string(name) + "\" is not " + names);
    return std::nullopt;
  }

  std::optional<bool> Bool(std::string_view name) {
    const JsonValue* value = Member(name);
    if (!ok())
      return std::nullopt;
    if (value->kind() != JsonValue::Kind::kBool) {
      Fail("\"" + std::string(name) + "\" is not true or false");
      return std::nullopt;
    }
    return value->boolean();
  }

  const std::vector<JsonValue>* Array(std::string_view name, std::size_t most) {
    const JsonValue* value = Member(name);
    if (!ok())
      return nullptr;
    if (!value->IsArray() || value->items().size() > most) {
      Fail("\"" + std::string(name) + "\" is not a list of at most " + std::to_string(most));
      return nullptr;
    }
    return &value->items();
  }

  std::optional<std::array<int, 4>> Four(std::string_view name, int low, int high) {
    const std::vector<JsonValue>* items = Array(name, 4);
    if (items == nullptr)
      return std::nullopt;
    if (items->size() != 4) {
      Fail("\"" + std::string(name) + "\" does not hold four numbers");
      return std::nullopt;
    }
    std::array<int, 4> four{};
    for (std::size_t i = 0; i < 4; ++i) {
      const std::optional<int> one = Int(&(*items)[i], name, low, high);
      if (!one)
        return std::nullopt;
      four[i] = *one;
    }
    return four;
  }

  std::optional<std::string> Card(const JsonValue& value, std::string_view name) {
    if (!value.IsString() || !cards::IsCard(value.text())) {
      Fail("\"" + std::string(name) + "\" holds something that is not a card");
      return std::nullopt;
    }
    return value.text();
  }

  void Fail(std::string why) {
    if (error_.empty())
      error_ = std::move(why);
  }

 private:
  const JsonValue& root_;
  std::string error_;
};

bool Contains(const std::vector<std::string>& list, const std::string& card) {
  return std::find(list.begin(), list.end(), card) != list.end();
}

// The round's throws must come in turn: the first bidder leads, each trick's winner leads
// the next, and the deciding seat is the one in turn.
std::string CheckThrows(const SeatRequest& request) {
  trick_rules::Trick trick;
  int turn = request.view.firstSeat;
  std::vector<std::string> seen = request.view.hand;
  for (const trick_rules::TrickCard& play : request.view.plays) {
    if (play.seat != turn)
      return "a throw by seat " + std::to_string(play.seat) + " when seat " + std::to_string(turn) +
             " was in turn";
    if (Contains(seen, play.card))
      return play.card + " is thrown twice or is also in the hand";
    seen.push_back(play.card);
    trick_rules::RecordCard(trick, play.card, play.seat);
    turn = turn_order::NextSeat(turn, request.view.flow);
    if (trick.playCount() == cards::kSeats) {
      const std::optional<trick_rules::TrickWinner> winner = trick_rules::PickWinnerCard(trick);
      turn = winner ? winner->seat : turn;
      trick = {};
    }
  }
  if (request.ask == Ask::kPlay && turn != request.view.seat)
    return "seat " + std::to_string(request.view.seat) + " is asked to play when seat " +
           std::to_string(turn) + " is in turn";
  return {};
}

std::optional<JsonValue> ObjectLine(std::string_view line, std::string& error) {
  if (line.find('\n') != std::string_view::npos) {
    error = "more than one line";
    return std::nullopt;
  }
  std::string why;
  std::optional<JsonValue> value = ParseJson(line, why);
  if (!value) {
    error = "not JSON (" + why + ")";
    return std::nullopt;
  }
  if (!value->IsObject()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::vector<int> LegalBids(const expert::SeatView& view) {
  int most = kHighestBid;
  if (view.gameMode == kTeam && cards::IsSeat(view.seat)) {
    const int partnerBid = view.bids[static_cast<std::size_t>(cards::PartnerOf(view.seat))];
    most = kHighestBid - std::max(0, partnerBid);
  }
  const bool solo = view.gameMode != kTeam;
  const int partnerBid = solo || !cards::IsSeat(view.seat)
                             ? -1
                             : view.bids[static_cast<std::size_t>(cards::PartnerOf(view.seat))];
  std::vector<int> bids;
  for (int bid = 0; bid <= most; ++bid) {
    if (house_rules::MinimumBidRefusal(view.rules, solo, partnerBid, bid).empty())
      bids.push_back(bid);
  }
  return bids;
}

std::string EncodeRequest(const SeatRequest& request) {
  const expert::SeatView& view = request.view;
  const bool solo = view.gameMode != kTeam;
  std::array<int, 4> scores = view.totals.playerScores;
  if (!solo) {
    for (int seat = 0; seat < cards::kSeats; ++seat)
      scores[static_cast<std::size_t>(seat)] =
          cards::IsTeamB(seat) ? view.totals.teamBScore : view.totals.teamAScore;
  }
  const std::array<int, 4> order = OrderOf(view.firstSeat, view.flow);
  std::ostringstream out;
  out << "{\"v\":" << kVersion << ",\"ask\":\"" << (request.ask == Ask::kBid ? "bid" : "play")
      << "\",\"seat\":" << view.seat << ",\"mode\":" << JsonLine::Quote(view.gameMode)
      << ",\"target\":" << view.target << ",\"nil\":" << view.nilValue
      << ",\"mercy\":" << (view.mercy == scoring::kMercyRuleOn ? "true" : "false")
      << ",\"flow\":" << JsonLine::Quote(view.flow)
      << ",\"order\":" << ListOf(std::vector<int>(order.begin(), order.end()))
      << ",\"scores\":" << ListOf(std::vector<int>(scores.begin(), scores.end()))
      << ",\"hand\":" << ListOf(view.hand)
      << ",\"bids\":" << ListOf(std::vector<int>(view.bids.begin(), view.bids.end()))
      << ",\"plays\":[";
  for (std::size_t i = 0; i < view.plays.size(); ++i)
    out << (i ? "," : "") << "[" << view.plays[i].seat << "," << JsonLine::Quote(view.plays[i].card)
        << "]";
  out << "],\"broken\":" << (request.broken ? "true" : "false") << ",\"legal\":"
      << (request.ask == Ask::kBid ? ListOf(request.legalBids) : ListOf(request.legalCards));
  // The house rules' fields, only when a rule is on: a table without them asks as always.
  if (view.rules.AnyOn())
    out << ",\"rules\":" << house_rules::RulesObject(view.rules).str();
  if (view.rules.bags) {
    // The bags not yet paid for, shaped as `scores`.
    std::array<int, 4> bags = view.totals.playerBags;
    if (!solo) {
      for (int seat = 0; seat < cards::kSeats; ++seat)
        bags[static_cast<std::size_t>(seat)] =
            cards::IsTeamB(seat) ? view.totals.teamBBags : view.totals.teamABags;
    }
    out << ",\"bags\":" << ListOf(std::vector<int>(bags.begin(), bags.end()));
  }
  std::vector<int> blindSeats;
  for (int seat = 0; seat < cards::kSeats; ++seat) {
    if (view.blind[static_cast<std::size_t>(seat)])
      blindSeats.push_back(seat);
  }
  if (!blindSeats.empty())
    out << ",\"blindNils\":" << ListOf(blindSeats);
  if (request.ask == Ask::kBid && request.blindNil)
    out << ",\"blindNilOffered\":true";
  out << "}";
  return out.str();
}

std::optional<SeatRequest> ParseRequest(std::string_view line, std::string& error) {
  const std::optional<JsonValue> root = ObjectLine(line, error);
  if (!root)
    return std::nullopt;
  Reader read(*root);
  SeatRequest request;
  expert::SeatView& view = request.view;
  read.Int("v", kVersion, kVersion);
  const std::optional<std::string> ask = read.Text("ask", {"bid", "play"});
  request.ask = ask == std::optional<std::string>("bid") ? Ask::kBid : Ask::kPlay;
  view.seat = read.Int("seat", 0, cards::kSeats - 1).value_or(0);
  view.gameMode = read.Text("mode", {"team", "solo"}).value_or("team");
  view.target = read.Int("target", 1, kLargestScore).value_or(0);
  view.nilValue = read.Int("nil", 0, kLargestScore).value_or(0);
  view.mercy = read.Bool("mercy").value_or(false) ? scoring::kMercyRuleOn : 0;
  view.flow = read.Text("flow", {"clock", "anticlock"}).value_or("clock");
  const std::optional<std::array<int, 4>> order = read.Four("order", 0, cards::kSeats - 1);
  if (order && *order != OrderOf((*order)[0], view.flow))
    read.Fail("\"order\" is not the seats in the order of \"flow\"");
  view.firstSeat = order ? (*order)[0] : 0;
  const std::optional<std::array<int, 4>> scores =
      read.Four("scores", -kLargestScore, kLargestScore);
  if (scores) {
    view.totals.playerScores = *scores;
    view.totals.teamAScore = (*scores)[0];
    view.totals.teamBScore = (*scores)[1];
  }
  if (const std::vector<JsonValue>* hand = read.Array("hand", cards::kHandSize)) {
    for (const JsonValue& card : *hand) {
      const std::optional<std::string> name = read.Card(card, "hand");
      if (!name)
        break;
      if (Contains(view.hand, *name))
        read.Fail("\"hand\" holds " + *name + " twice");
      view.hand.push_back(*name);
    }
  }
  view.bids = read.Four("bids", -1, kHighestBid).value_or(std::array<int, 4>{-1, -1, -1, -1});
  if (const std::vector<JsonValue>* plays = read.Array("plays", cards::kDeckSize)) {
    for (const JsonValue& play : *plays) {
      if (!play.IsArray() || play.items().size() != 2) {
        read.Fail("\"plays\" holds something that is not a [seat, card] pair");
        break;
      }
      const std::optional<int> seat = read.Int(&play.items()[0], "plays", 0, cards::kSeats - 1);
      const std::optional<std::string> card = read.Card(play.items()[1], "plays");
      if (!seat || !card)
        break;
      view.plays.push_back({*card, *seat});
    }
  }
  request.broken = read.Bool("broken").value_or(false);
  // The house rules' fields are there only when a rule is on.
  if (const JsonValue* rules = root->Find("rules"); rules != nullptr && read.ok()) {
    std::vector<std::string> problems;
    view.rules = house_rules::ReadRules(*rules, &problems);
    if (!problems.empty())
      read.Fail("\"rules\": " + problems.front());
  }
  if (view.rules.bags && read.ok()) {
    if (const std::optional<std::array<int, 4>> bags = read.Four("bags", 0, kLargestScore)) {
      view.totals.playerBags = *bags;
      view.totals.teamABags = (*bags)[0];
      view.totals.teamBBags = (*bags)[1];
    }
  }
  if (root->Find("blindNils") != nullptr && read.ok()) {
    if (const std::vector<JsonValue>* seats = read.Array("blindNils", cards::kSeats)) {
      for (const JsonValue& seat : *seats) {
        const std::optional<int> one = read.Int(&seat, "blindNils", 0, cards::kSeats - 1);
        if (!one)
          break;
        if (view.bids[static_cast<std::size_t>(*one)] != 0)
          read.Fail("\"blindNils\" names seat " + std::to_string(*one) + ", which bid no Nil");
        view.blind[static_cast<std::size_t>(*one)] = true;
      }
    }
  }
  if (root->Find("blindNilOffered") != nullptr && read.ok())
    request.blindNil = read.Bool("blindNilOffered").value_or(false) && request.ask == Ask::kBid;
  if (request.ask == Ask::kBid) {
    if (read.ok() && (view.bids[static_cast<std::size_t>(view.seat)] != -1 || !view.plays.empty()))
      read.Fail("a bid is asked of a seat that has bid, or after the first throw");
    if (const std::vector<JsonValue>* legal = read.Array("legal", kHighestBid + 1)) {
      for (const JsonValue& bid : *legal) {
        const std::optional<int> one = read.Int(&bid, "legal", 0, kHighestBid);
        if (!one)
          break;
        request.legalBids.push_back(*one);
      }
    }
  } else if (const std::vector<JsonValue>* legal = read.Array("legal", cards::kHandSize)) {
    for (const JsonValue& card : *legal) {
      const std::optional<std::string> name = read.Card(card, "legal");
      if (!name)
        break;
      if (!Contains(view.hand, *name))
        read.Fail("\"legal\" names " + *name + ", which is not in the hand");
      request.legalCards.push_back(*name);
    }
  }
  if (read.ok() && request.legalBids.empty() && request.legalCards.empty())
    read.Fail("\"legal\" is empty");
  if (read.ok()) {
    if (std::string wrong = CheckThrows(request); !wrong.empty())
      read.Fail(std::move(wrong));
  }
  if (!read.ok()) {
    error = read.error();
    return std::nullopt;
  }
  return request;
}

std::string BidReply(int bid, bool blind) {
  JsonLine line;
  line.Field("bid", bid);
  if (blind)
    line.Bool("blind", true);
  return line.str();
}

std::string CardReply(std::string_view card) {
  return JsonLine().Field("card", card).str();
}

std::optional<int> ParseBidReply(std::string_view line, const std::vector<int>& legal,
                                 std::string& error, bool* blind) {
  const std::optional<JsonValue> root = ObjectLine(line, error);
  if (!root)
    return std::nullopt;
  const JsonValue* bid = root->Find("bid");
  const std::optional<int> number = bid ? bid->AsInt() : std::nullopt;
  if (!number) {
    error = "no whole-number \"bid\"";
    return std::nullopt;
  }
  if (std::find(legal.begin(), legal.end(), *number) == legal.end()) {
    error = "the bid " + std::to_string(*number) + " is not one of the legal bids";
    return std::nullopt;
  }
  if (const JsonValue* blindField = root->Find("blind")) {
    if (blindField->kind() != JsonValue::Kind::kBool) {
      error = "\"blind\" is not true or false";
      return std::nullopt;
    }
    if (blindField->boolean()) {
      if (blind == nullptr) {
        error = "a Blind Nil, which the seat was not offered";
        return std::nullopt;
      }
      if (*number != 0) {
        error = "a blind bid of " + std::to_string(*number) + ": only a Nil is bid blind";
        return std::nullopt;
      }
      *blind = true;
    }
  }
  return number;
}

std::optional<std::string> ParseCardReply(std::string_view line,
                                          const std::vector<std::string>& legal,
                                          std::string& error) {
  const std::optional<JsonValue> root = ObjectLine(line, error);
  if (!root)
    return std::nullopt;
  const JsonValue* card = root->Find("card");
  if (card == nullptr || !card->IsString()) {
    error = "no \"card\" text";
    return std::nullopt;
  }
  if (!Contains(legal, card->text())) {
    error = "the card \"" + card->text().substr(0, 20) + "\" is not one of the legal cards";
    return std::nullopt;
  }
  return card->text();
}

}  // namespace seat_protocol
