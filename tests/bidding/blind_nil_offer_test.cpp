// The player's Blind Nil at the real table: the hand stays face down after the deal while
// the bid popup offers "Blind Nil" and "See cards", by mouse and by keyboard.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bidding/bidding_manager.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/house_rules.h"
#include "match/layout_popup.h"
#include "tests/bidding/bidding_table.h"
#include "tests/match/table_fixture.h"
#include "tests/support/model_match.h"

namespace {

constexpr const char* kOffer = "BiddingPopup/BlindNilOffer";

house_rules::HouseRules BlindNil() {
  house_rules::HouseRules rules;
  rules.blindNil = true;
  return rules;
}

// A table whose match has played one round, scored at once, that leaves the player's side
// `behind` (or ahead), and whose next round is then dealt on the table.
class BlindNilTable : public GameTable {
 public:
  void DealSecondRound(const house_rules::HouseRules& rules, bool behind) {
    // A and C bid 2 and take 1 (set, -20); B and D bid 10 and take 12 (+102).
    if (behind)
      DealAfter(rules, "relax", {1, 5, 1, 5}, {1, 6, 0, 6});
    else
      DealAfter(rules, "relax", {5, 1, 5, 1}, {6, 1, 6, 0});
  }

  // The same after a first round bid and taken as given, at the difficulty `diff`.
  void DealAfter(const house_rules::HouseRules& rules, const std::string& diff,
                 const std::array<int, 4>& bids, const std::array<int, 4>& tricks) {
    DealAfterRounds(rules, diff, 0, {{bids, tricks}});
  }

  // A match of `length` after rounds bid and taken as given, then the next round dealt.
  struct PlayedRound {
    std::array<int, 4> bids;
    std::array<int, 4> tricks;
  };
  void DealAfterRounds(const house_rules::HouseRules& rules, const std::string& diff, int length,
                       const std::vector<PlayedRound>& rounds) {
    Load(0);  // no deal of its own: the match is begun here
    world.RunFor(1.5);
    if (LayoutPopup* layout = InstanceOf<LayoutPopup>())
      layout->AlignmentPopup();  // closes the first-match popup
    world.RunFor(1.5);
    GeneralGameSettings::gameMode() = "team";
    GeneralGameSettings::gameDiff() = diff;
    DeckManager& deck = driver();
    deck.BeginMatch(match::MatchConfig::For("team", diff, length, "clock", 1, 0, rules));
    for (const PlayedRound& round : rounds)
      model_match::PlayRound(deck, round.bids, round.tricks);
    deck.NewRoundDealer();
  }

  // Runs until the player's bid popup shows (the bots before the player bid on the way).
  bool RunToPlayersBid() {
    for (int i = 0; i < 100; ++i) {
      world.RunFor(0.1);
      if (world.IsActive("BiddingPopup") && world.Find("BiddingPopup")->localScale().x >= 1.0f)
        return true;
    }
    return false;
  }

  // Whether every card in the player's hand shows its face (else every one its back).
  static std::string SpriteOf(const GameObject& card) {
    const Image* image = card.GetComponent<Image>();
    return image != nullptr ? image->sprite : std::string();
  }
  bool HandFaceUp() {
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      if (card && SpriteOf(*card) != CardFaceSprite(card->name()))
        return false;
    }
    return !DeckManager::playerACards().empty();
  }
  bool HandFaceDown() {
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      if (card && SpriteOf(*card) != CardBackSprite())
        return false;
    }
    return !DeckManager::playerACards().empty();
  }

  // The bid lines of the round in play, seat order (empty for a seat that has not bid).
  std::array<std::string, 4> RoundInPlayBids() {
    std::array<std::string, 4> bids;
    const std::string round = "\"round\":" + std::to_string(driver().model()->state().round);
    for (const std::string& line : Events("bid")) {
      if (line.find(round + ",") == std::string::npos)
        continue;
      for (int seat = 0; seat < 4; ++seat) {
        if (line.find("\"seat\":" + std::to_string(seat) + ",") != std::string::npos)
          bids[static_cast<std::size_t>(seat)] = line;
      }
    }
    return bids;
  }

  std::string PlayersBid() {
    for (const std::string& line : Events("bid")) {
      if (line.find("\"round\":2") != std::string::npos &&
          line.find("\"seat\":0,") != std::string::npos)
        return line;
    }
    return {};
  }
};

}  // namespace

