#include "bidding/bidding_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/coach.h"
#include "engine/log.h"
#include "presentation/coach_hint.h"
#include "tests/bidding/bidding_table.h"

namespace {

using bidding_test::Config;
using bidding_test::Hand;
using bidding_test::SameColour;
using bidding_test::Table;

// Looks for the fragment inside single lines, so it cannot span two events, and the key order in
// it must match the written one. A number at its end matches as a prefix: "bid":1 would also be
// found in a bid of 13. The fragments used here end in 2, 3 or 4, which begin no other bid up to
// 13.
bool HistoryHas(const Table& table, const std::string& fragment) {
  for (const std::string& line : table.history()) {
    if (line.find(fragment) != std::string::npos)
      return true;
  }
  return false;
}

// The button number is the bid itself, with 0 for Nil.
std::string ButtonPath(int buttonNo) {
  return "BiddingPopup/Bid" + std::to_string(buttonNo);
}

// ---- a bot's bidding turn ----

struct BotBidCase {
  int seat;
  std::vector<std::string> hand;
  std::vector<int> draws;
  int bid;
  // Checked as well as the bid, because a bid can be right while an extra draw shifts the script
  // for whatever draws next.
  int drawsTaken;
};

TEST(BiddingManager, BotBidDrawsNilAndReductionsAtTheBoundaries) {
  // Hand(6, 2) is six spades and two side honours, less one: 6 + 2 - 1 = 7. Hand(2) loses two for
  // its short spades and ends at 0, which makes it a weak hand that draws for Nil.
  const std::vector<BotBidCase> cases = {
      {1, Hand(2), {54}, 0, 1},    // weak hand, last Nil draw
      {1, Hand(2), {55}, 1, 1},    // weak hand, first draw that bids 1
      {3, Hand(2), {0}, 0, 1},     // seat D draws the same way
      {2, Hand(6, 2), {1}, 6, 1},  // estimate 7: the partner shades by 1 ...
      {2, Hand(6, 2), {2}, 5, 1},  // ... or by 2
      {1, Hand(6, 2), {}, 6, 0},   // the opponents always by 1, without a draw
      {3, Hand(6, 2), {}, 6, 0},  {1, Hand(0, 0, 1), {}, 1, 0},  // a weak hand with an ace bids 1
  };
  for (const BotBidCase& c : cases) {
    SCOPED_TRACE("seat " + std::to_string(c.seat) + " bid " + std::to_string(c.bid));
    Table table(Config().Draws(c.draws));
    table.SetBotHand(c.seat, c.hand);
    table.StartTurn(c.seat);
    // At 0.55 s the bid has been computed and its draw taken, but the bubble, due at about 0.8 s,
    // is not up yet.
    table.world().RunFor(0.55);
    EXPECT_EQ(table.world().random().IntDrawsConsumed(), c.drawsTaken);
    EXPECT_EQ(table.bidding().CalculatePlayerBid(c.seat), c.bid);
    // The declaration: bubble, then the Nil marker or the dots once the next turn starts.
    table.world().RunFor(0.6);
    // A Nil bid reads "Nil" in the bubble, as on the bid buttons.
    EXPECT_EQ(table.world().TextOf(table.Path(c.seat, "BidBubble/Txt")),
              c.bid == 0 ? "Nil" : std::to_string(c.bid));
    // Dots stand for tricks still to be won, so a Nil bid gets the marker with its reward in place
    // of a row.
    if (c.bid == 0) {
      EXPECT_TRUE(table.world().IsActive(table.Path(c.seat, "NilMarker")));
      EXPECT_EQ(table.world().TextOf(table.Path(c.seat, "NilMarker/Txt")), "+50");
      EXPECT_TRUE(table.dots(c.seat).dots.empty());
    } else {
      EXPECT_FALSE(table.world().IsActive(table.Path(c.seat, "NilMarker")));
      EXPECT_EQ(static_cast<int>(table.dots(c.seat).dots.size()), c.bid);
    }
  }
}

TEST(BiddingManager, DeclarationFollowsItsTimeline) {
  Table table;
  table.SetBotHand(1, Hand(4));  // estimate 3
  const double t0 = table.world().Seconds();
  table.StartTurn(1);
  EXPECT_EQ(table.bidding().biddingCount, 1);

  table.RunUntil(t0, 0.48);
  EXPECT_EQ(table.scores().playerBBid, 0);
  table.RunUntil(t0, 0.52);
  EXPECT_EQ(table.scores().playerBBid, 3);

  table.RunUntil(t0, 0.78);
  EXPECT_FALSE(table.world().IsActive("Table/SeatB/BidBubble"));
  EXPECT_TRUE(table.history().empty());
  table.RunUntil(t0, 0.82);
  EXPECT_TRUE(table.world().IsActive("Table/SeatB/BidBubble"));
  EXPECT_EQ(table.world().TextOf("Table/SeatB/BidBubble/Txt"), "3");
  EXPECT_EQ(table.world().TextOf("Table/SeatB/PointIndicator"), "0/3");
  EXPECT_EQ(table.scores().TeamBid("B"), 3);
  EXPECT_TRUE(HistoryHas(table, "\"event\":\"bid\""));
  EXPECT_TRUE(HistoryHas(table, "\"seat\":1,\"bid\":3"));

  table.RunUntil(t0, 0.98);
  EXPECT_EQ(TurnManager::playerTurn(), 1);
  table.RunUntil(t0, 1.02);
  EXPECT_EQ(TurnManager::playerTurn(), 2);  // anticlock: B, then C
  EXPECT_TRUE(table.world().IsActive("Table/SeatC/TurnIndicator"));

  table.RunUntil(t0, 1.08);
  EXPECT_EQ(table.bidding().biddingCount, 1);
  EXPECT_TRUE(table.dots(1).dots.empty());
  table.RunUntil(t0, 1.12);
  EXPECT_EQ(table.bidding().biddingCount, 2);
  EXPECT_EQ(table.dots(1).dots.size(), 3u);
}

TEST(BiddingManager, FourthBidReturnsTheTurnAndStartsTheFirstTrick) {
  Table table;
  table.SetBotHand(1, Hand(4));  // 3
  table.SetBotHand(2, Hand(4));  // 3
  table.SetBotHand(3, Hand(5));  // 4
  table.SetUserHand(Hand(3));    // hint 1
  table.StartTurn(1);
  table.world().RunFor(3.3 + 1.0);  // B, C and D have bid; the user's popup is open
  ASSERT_TRUE(table.world().IsActive("BiddingPopup"));
  EXPECT_EQ(TurnManager::playerTurn(), 0);
  ASSERT_TRUE(table.world().Tap(ButtonPath(2)));
  ASSERT_TRUE(table.world().Tap("BiddingPopup/Confirm"));
  const double confirmed = table.world().Seconds();
  table.RunUntil(confirmed, 0.32);
  ASSERT_TRUE(table.world().IsActive("Table/SeatA/BidBubble"));
  EXPECT_EQ(TurnManager::playerTurn(), 1);  // back to the first bidder
  const double bubble = table.world().Seconds();

  table.RunUntil(bubble, 0.75);
  for (const char* seat : {"SeatA", "SeatB", "SeatC", "SeatD"}) {
    const std::string path = std::string("Table/") + seat + "/BidBubble";
    EXPECT_TRUE(table.world().IsActive(path)) << seat;
    EXPECT_FLOAT_EQ(table.world().Find(path)->localScale().x, 1.0f) << seat;
  }
  // 0.8 s after the fourth bubble the bubbles leave and the first trick is started; its
  // first turn (seat B's bot play) follows after the driver's own 0.6 s and 0.2 s. This
  // table has no bots, so the driver's turn shows as its log line.
  table.RunUntil(bubble, 0.86);
  EXPECT_NE(table.world().Find("Table/SeatA/BidBubble")->localScale().x, 1.0f);
  table.RunUntil(bubble, 1.55);
  const char* botTurn = "DeckManager: no bots on the table";
  EXPECT_FALSE(Log::Contains(botTurn));
  EXPECT_FALSE(table.world().IsActive("Table/SeatA/BidBubble"));
  table.RunUntil(bubble, 1.65);
  EXPECT_TRUE(Log::Contains(botTurn));

  EXPECT_EQ(table.scores().TeamBid("A"), 5);
  EXPECT_EQ(table.scores().TeamBid("B"), 7);
  EXPECT_TRUE(HistoryHas(table, "\"seat\":1,\"bid\":3"));
  EXPECT_TRUE(HistoryHas(table, "\"seat\":2,\"bid\":3"));
  EXPECT_TRUE(HistoryHas(table, "\"seat\":3,\"bid\":4"));
  EXPECT_TRUE(HistoryHas(table, "\"seat\":0,\"bid\":2"));
  EXPECT_EQ(table.history().size(), 4u);
  EXPECT_EQ(GameStatsManager::counters().bidCount, 1);

  // A fifth bidding turn is refused: every seat bids exactly once.
  table.StartTurn(1);
  table.world().RunFor(1.5);
  EXPECT_EQ(table.history().size(), 4u);
  EXPECT_TRUE(Log::Contains("every seat has bid this round"));
}

// ---- the bid popup ----

struct CapCase {
  std::string mode;
  int partnerBid;
  // In team play this is 14 less the partner's bid, one above the highest allowed bid: a partner
  // at 4 allows 9, so 10 is the first gray button. A partner at 0 gives 14, past the last button.
  int firstCapped;  // 14: none
};

TEST(BiddingManager, PartnerBidCapsTheUsersButtons) {
  const std::vector<CapCase> cases = {
      {"team", 4, 10},  // buttons 10 to 13 gray
      {"team", 0, 14},  // partner bid Nil, or has not bid yet: everything offered
      {"team", 13, 1},  // only Nil is left
      {"solo", 4, 14},  // no partner in solo play
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.mode + " partner " + std::to_string(c.partnerBid));
    Table table(Config().Mode(c.mode).Diff("competative"));
    // Seat C is the user's partner. Its bid must be in place before the popup opens, because
    // opening is what sets up the buttons.
    table.scores().playerCBid = c.partnerBid;
    table.OpenUserPopup();
    for (int no = 0; no <= 13; ++no) {
      SCOPED_TRACE("button " + std::to_string(no));
      const std::string path = ButtonPath(no);
      const bool big = no == 0 || no == 13;
      // Nil stays offered even when the partner has bid 13.
      const bool capped = no >= c.firstCapped && no != 0;
      EXPECT_EQ(table.world().IsInteractable(path), !capped);
      EXPECT_EQ(table.world().TextOf(path + "/Txt"), no == 0 ? "Nil" : std::to_string(no));
      if (capped) {
        // An offered but unselected button wears the same gray sprite, so the sprite alone does
        // not tell the two apart; the lower alpha and the dark text do. With the partner at 13,
        // button 1 is selected and still has to look capped.
        EXPECT_EQ(table.world().SpriteOf(path),
                  big ? "Images/Bidding/GrayBigButton" : "Images/Bidding/GraySmallButton");
        EXPECT_TRUE(SameColour(table.world().ColorOf(path), Color::Rgb255(255, 255, 255, 120)));
        EXPECT_TRUE(
            SameColour(table.world().TextColorOf(path + "/Txt"), Color::Rgb255(20, 36, 53)));
      } else {
        EXPECT_TRUE(SameColour(table.world().ColorOf(path), Color::White()));
        EXPECT_TRUE(SameColour(table.world().TextColorOf(path + "/Txt"), Color::White()));
      }
    }
    // A tap on a capped button does nothing.
    table.world().Tap(ButtonPath(13));
    // The popup opens on 1, so a refused tap leaves 1, and an accepted one gives 13.
    EXPECT_EQ(table.scores().playerABid, c.firstCapped <= 13 ? 1 : 13);
  }
}

