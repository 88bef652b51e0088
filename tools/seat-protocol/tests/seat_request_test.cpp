#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/house_rules.h"
#include "tools/seat-protocol/seat_request.h"

namespace {

using seat_protocol::Ask;
using seat_protocol::SeatRequest;

// The request of the protocol's own example, made from a seat's view.
SeatRequest Example() {
  SeatRequest request;
  request.ask = Ask::kPlay;
  expert::SeatView& view = request.view;
  view.seat = 2;
  view.gameMode = "team";
  view.target = 250;
  view.nilValue = 50;
  view.mercy = 1;
  view.flow = "clock";
  view.firstSeat = 0;
  view.totals.teamAScore = 120;
  view.totals.teamBScore = 85;
  view.hand = {"S01", "H10", "D04"};
  view.bids = {4, 3, 0, 5};
  view.plays = {{"D07", 0}, {"D11", 3}};
  request.legalCards = {"D04"};
  return request;
}

const char* kExampleLine =
    R"({"v":1,"ask":"play","seat":2,"mode":"team","target":250,"nil":50,"mercy":true,)"
    R"("flow":"clock","order":[0,3,2,1],"scores":[120,85,120,85],"hand":["S01","H10","D04"],)"
    R"("bids":[4,3,0,5],"plays":[[0,"D07"],[3,"D11"]],"broken":false,"legal":["D04"]})";

}  // namespace