// Bid by mouse or by key: the hand is face down until the choice, the bid is a Nil
// written with `blind`, and the hand then turns up.
TEST(BlindNilOffer, BlindNilIsBidUnseenByMouseOrKey) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key B" : "mouse");
    BlindNilTable table;
    table.DealSecondRound(BlindNil(), /*behind=*/true);
    ASSERT_TRUE(table.RunToPlayersBid());
    EXPECT_TRUE(table.HandFaceDown());
    ASSERT_TRUE(table.world.IsActive(kOffer));
    EXPECT_EQ(table.world.TextOf("BiddingPopup/TitleTxt"), BiddingManager::kBlindNilTitle);
    EXPECT_EQ(table.world.TextOf(std::string(kOffer) + "/SubTxt"),
              "bid Nil unseen, for 100 won or lost?");
    for (const char* hidden : {"BiddingPopup/Bid0", "BiddingPopup/Bid3", "BiddingPopup/Confirm"})
      EXPECT_FALSE(table.world.IsActive(hidden)) << hidden;
    EXPECT_FALSE(table.world.engine().PressKey("3")) << "a bid key acts behind the offer";

    if (byKey)
      ASSERT_TRUE(table.world.engine().PressKey("B"));
    else
      ASSERT_TRUE(table.world.Tap(std::string(kOffer) + "/BlindNil"));
    table.world.RunFor(1.0);
    const std::string bid = table.PlayersBid();
    EXPECT_NE(bid.find("\"bid\":0,\"blind\":true"), std::string::npos) << bid;
    ASSERT_NE(table.driver().model(), nullptr);
    EXPECT_TRUE(table.driver().model()->state().blind[0]);
    EXPECT_TRUE(table.HandFaceUp());
    EXPECT_EQ(table.world.TextOf("Table/SeatA/NilMarker/Txt"), "+100")
        << "a Blind Nil stands for 2 x 50";
    EXPECT_EQ(table.world.TextOf("Table/SeatA/BidBubble/Txt"), "Blind Nil");
  }
}

// "See cards" (or Enter) turns the hand up and gives the usual bid popup; the bid is an
// ordinary one.
TEST(BlindNilOffer, SeeCardsTurnsTheHandUpForTheUsualBid) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Enter" : "mouse");
    BlindNilTable table;
    table.DealSecondRound(BlindNil(), /*behind=*/true);
    ASSERT_TRUE(table.RunToPlayersBid());
    ASSERT_TRUE(table.world.IsActive(kOffer));
    if (byKey)
      ASSERT_TRUE(table.world.engine().PressKey("Enter"));
    else
      ASSERT_TRUE(table.world.Tap(std::string(kOffer) + "/SeeCards"));
    table.world.RunFor(0.5);
    EXPECT_FALSE(table.world.IsActive(kOffer));
    EXPECT_TRUE(table.HandFaceUp());
    EXPECT_EQ(table.world.TextOf("BiddingPopup/TitleTxt"), "Select Your Bid");
    ASSERT_TRUE(table.world.IsActive("BiddingPopup/Bid0"));
    ASSERT_TRUE(table.world.Tap("BiddingPopup/Bid0"));
    table.world.RunFor(0.4);
    ASSERT_TRUE(table.world.Tap("BiddingPopup/Confirm"));
    table.world.RunFor(1.0);
    const std::string bid = table.PlayersBid();
    EXPECT_NE(bid.find("\"bid\":0"), std::string::npos) << bid;
    EXPECT_EQ(bid.find("blind"), std::string::npos) << bid;
    EXPECT_FALSE(table.driver().model()->state().blind[0]);
  }
}