// The gray tint is stored on the button objects and outlives the popup, so a refresh has to write
// the normal colour back and not only the capped one.
TEST(BiddingManager, CappedButtonsAreOpaqueAgainInTheNextSoloMatch) {
  Table table(Config().Diff("competative"));
  table.scores().playerCBid = 4;
  table.OpenUserPopup();
  ASSERT_FALSE(table.world().IsInteractable(ButtonPath(12)));
  table.bidding().DisableAllIndicatorsInstantly();
  // The mode changes on the same table, because a new table would bring new buttons without any
  // leftover tint.
  GeneralGameSettings::gameMode() = "solo";
  table.OpenUserPopup();
  EXPECT_TRUE(table.world().IsInteractable(ButtonPath(12)));
  EXPECT_TRUE(SameColour(table.world().ColorOf(ButtonPath(12)), Color::White()));
}

// Steps frame by frame and keeps the largest x scale seen. A maximum between two frames is missed,
// so callers compare with a tolerance.
float PeakScaleOver(Table& table, const std::string& path, double seconds) {
  float peak = 0;
  const double from = table.world().Seconds();
  while (table.world().Seconds() < from + seconds) {
    table.world().RunFrames(1);
    peak = std::max(peak, table.world().Find(path)->localScale().x);
  }
  return peak;
}

