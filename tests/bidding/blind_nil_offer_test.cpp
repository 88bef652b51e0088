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
// `behind` points behind (or ahead when negative), and whose next round is then dealt on
// the table.
class BlindNilTable : public GameTable {
 public:
  void DealSecondRound(const house_rules::HouseRules& rules, bool behind) {
    Load(0);  // no deal of its own: the match is begun here
    world.RunFor(1.5);
    if (LayoutPopup* layout = InstanceOf<LayoutPopup>())
      layout->AlignmentPopup();  // closes the first-match popup
    world.RunFor(1.5);
    GeneralGameSettings::gameMode() = "team";
    DeckManager& deck = driver();
    deck.BeginMatch(match::MatchConfig::For("team", "relax", 0, "clock", 1, 0, rules));
    // A and C bid 2 and take 1 (set, -20); B and D bid 10 and take 12 (+102).
    const std::array<int, 4> bids{1, 5, 1, 5};
    const std::array<int, 4> tricks =
        behind ? std::array<int, 4>{1, 6, 0, 6} : std::array<int, 4>{6, 1, 6, 0};
    model_match::PlayRound(deck, behind ? bids : std::array<int, 4>{5, 1, 5, 1}, tricks);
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