TEST(SeatRequest, EncodesTheExampleAndReadsItBack) {
  EXPECT_EQ(seat_protocol::EncodeRequest(Example()), kExampleLine);
  std::string error;
  const std::optional<SeatRequest> read = seat_protocol::ParseRequest(kExampleLine, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(seat_protocol::EncodeRequest(*read), kExampleLine);
  EXPECT_EQ(read->view.firstSeat, 0);
  EXPECT_EQ(read->view.totals.teamBScore, 85);
  EXPECT_EQ(read->view.plays[1].seat, 3);
}

TEST(SeatRequest, RefusesWhatIsNotARequest) {
  struct Case {
    const char* what;
    std::string from;  // replaced in the example line
    std::string to;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{\"v\":1", "{\"v\":1,,", "not JSON"},
      {"another version", "\"v\":1", "\"v\":2", "\"v\""},
      {"an unknown ask", "\"play\"", "\"pass\"", "\"ask\""},
      {"a seat out of range", "\"seat\":2", "\"seat\":4", "\"seat\""},
      {"a missing field", "\"nil\":50,", "", "no \"nil\""},
      {"mercy as a number", "\"mercy\":true", "\"mercy\":1", "\"mercy\""},
      {"an order against the flow", "[0,3,2,1]", "[0,1,2,3]", "\"order\""},
      {"three scores", "[120,85,120,85]", "[120,85,120]", "four"},
      {"a hand card that is no card", "\"H10\"", "\"H14\"", "not a card"},
      {"a card twice in the hand", "\"S01\",\"H10\"", "\"S01\",\"S01\"", "twice"},
      {"a throw out of turn", "[3,\"D11\"]", "[1,\"D11\"]", "in turn"},
      {"a thrown card also in the hand", "[3,\"D11\"]", "[3,\"D04\"]", "also in the hand"},
      {"a legal card not in the hand", "\"legal\":[\"D04\"]", "\"legal\":[\"D05\"]",
       "not in the hand"},
      {"nothing legal", "\"legal\":[\"D04\"]", "\"legal\":[]", "empty"},
      {"the wrong seat in turn", "\"seat\":2", "\"seat\":1", "in turn"},
  };
  for (const Case& c : cases) {
    std::string line = kExampleLine;
    const std::size_t at = line.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    line.replace(at, c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(seat_protocol::ParseRequest(line, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(SeatRequest, LegalBidsKeepAPartnershipWithinThirteen) {
  expert::SeatView view;
  view.seat = 2;
  view.bids = {9, 3, -1, -1};
  EXPECT_EQ(seat_protocol::LegalBids(view), (std::vector<int>{0, 1, 2, 3, 4}));
  view.bids = {13, 3, -1, -1};
  EXPECT_EQ(seat_protocol::LegalBids(view), (std::vector<int>{0}));
  view.bids = {0, 3, -1, -1};
  EXPECT_EQ(seat_protocol::LegalBids(view).size(), 14u) << "a Nil partner leaves all thirteen";
  view.gameMode = "solo";
  view.bids = {9, 3, -1, -1};
  EXPECT_EQ(seat_protocol::LegalBids(view).size(), 14u);
}

TEST(SeatReply, TakesOnlyALegalAnswerOnOneLine) {
  const std::vector<int> bids = {0, 1, 2, 3};
  const std::vector<std::string> cards = {"D04", "S13"};
  struct Case {
    const char* line;
    bool bid;  // else a card
    bool ok;
  };
  const std::vector<Case> cases = {
      {R"({"bid":2})", true, true},
      {R"({"bid":0,"note":"nil"})", true, true},
      {R"({"bid":4})", true, false},
      {R"({"bid":2.5})", true, false},
      {R"({"bid":"2"})", true, false},
      {R"({"card":"D04"})", true, false},
      {"2", true, false},
      {R"({"bid":2}
{"bid":2})",
       true, false},
      {R"({"card":"S13"})", false, true},
      {R"({"card":"S12"})", false, false},
      {R"({"card":"s13"})", false, false},
      {R"({"card":["S13"]})", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    std::string error;
    const bool ok = c.bid ? seat_protocol::ParseBidReply(c.line, bids, error).has_value()
                          : seat_protocol::ParseCardReply(c.line, cards, error).has_value();
    EXPECT_EQ(ok, c.ok) << c.line << ": " << error;
    EXPECT_EQ(error.empty(), c.ok) << c.line;
  }
  std::string error;
  EXPECT_EQ(seat_protocol::ParseBidReply(seat_protocol::BidReply(3), bids, error), 3);
  EXPECT_EQ(seat_protocol::ParseCardReply(seat_protocol::CardReply("S13"), cards, error), "S13");
}

TEST(SeatRequest, CarriesTheHouseRulesTheBagsAndTheBlindNils) {
  SeatRequest request;
  request.ask = Ask::kBid;
  expert::SeatView& view = request.view;
  view.seat = 3;
  view.firstSeat = 0;
  view.hand = {"S13", "H02"};
  view.bids = {4, 0, -1, -1};
  view.blind = {false, true, false, false};
  view.totals.teamAScore = 220;
  view.totals.teamBScore = 40;
  view.totals.teamABags = 7;
  view.totals.teamBBags = 2;
  std::string error;
  ASSERT_TRUE(house_rules::ParseRuleList("bags,blind-nil,min-bid-4", view.rules, error));
  request.legalBids = seat_protocol::LegalBids(view);
  request.blindNil = false;
  const std::string line = seat_protocol::EncodeRequest(request);
  for (const char* part : {R"("rules":{"bags":true,"blindNil":true,"minBid":4})",
                           R"("bags":[7,2,7,2])", R"("blindNils":[1])", R"("legal":[4,5,)"}) {
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  }
  EXPECT_EQ(line.find("blindNilOffered"), std::string::npos) << "not offered: " << line;
  const std::optional<SeatRequest> read = seat_protocol::ParseRequest(line, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(seat_protocol::EncodeRequest(*read), line);
  EXPECT_EQ(read->view.rules, view.rules);
  EXPECT_EQ(read->view.totals.teamABags, 7);
  EXPECT_EQ(read->view.blind, view.blind);
  EXPECT_EQ(read->legalBids.front(), 4) << "a Nil partner: this seat bids 4 at least";

  // A seat that may bid Blind Nil is told so.
  view.bids = {4, 3, -1, -1};
  view.blind = {};
  request.legalBids = seat_protocol::LegalBids(view);
  request.blindNil = true;
  const std::string offered = seat_protocol::EncodeRequest(request);
  const std::optional<SeatRequest> readOffer = seat_protocol::ParseRequest(offered, error);
  ASSERT_TRUE(readOffer) << error;
  EXPECT_TRUE(readOffer->blindNil);
  EXPECT_EQ(seat_protocol::EncodeRequest(*readOffer), offered);

  // What a request under rules may not say.
  struct Case {
    const char* what;
    std::string from;
    std::string to;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"no bags under the bags rule", R"(,"bags":[7,2,7,2])", "", "no \"bags\""},
      {"a rule value no rule takes", R"("minBid":4)", R"("minBid":3)", "\"rules\""},
      {"a blind seat that bid no Nil", R"("blindNils":[1])", R"("blindNils":[0])", "no Nil"},
  };
  for (const Case& c : cases) {
    std::string bad = line;
    const std::size_t at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    bad.replace(at, c.from.size(), c.to);
    std::string why;
    EXPECT_FALSE(seat_protocol::ParseRequest(bad, why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

TEST(SeatReply, TakesABlindNilOnlyWhereOffered) {
  const std::vector<int> bids = {0, 1, 2, 3};
  struct Case {
    const char* line;
    bool offered;
    bool ok;
    bool blind;
  };
  const std::vector<Case> cases = {
      {R"({"bid":0,"blind":true})", true, true, true},
      {R"({"bid":0,"blind":false})", true, true, false},
      {R"({"bid":2})", true, true, false},
      {R"({"bid":0,"blind":true})", false, false, false},
      {R"({"bid":2,"blind":true})", true, false, false},
      {R"({"bid":0,"blind":"yes"})", true, false, false},
  };
  for (const Case& c : cases) {
    std::string error;
    bool blind = false;
    const bool ok =
        seat_protocol::ParseBidReply(c.line, bids, error, c.offered ? &blind : nullptr).has_value();
    EXPECT_EQ(ok, c.ok) << c.line << ": " << error;
    EXPECT_EQ(blind, c.blind) << c.line;
  }
  std::string error;
  bool blind = false;
  EXPECT_EQ(seat_protocol::ParseBidReply(seat_protocol::BidReply(0, true), bids, error, &blind), 0);
  EXPECT_TRUE(blind);
}