TEST(BiddingManager, SelectedButtonPulsesHigherInSolo) {
  for (const auto& [mode, peak] : {std::pair{"team", 1.1f}, std::pair{"solo", 1.2f}}) {
    SCOPED_TRACE(mode);
    Table table(Config().Mode(mode).Diff("competative"));
    table.OpenUserPopup();
    // The very first refresh after the scene starts shows the selection without a pulse.
    EXPECT_FLOAT_EQ(table.world().Find(ButtonPath(1))->localScale().x, 1.0f);
    ASSERT_TRUE(table.world().Tap(ButtonPath(5)));
    EXPECT_EQ(table.world().SpriteOf(ButtonPath(5)), "Images/Bidding/GreenSmallButton");
    // The 0.35 s window covers the whole pulse, so the button is back at its resting size right
    // after it.
    EXPECT_NEAR(PeakScaleOver(table, ButtonPath(5), 0.35), peak, 0.01);
    EXPECT_FLOAT_EQ(table.world().Find(ButtonPath(5))->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(table.world().Find(ButtonPath(6))->localScale().x, 1.0f);
  }
}

TEST(BiddingManager, OpeningSelectsOne) {
  Table table(Config().Draws({1}));
  table.SetUserHand(Hand(6, 2));  // the hint's estimate 7 is written, then replaced by 1
  // A leftover bid from before, so that the 1 read below can only come from the opening.
  table.scores().playerABid = 7;
  table.OpenUserPopup();
  EXPECT_EQ(table.scores().playerABid, 1);
  // The estimate 7 less the scripted draw of 1. The hint is kept apart from the selected bid,
  // which is 1.
  EXPECT_EQ(table.bidding().playerHint, 6);
  EXPECT_EQ(table.world().SpriteOf(ButtonPath(1)), "Images/Bidding/GreenSmallButton");
  EXPECT_EQ(table.world().SpriteOf(ButtonPath(7)), "Images/Bidding/GraySmallButton");
  EXPECT_EQ(table.world().TextOf("BiddingPopup/Confirm/Txt"), "Bid 1");
  EXPECT_EQ(table.world().TextOf("BiddingPopup/TitleTxt"), "Select Your Bid");

  // A later round opens on 1 again, whatever was picked before.
  ASSERT_TRUE(table.world().Tap(ButtonPath(0)));
  table.bidding().DisableAllIndicatorsInstantly();
  table.OpenUserPopup();
  EXPECT_EQ(table.scores().playerABid, 1);
  EXPECT_EQ(table.world().SpriteOf(ButtonPath(0)), "Images/Bidding/GrayBigButton");
  EXPECT_EQ(table.world().SpriteOf(ButtonPath(1)), "Images/Bidding/GreenSmallButton");
  EXPECT_FALSE(table.world().IsActive("BiddingPopup/Warning"));
}

TEST(BiddingManager, NilNoticeShowsTheNilValueOfTheLength) {
  for (const auto& [length, value] : {std::pair{0, "50"}, std::pair{1, "100"}}) {
    SCOPED_TRACE(length);
    Table table(Config().Diff("competative").Length(length));
    table.OpenUserPopup();
    EXPECT_FALSE(table.world().IsActive("BiddingPopup/Warning"));
    ASSERT_TRUE(table.world().Tap(ButtonPath(0)));
    EXPECT_EQ(table.scores().playerABid, 0);
    EXPECT_EQ(table.world().SpriteOf(ButtonPath(0)), "Images/Bidding/GreenBigButton");
    EXPECT_EQ(table.world().TextOf("BiddingPopup/Confirm/Txt"), "Bid Nil");
    EXPECT_TRUE(table.world().IsActive("BiddingPopup/Warning"));
    EXPECT_EQ(table.world().TextOf("BiddingPopup/Warning"),
              std::string("Nil Reward / Penalty : ") + value + " Points");
    // The tap on Nil started a tap lock; without this wait the tap on 3 would be ignored and the
    // notice would stay.
    table.world().RunFor(0.35);
    ASSERT_TRUE(table.world().Tap(ButtonPath(3)));
    EXPECT_FALSE(table.world().IsActive("BiddingPopup/Warning"));
  }
}

TEST(BiddingManager, HintFollowsTheHintsSetting) {
  // At the competitive table hints are off until the player turns them on: the hint is
  // there, says so and changes nothing; once on, it picks the coach's bid, drawing nothing.
  Table competitive(Config().Diff("competative").Draws({1}));
  competitive.SetUserHand(Hand(6, 2));
  competitive.OpenUserPopup();
  EXPECT_TRUE(competitive.world().IsActive("BiddingPopup/Hint"));
  const int before = competitive.scores().playerABid;
  ASSERT_TRUE(competitive.world().Tap("BiddingPopup/Hint"));
  EXPECT_EQ(competitive.scores().playerABid, before);
  EXPECT_EQ(competitive.world().TextOf("Table/MoveHint/Txt"), coach_hints::kHintsOff);
  EXPECT_EQ(competitive.world().random().IntDrawsConsumed(), 0);

  Table turnedOn(Config().Diff("competative").Draws({1}));
  coach_hints::SetHintsFor("competative", true);
  turnedOn.SetUserHand(Hand(6, 2));
  turnedOn.OpenUserPopup();
  ASSERT_TRUE(turnedOn.world().Tap("BiddingPopup/Hint"));
  const std::string line = turnedOn.world().TextOf("Table/MoveHint/Txt");
  EXPECT_EQ(line.rfind("Bid " + coach::BidText(turnedOn.scores().playerABid) + ": ", 0), 0u)
      << line;
  EXPECT_NE(line.find(" tricks expected"), std::string::npos) << line;
  EXPECT_EQ(turnedOn.world().random().IntDrawsConsumed(), 0);

  Table relaxed(Config().Diff("relax").Draws({2}));
  relaxed.SetUserHand(Hand(6, 2));
  relaxed.OpenUserPopup();
  EXPECT_TRUE(relaxed.world().IsActive("BiddingPopup/Hint"));
  EXPECT_EQ(relaxed.world().random().IntDrawsConsumed(), 1);
  EXPECT_EQ(relaxed.bidding().playerHint, 5);
  ASSERT_TRUE(relaxed.world().Tap("BiddingPopup/Hint"));
  EXPECT_EQ(relaxed.scores().playerABid, 5);
  EXPECT_EQ(relaxed.world().SpriteOf(ButtonPath(5)), "Images/Bidding/GreenSmallButton");
  // The hint is computed once per opening: no new draw on the tap.
  EXPECT_EQ(relaxed.world().random().IntDrawsConsumed(), 1);
}

TEST(BiddingManager, HintIsNotCappedAndIgnoresTheTapLock) {
  Table table(Config().Draws({1}));
  // Twelve spades and one side king give 12 + 1 - 1 = 12, and the draw of 1 brings the hint to 11,
  // two above the cap of 9.
  table.SetUserHand(Hand(12, 1));  // estimate 12, hint 11
  table.scores().playerCBid = 4;   // buttons 10 to 13 capped
  table.OpenUserPopup();
  ASSERT_TRUE(table.world().Tap(ButtonPath(2)));  // starts a tap lock
  // Proves that the lock is still on, so the hint tap that follows really goes past it.
  ASSERT_TRUE(table.bidding().buttonProtector);
  ASSERT_TRUE(table.world().Tap("BiddingPopup/Hint"));
  EXPECT_EQ(table.scores().playerABid, 11);
  EXPECT_EQ(table.world().SpriteOf(ButtonPath(11)), "Images/Bidding/GraySmallButton");
  // The capped look wins over the selected look, so with 11 chosen no button at all is green, and
  // the confirm text is what shows the choice.
  for (int no = 0; no <= 13; ++no) {
    const std::string sprite = table.world().SpriteOf(ButtonPath(no));
    EXPECT_EQ(sprite.find("Green"), std::string::npos) << no;
  }
  EXPECT_EQ(table.world().TextOf("BiddingPopup/Confirm/Txt"), "Bid 11");
  // Confirming does not apply the cap either: the bid of 11 is declared as it stands.
  ASSERT_TRUE(table.world().Tap("BiddingPopup/Confirm"));
  table.world().RunFor(0.35);
  EXPECT_EQ(table.world().TextOf("Table/SeatA/BidBubble/Txt"), "11");
  EXPECT_EQ(table.scores().playerABid, 11);
}

TEST(BiddingManager, TapInsideTheLockIsIgnored) {
  Table table(Config().Diff("competative"));
  table.OpenUserPopup();
  // Opening starts no lock, so the first tap counts at once; its refresh is what starts one.
  ASSERT_TRUE(table.world().Tap(ButtonPath(5)));
  EXPECT_EQ(table.scores().playerABid, 5);
  table.world().RunFor(0.25);
  // Tap reports that the press was delivered, not that it changed the bid, so it succeeds here
  // although the lock swallows it.
  ASSERT_TRUE(table.world().Tap(ButtonPath(7)));  // 0.27 s after the refresh
  EXPECT_EQ(table.scores().playerABid, 5);
  EXPECT_EQ(table.world().SpriteOf(ButtonPath(7)), "Images/Bidding/GraySmallButton");
  table.world().RunFor(0.05);
  // A little over 0.3 s after the first pick the lock is off. This also shows that the ignored tap
  // did not start a new lock, which would still be running now.
  ASSERT_TRUE(table.world().Tap(ButtonPath(7)));
  EXPECT_EQ(table.scores().playerABid, 7);
}

TEST(BiddingManager, ConfirmClosesThePopupAndDeclaresTheUsersBid) {
  Table table(Config().Diff("competative"));
  table.OpenUserPopup();
  ASSERT_TRUE(table.world().Tap(ButtonPath(4)));
  ASSERT_TRUE(table.world().Tap("BiddingPopup/Confirm"));
  EXPECT_FALSE(table.world().IsInteractable("BiddingPopup/Confirm"));
  // A second tap while the popup closes bids nothing more.
  table.world().Tap("BiddingPopup/Confirm");
  table.world().RunFor(0.5);
  EXPECT_FALSE(table.world().IsActive("BiddingPopup"));
  EXPECT_EQ(table.world().TextOf("Table/SeatA/BidBubble/Txt"), "4");
  EXPECT_EQ(table.history().size(), 1u);
  EXPECT_EQ(GameStatsManager::counters().bidCount, 1);
  // The user's highest bid is also kept in the store, and a first bid of 4 sets it.
  EXPECT_EQ(table.world().store().GetInt("Max Bid"), 4);
}

TEST(BiddingManager, TapsOnTheClosingPopupLeaveTheConfirmedBid) {
  // Right after the confirm the popup still shows while it shrinks; a tap on Nil or on the
  // hint then must not change the bid the round is scored with.
  for (const char* late : {"BiddingPopup/Bid0", "BiddingPopup/Hint"}) {
    SCOPED_TRACE(late);
    Table table(Config().Diff("relax").Draws({1}));
    table.SetUserHand(Hand(6, 2));  // hint 6
    table.OpenUserPopup();
    ASSERT_TRUE(table.world().Tap(ButtonPath(4)));
    // Lets the lock from the pick run out, so that the late tap below is turned away by the
    // closing popup and not by the lock.
    table.world().RunFor(0.35);
    ASSERT_TRUE(table.world().Tap("BiddingPopup/Confirm"));
    table.world().RunFor(0.1);
    // The press must be delivered, otherwise the test would prove nothing. If it counted, the bid
    // would become 0 or the hint's 6, both different from the confirmed 4.
    ASSERT_TRUE(table.world().Tap(late));
    table.world().RunFor(0.5);
    EXPECT_FALSE(table.world().IsActive("BiddingPopup"));
    EXPECT_EQ(table.scores().playerABid, 4);
    EXPECT_EQ(table.world().TextOf("Table/SeatA/BidBubble/Txt"), "4");
    EXPECT_TRUE(HistoryHas(table, "\"seat\":0,\"bid\":4"));
    EXPECT_FALSE(table.world().IsActive("BiddingPopup/Warning"));
  }
}

// ---- bubbles ----

TEST(BiddingManager, BubbleSpritesFollowTheMode) {
  struct Case {
    std::string mode;
    const char* sprites[4];
  };
  const Case cases[] = {
      {"team",
       {"Images/Bidding/BidBlue", "Images/Bidding/BidRedRight", "Images/Bidding/BidBlue",
        "Images/Bidding/BidRedLeft"}},
      {"solo",
       {"Images/Bidding/BidBlue", "Images/Bidding/BidRedRight", "Images/Bidding/BidPurple",
        "Images/Bidding/BidGold"}},
  };
  for (const Case& c : cases) {
    Table table(Config().Mode(c.mode));
    for (int seat = 0; seat < 4; ++seat) {
      GameObject* bubble = table.world().Find(table.Path(seat, "BidBubble"));
      // A marker sprite that no mode uses, so a bubble left alone can be told from one set to the
      // sprite it already had.
      bubble->GetComponent<Image>()->sprite = "Images/Bidding/Before";
      table.bidding().SetBubbleColor(bubble, seat);
      // In team play seats A and B are not written. Their sprites are the same in both modes, so a
      // change from solo to team leaves them right; only C and D need setting back.
      const bool unchanged = c.mode == "team" && seat < 2;
      EXPECT_EQ(table.world().SpriteOf(table.Path(seat, "BidBubble")),
                unchanged ? "Images/Bidding/Before" : c.sprites[seat])
          << c.mode << " seat " << seat;
    }
  }
}

// ---- the per-trick update ----

struct TrickCase {
  const char* name;
  int bid;
  int tricks;
  const char* indicator;
  Color indicatorColour;
  bool success;
  // One colour per dot in row order. The row is as long as the larger of bid and tricks: a bid of
  // 3 with 4 tricks has four dots, the last one amber.
  std::vector<Color> dots;
};

TEST(BiddingManager, ScoreAdjustmentUpdatesIndicatorMarkAndDots) {
  const Color green = DotManager::kDotTaken;
  const Color amber = DotManager::kDotOvertrick;
  const Color red = DotManager::kDotNil;
  const Color black = DotManager::kDotUntaken;
  const std::vector<TrickCase> cases = {
      {"below the bid", 4, 1, "1/4", Color::White(), false, {green, black, black, black}},
      {"bid made", 3, 3, "3/3", Color::Rgb255(44, 255, 104), true, {green, green, green}},
      {"overtrick", 3, 4, "4/3", Color::Rgb255(44, 255, 104), true, {green, green, green, amber}},
      {"Nil trick", 0, 1, "1/0", Color::Rgb255(255, 91, 91), false, {red}},
      {"two Nil tricks", 0, 2, "2/0", Color::Rgb255(255, 91, 91), false, {red, red}},
  };
  for (const TrickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table table;
    table.scores().playerBBid = c.bid;
    // A Nil bid starts without a row, and its red dots are added by the tricks themselves.
    if (c.bid != 0)
      table.bidding().SetPlayerDots(1, c.bid);
    // Lets the dots finish appearing before the first trick recolours them.
    table.world().RunFor(1.0);
    // No frame runs between the calls, so each update starts while the previous one is still
    // animating. The scales of 1 checked later show that overlapping animations still settle at
    // the resting size.
    for (int t = 0; t < c.tricks; ++t)
      table.bidding().ScoreAdjustment(1);
    table.world().RunFor(0.5);
    EXPECT_EQ(table.scores().playerBPoint, c.tricks);
    EXPECT_EQ(table.world().TextOf("Table/SeatB/PointIndicator"), c.indicator);
    EXPECT_TRUE(
        SameColour(table.world().TextColorOf("Table/SeatB/PointIndicator"), c.indicatorColour));
    EXPECT_FLOAT_EQ(table.world().Find("Table/SeatB/PointIndicator")->localScale().x, 1.0f);
    // The mark needs a bid above 0 that has been reached: 1/0 has more tricks than bid and still
    // gets none.
    EXPECT_EQ(table.world().IsActive("Table/SeatB/SuccessMark"), c.success);
    const DotManager& row = table.dots(1);
    // Stops here on a wrong length, because the loop indexes both lists with the same counter.
    ASSERT_EQ(row.dots.size(), c.dots.size());
    for (std::size_t i = 0; i < c.dots.size(); ++i) {
      EXPECT_TRUE(SameColour(row.dots[i]->GetComponent<Image>()->color, c.dots[i])) << i;
      EXPECT_FLOAT_EQ(row.dots[i]->localScale().x, 1.0f) << i;
    }
  }
}

TEST(BiddingManager, SeatNumbersOutsideTheTableAreRefused) {
  Table table;
  EXPECT_EQ(table.bidding().CalculatePlayerBid(4), 0);
  EXPECT_EQ(table.bidding().CalculatePlayerPoint(-1), 0);
  EXPECT_EQ(table.bidding().BiddingPredictionAlgorithm(7), 1);
  table.bidding().ScoreAdjustment(9);
  table.bidding().BiddingDeclerationAction(5, 3);
  table.world().RunFor(1.5);
  EXPECT_TRUE(Log::Contains("ScoreAdjustment: no seat 9"));
  EXPECT_TRUE(Log::Contains("a bid for seat 5"));
  EXPECT_TRUE(table.history().empty());
}

TEST(BiddingManager, InstantResetHidesPopupAndBubbles) {
  Table table;
  table.SetBotHand(1, Hand(4));
  table.StartTurn(1);
  // Between the bubble at 0.8 s and the turn change at 1.0 s, so the reset comes in the middle of
  // a declaration.
  table.world().RunFor(0.9);
  ASSERT_TRUE(table.world().IsActive("Table/SeatB/BidBubble"));
  table.bidding().DisableAllIndicatorsInstantly();
  EXPECT_EQ(table.bidding().biddingCount, 0);
  EXPECT_FALSE(table.world().IsActive("Table/SeatB/BidBubble"));
  // The instant reset leaves the bid of 3 in the scores, so the third trick makes it and raises
  // the mark.
  table.bidding().ScoreAdjustment(1);
  table.bidding().ScoreAdjustment(1);
  table.bidding().ScoreAdjustment(1);
  ASSERT_TRUE(table.world().IsActive("Table/SeatB/SuccessMark"));
  table.bidding().DisableSuccessIndicators();
  EXPECT_FALSE(table.world().IsActive("Table/SeatB/SuccessMark"));
  table.bidding().ResetPointIndicators();
  // A dash, not "0/3", means no bid is shown; the colour must also go back from the green of a
  // made bid.
  EXPECT_EQ(table.world().TextOf("Table/SeatB/PointIndicator"), "-");
  EXPECT_TRUE(SameColour(table.world().TextColorOf("Table/SeatB/PointIndicator"), Color::White()));
}

}  // namespace