// No offer, and the hand turns up at the deal as always, without the rule or when the
// player's side is not 100 behind.
TEST(BlindNilOffer, NoOfferWithoutTheRuleOrTheScore) {
  struct Case {
    const char* name;
    house_rules::HouseRules rules;
    bool behind;
  };
  const Case cases[] = {{"rule off, behind", {}, true}, {"rule on, ahead", BlindNil(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlindNilTable table;
    table.DealSecondRound(c.rules, c.behind);
    ASSERT_TRUE(table.RunToPlayersBid());
    EXPECT_TRUE(table.HandFaceUp());
    EXPECT_FALSE(table.world.IsActive(kOffer));
    EXPECT_TRUE(table.world.IsActive("BiddingPopup/Bid0"));
  }
}

// A partner's bid may leave Nil under the least partnership bid since the deal: the held
// hand then turns up and the usual popup opens, its Nil greyed.
TEST(BlindNilOffer, APartnersBidUnderTheLeastBidWithdrawsTheOffer) {
  bidding_test::Table table(bidding_test::Config().Mode("team").Flow("anticlock"));
  house_rules::HouseRules rules = BlindNil();
  rules.minimumSideBid = house_rules::kMinimumSideBid;
  DeckManager& driver = *InstanceOf<DeckManager>();
  driver.BeginMatch(match::MatchConfig::For("team", "relax", 0, "anticlock", 1, 0, rules));
  model_match::PlayRound(driver, {2, 5, 2, 5}, {1, 6, 0, 6});  // the player's side far behind
  driver.Send(model_match::RoundTheTable());
  ASSERT_TRUE(table.bidding().HoldHandForBlindNil());
  // C (who played the last card) and D bid before the player; C's 1 leaves the player 3
  // at least.
  for (const int bid : {1, 2}) {
    const int seat = driver.model()->state().turn;
    ASSERT_NE(seat, 0);
    ASSERT_TRUE(driver.Send(match::BidCommand{seat, bid}).accepted());
    *table.scores().BidOf(seat) = bid;
  }
  ASSERT_EQ(driver.model()->state().turn, 0);
  table.OpenUserPopup();
  EXPECT_FALSE(table.world().IsActive(kOffer));
  EXPECT_FALSE(table.bidding().HandHeldForBlindNil());
  ASSERT_TRUE(table.world().IsActive("BiddingPopup/Bid0"));
  EXPECT_FALSE(table.world().Find("BiddingPopup/Bid0")->GetComponent<Button>()->interactable);
  EXPECT_EQ(table.scores().playerABid, 3);
}

// The expert seats: the rivals (B and D) are far behind when the player's side is ahead.
// With the rule one of them bids Blind Nil unseen, written with `blind` and shown so in its
// bubble; without it, or when it is the player's side that is behind, none does.
TEST(BlindNilOffer, AnExpertSeatFarBehindBidsBlindNilAtTheTable) {
  // A long match (500) under ten for two hundred: each side makes 10 in turn (+201, the
  // other side +20), A and C twice, then A and C make 2 (+21) and B and D 9 (+91): 443 to
  // 332, the rivals 111 behind near the end. Or, after one round, the player's side set
  // (-20) and the rivals making 10 (+201).
  using Rounds = std::vector<BlindNilTable::PlayedRound>;
  const BlindNilTable::PlayedRound usTen{{5, 1, 5, 1}, {6, 1, 5, 1}};
  const BlindNilTable::PlayedRound themTen{{1, 5, 1, 5}, {1, 6, 1, 5}};
  const BlindNilTable::PlayedRound themNine{{1, 5, 1, 4}, {2, 6, 1, 4}};
  const Rounds rivalsBehind{usTen, themTen, usTen, themNine};
  const Rounds playerBehind{{{1, 5, 1, 5}, {0, 6, 1, 6}}};
  house_rules::HouseRules tenFor200;
  tenFor200.tenForTwoHundred = true;
  house_rules::HouseRules both = tenFor200;
  both.blindNil = true;
  struct Case {
    const char* name;
    house_rules::HouseRules rules;
    bool rivalsBehind;
    bool rivalBlind;
  };
  const Case cases[] = {{"rule on, rivals behind", both, true, true},
                        {"rule off, rivals behind", tenFor200, true, false},
                        {"rule on, rivals ahead", both, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlindNilTable table;
    table.DealAfterRounds(c.rules, "expert", 1, c.rivalsBehind ? rivalsBehind : playerBehind);
    ASSERT_TRUE(table.RunToPlayersBid());
    if (table.world.IsActive(kOffer)) {
      ASSERT_TRUE(table.world.engine().PressKey("Enter"));  // the player's cards turn up
    }
    table.world.RunFor(0.5);
    ASSERT_TRUE(table.world.Tap("BiddingPopup/Bid3"));
    table.world.RunFor(0.4);
    ASSERT_TRUE(table.world.Tap("BiddingPopup/Confirm"));
    table.world.RunFor(6.0);
    const std::array<std::string, 4> bids = table.RoundInPlayBids();
    for (const std::string& bid : bids)
      ASSERT_FALSE(bid.empty()) << "a seat has not bid";
    int blindSeat = -1;
    for (int seat = 1; seat < 4; ++seat) {
      if (bids[static_cast<std::size_t>(seat)].find("blind") != std::string::npos)
        blindSeat = seat;
    }
    if (!c.rivalBlind) {
      EXPECT_EQ(blindSeat, -1) << bids[static_cast<std::size_t>(std::max(blindSeat, 0))];
      continue;
    }
    ASSERT_TRUE(blindSeat == 1 || blindSeat == 3) << "no rival bid Blind Nil";
    const auto at = static_cast<std::size_t>(blindSeat);
    EXPECT_NE(bids[at].find("\"bid\":0,\"blind\":true"), std::string::npos) << bids[at];
    EXPECT_TRUE(table.driver().model()->state().blind[at]);
    EXPECT_EQ(table.world.TextOf(std::string("Table/Seat") + "ABCD"[at] + "/BidBubble/Txt"),
              "Blind Nil");
  }
}
