#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bots/expert_player.h"
#include "bots/expert_seat.h"
#include "match/deck_manager.h"
#include "match/match_model.h"
#include "match/trick_rules.h"
#include "tests/support/test_world.h"

namespace {

using trick_rules::TrickCard;

constexpr std::uint64_t kSeed = 99;

// One position as the deciding seat sees it. The direction of play is 0, 1, 2, 3 here.
struct Position {
  const char* name = "";
  int seat = 1;
  std::vector<std::string> hand;
  std::vector<TrickCard> plays;  // the round so far, earlier tricks first
  std::array<int, 4> bids = {3, 3, 3, 3};
  std::string mode = "team";
};

expert::SeatView ViewOf(const Position& p) {
  expert::SeatView view;
  view.seat = p.seat;
  view.hand = p.hand;
  view.plays = p.plays;
  view.bids = p.bids;
  view.firstSeat = p.plays.empty() ? p.seat : p.plays.front().seat;
  view.gameMode = p.mode;
  view.flow = "anticlock";
  return view;
}

// The cards of `hand` the table's rules let the seat throw on the trick in play.
std::vector<std::string> Legal(const Position& p) {
  trick_rules::Trick trick;
  bool broken = false;
  for (const TrickCard& played : p.plays) {
    // A full trick is dropped only when the next card arrives, so its fourth card has already been
    // through the spade-breaking check below.
    if (trick.playCount() == 4)
      trick = {};
    trick_rules::RecordCard(trick, played.card, played.seat);
    // Once true it stays true: spades broken in an earlier trick remain broken after the trick is
    // reset.
    broken = broken || trick_rules::ThrowBreaksSpades(trick, broken);
  }
  // When the last play completed a trick the seat leads the next one, so PermittedSuits must be
  // given an empty trick with no led suit.
  if (trick.playCount() == 4)
    trick = {};
  const std::vector<std::string> suits =
      trick_rules::PermittedSuits(p.hand, trick.playCount(), trick.chosenSuit, broken);
  std::vector<std::string> legal;
  for (const std::string& card : p.hand) {
    if (std::find(suits.begin(), suits.end(), card.substr(0, 1)) != suits.end())
      legal.push_back(card);
  }
  return legal;
}

std::vector<std::string> Cards(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

TEST(ExpertPlayer, ThrowsOnlyWhatTheRulesPermit) {
  const std::vector<Position> positions = {
      {"void in the led suit",
       1,
       Cards({"S05", "S11", "D09", "D03", "C03", "C07", "C08", "C10", "D01", "D02", "D04", "D05",
              "C09"}),
       {{"H10", 0}}},
      {"must follow",
       1,
       Cards({"H02", "H13", "S13", "C04", "C05", "C06", "D07", "D08", "D09", "D10", "S01", "S03",
              "C07"}),
       {{"H05", 0}}},
      {"spades unbroken with only spades left, leading",
       1,
       Cards({"S02", "S09", "S10", "S11", "S12", "S13", "S01", "S03", "S04", "S05", "S06", "S07",
              "S08"}),
       {}},
      {"spades unbroken, leading with a side card left",
       2,
       Cards({"S13", "S12", "S11", "S10", "S09", "S08", "S07", "S06", "S05", "S04", "S03", "S02",
              "D02"}),
       {}},
      {"the last card",
       3,
       Cards({"C07"}),
       {{"C13", 0}, {"C02", 1}, {"C03", 2}, {"C04", 3}, {"D13", 0}, {"D02", 1}, {"D03", 2},
        {"D04", 3}, {"H13", 0}, {"H02", 1}, {"H03", 2}, {"H04", 3}, {"C12", 0}, {"C05", 1},
        {"C06", 2}, {"C08", 3}, {"D12", 0}, {"D05", 1}, {"D06", 2}, {"D07", 3}, {"H12", 0},
        {"H05", 1}, {"H06", 2}, {"H07", 3}, {"C11", 0}, {"C09", 1}, {"C10", 2}, {"C01", 3},
        {"D11", 0}, {"D08", 1}, {"D09", 2}, {"D10", 3}, {"H11", 0}, {"H08", 1}, {"H09", 2},
        {"H10", 3}, {"S13", 0}, {"S02", 1}, {"S03", 2}, {"S04", 3}, {"S12", 0}, {"S05", 1},
        {"S06", 2}, {"S07", 3}, {"S11", 0}, {"S08", 1}, {"S09", 2}, {"S10", 3}, {"D01", 0},
        {"H01", 1}, {"S01", 2}}},
  };
  for (const Position& p : positions) {
    const std::vector<std::string> legal = Legal(p);
    // An empty list would mean the position or the replay is wrong, as a seat holding cards can
    // always throw one. The spades-only lead relies on PermittedSuits letting spades through
    // although they are unbroken.
    ASSERT_FALSE(legal.empty()) << p.name;
    for (std::uint64_t seed : {kSeed, kSeed + 1, kSeed + 2}) {
      const std::string card = expert::ExpertCard(ViewOf(p), seed);
      EXPECT_NE(std::find(legal.begin(), legal.end(), card), legal.end())
          << p.name << ": threw " << card;
    }
  }
  // The indices follow the order of the table above. Seat 2 leads with spades unbroken and holds
  // one side card, so D02 is forced; seat 3 holds nothing but C07.
  EXPECT_EQ(expert::ExpertCard(ViewOf(positions[3]), kSeed), "D02");
  EXPECT_EQ(expert::ExpertCard(ViewOf(positions[4]), kSeed), "C07");
}

// Seat 2's partner is seat 0, and -1 marks a seat that has not bid yet. With the partner at 9 the
// cap is 13 - 9 = 4, far below what the hand is worth; with the partner at 2 it is 13 - 2 = 11,
// which leaves room for 7 or more. Solo repeats the first bids without the cap.
TEST(ExpertPlayer, BidsStayInRangeAndUnderThePartnersCap) {
  const std::vector<std::string> strong = Cards(
      {"S13", "S12", "S11", "S10", "S09", "S08", "S07", "H13", "D13", "C13", "H12", "D12", "C12"});
  expert::SeatView view;
  view.seat = 2;
  view.hand = strong;
  view.firstSeat = 0;
  view.flow = "anticlock";
  view.bids = {9, 4, -1, -1};
  const int capped = expert::ExpertBid(view, kSeed);
  EXPECT_GE(capped, 0);
  EXPECT_LE(capped, 4) << "with the partner at 9 the two bids stay within 13";
  view.bids = {2, 2, -1, -1};
  const int open = expert::ExpertBid(view, kSeed);
  EXPECT_GE(open, 7) << "a hand of seven top spades and six side honours bids high";
  EXPECT_LE(open, 11);
  view.gameMode = "solo";
  view.bids = {9, 4, -1, -1};
  const int solo = expert::ExpertBid(view, kSeed);
  EXPECT_GE(solo, 7) << "no partnership cap in solo";
  EXPECT_LE(solo, 13);
}

TEST(ExpertPlayer, BidsNilOnAHandOfLowSideCards) {
  expert::SeatView view;
  view.seat = 1;
  view.hand = Cards(
      {"C01", "C02", "C03", "C04", "D01", "D02", "D03", "D04", "H01", "H02", "H03", "H04", "H05"});
  view.firstSeat = 0;
  view.flow = "anticlock";
  view.bids = {4, -1, -1, -1};
  EXPECT_EQ(expert::ExpertBid(view, kSeed), 0);
}

TEST(ExpertPlayer, PlaysTheObviousCard) {
  const std::vector<Position> positions = {
      // Last to a heart trick the opponents are winning, void in hearts, one spade: it trumps.
      {"trumps with its only spade",
       3,
       Cards({"S02", "C02", "C03", "C04", "C05", "C06", "C07", "D02", "D03", "D04", "D05", "D06",
              "D07"}),
       {{"H13", 0}, {"H02", 1}, {"H05", 2}},
       {3, 3, 3, 3}},
      // The partner's king is winning and the bid is made: the ace stays home.
      {"ducks under the partner's winning king",
       2,
       Cards({"H13", "H03", "S05", "S06", "C05", "C06", "C07", "C08", "D05", "D06", "D07"}),
       {{"C13", 0},
        {"C02", 1},
        {"C03", 2},
        {"C04", 3},
        {"D13", 0},
        {"D02", 1},
        {"D03", 2},
        {"D04", 3},
        {"H12", 0},
        {"H02", 1}},
       {1, 3, 1, 3}},
      // The partner bid Nil and its queen is winning: the ace covers it.
      {"covers the partner's Nil",
       2,
       Cards({"H13", "H04", "S05", "S06", "C05", "C06", "C07", "C08", "D05", "D06", "D07", "D08",
              "D09"}),
       {{"H09", 3}, {"H11", 0}, {"H02", 1}},
       {0, 3, 4, 3}},
  };
  // Each entry belongs to the position with the same index. In the second, seats 0 and 2 bid 1
  // each and seat 0 has already won two tricks with C13 and D13, so the pair needs no more and H03
  // goes under H12. In the third, seat 0 bid zero and its H11 beats H09 and H02, so H13 must take
  // the trick away from it.
  const std::vector<std::string> expected = {"S02", "H03", "H13"};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    for (std::uint64_t seed : {kSeed, kSeed + 7})
      EXPECT_EQ(expert::ExpertCard(ViewOf(positions[i]), seed), expected[i]) << positions[i].name;
  }
}

// The table gathers what an expert seat sees; two tables that differ only in the cards the
// seat cannot see (the other hands) give it the same view and so the same choice.
TEST(ExpertPlayer, CardsItCannotSeeNeverChangeItsChoice) {
  const std::vector<std::string> own = Cards(
      {"H13", "H04", "S05", "S06", "S12", "C05", "C06", "C07", "C08", "D05", "D06", "D07", "D08"});
  // The trick seat C sees before its turn: D leads, A and B follow.
  const std::array<std::pair<int, std::string>, 3> trick = {{{3, "H09"}, {0, "H11"}, {1, "H02"}}};
  std::vector<std::string> rest;
  for (const char* suit : {"C", "D", "H", "S"}) {
    for (int rank = 1; rank <= 13; ++rank) {
      const std::string card = cards::CardName(suit, rank);
      const bool played = std::any_of(trick.begin(), trick.end(),
                                      [&card](const auto& play) { return play.second == card; });
      if (!played && std::find(own.begin(), own.end(), card) == own.end())
        rest.push_back(card);
    }
  }
  std::vector<std::string> choices;
  std::vector<int> bids;
  for (int world = 0; world < 3; ++world) {
    // The same 36 unseen cards dealt to the other three seats in another way each time, each
    // keeping the card it plays.
    std::vector<std::string> deal = rest;
    std::rotate(deal.begin(), deal.begin() + world * 5, deal.end());
    match::DealCommand command;
    command.hands[2] = own;
    for (std::size_t i = 0; i < trick.size(); ++i) {
      auto& hand = command.hands[static_cast<std::size_t>(trick[i].first)];
      hand.assign(deal.begin() + static_cast<std::ptrdiff_t>(12 * i),
                  deal.begin() + static_cast<std::ptrdiff_t>(12 * (i + 1)));
      hand.push_back(trick[i].second);
    }
    match::MatchModel model(match::MatchConfig::For("team", "expert", 0, "anticlock", 1, 3));
    ASSERT_TRUE(model.Apply(command).accepted());
    const expert::SeatView bidView = expert::ViewOfSeat(model.ViewOf(2));
    bids.push_back(expert::ExpertBid(bidView, kSeed));
    EXPECT_EQ(bidView.hand, own);
    EXPECT_EQ(bidView.firstSeat, 3);
    for (int seat : {3, 0, 1, 2})
      ASSERT_TRUE(model.Apply(match::BidCommand{seat, 3}).accepted());
    for (const auto& [seat, card] : trick)
      ASSERT_TRUE(model.Apply(match::PlayCommand{seat, card}).accepted()) << card;
    const expert::SeatView view = expert::ViewOfSeat(model.ViewOf(2));
    ASSERT_EQ(view.plays.size(), 3u);
    choices.push_back(expert::ExpertCard(view, kSeed));
  }
  EXPECT_EQ(choices[1], choices[0]);
  EXPECT_EQ(choices[2], choices[0]);
  EXPECT_EQ(bids[1], bids[0]);
  EXPECT_EQ(bids[2], bids[0]);
}

TEST(ExpertPlayer, TheSampledHandsAgreeWithWhatTheSeatHasSeen) {
  // Seat 2 has seen seat 1 discard a diamond on a club lead.
  Position p{
      "voids",
      2,
      Cards({"C05", "C06", "D05", "D06", "D07", "H05", "H06", "H07", "H08", "S05", "S06", "S07"}),
      {{"C13", 0}, {"D02", 1}, {"C03", 2}, {"C04", 3}}};
  const expert::InfoSet info = expert::Track(ViewOf(p));
  EXPECT_EQ(info.handSize[1], 12);
  EXPECT_EQ(info.voids[1], 1u << 0) << "seat B holds no clubs";
  expert::FastRandom random(5);
  for (int i = 0; i < 50; ++i) {
    const expert::RoundModel world = expert::SampleWorld(info, 2, random, 1);
    EXPECT_EQ(world.hands[1] & expert::SuitCards(0), 0u) << "a club dealt to the void seat";
    EXPECT_EQ(world.hands[2], info.own);
    // This mask gathers the cards placed so far, starting from the seat's own. Each other hand is
    // tested against it before being added, so a card dealt twice is caught.
    expert::Mask all = info.own;
    for (int s : {0, 1, 3}) {
      EXPECT_EQ(expert::Count(world.hands[static_cast<std::size_t>(s)]),
                info.handSize[static_cast<std::size_t>(s)]);
      EXPECT_EQ(world.hands[static_cast<std::size_t>(s)] & all, 0u);
      all |= world.hands[static_cast<std::size_t>(s)];
    }
    // Nothing may be left undealt either: four hands of 12 make 48 cards, the 52 less the four
    // already played.
    EXPECT_EQ(all, info.own | info.hidden);
  }
}

namespace {

// The seat's choice with the seed a decision of the arena or of spades-seat takes.
std::string CardWithSeed(const Position& p, std::uint64_t seed) {
  const expert::SeatView view = ViewOf(p);
  return expert::ExpertCard(view, expert::DecisionSeed(seed, view));
}

}  // namespace

// Positions where the expert used to go wrong: each card below was once never weighed, or
// weighed and thrown away for a plan its partner did not share.
TEST(ExpertPlayer, WeighsTheCardsThatWinAndKeepsOnePlanWithANilPartner) {
  struct Case {
    Position position;
    std::vector<std::string> legalToo;  // the other cards it could throw
    std::string expected;
  };
  const std::vector<Case> cases = {
      // The king of diamonds on the table lies between the ace and the queen: the ace wins
      // the trick the seat needs, the queen and ten do not.
      {{"the ace over the king on the table",
        3,
        Cards({"D13", "D11", "D09", "S03", "S02", "C05", "C04", "C03", "H05", "H04", "H03", "H02"}),
        {{"D10", 0}, {"D01", 1}, {"D03", 2}, {"D05", 3}, {"D12", 0}, {"D06", 1}, {"D07", 2}},
        {4, 3, 3, 4}},
       {"D11", "D09"},
       "D13"},
      // A Nil that can stay under the three of hearts does, rather than count on a cover.
      {{"the Nil stays under",
        2,
        Cards({"H10", "H09", "H01", "S07", "S08", "C03", "C05", "S02", "S05", "D06", "S06", "S04",
               "C01"}),
        {{"H02", 1}},
        {4, 3, 0, 3}},
       {"H10", "H09"},
       "H01"},
      // The Nil partner's ten of hearts is winning: the ace covers it, whatever it costs.
      {{"the partner covers the Nil",
        0,
        Cards({"H13", "H05", "H03", "C05", "S10", "S11", "D08", "D09", "D10", "S06", "S04", "C03",
               "S01"}),
        {{"H02", 1}, {"H09", 2}, {"H04", 3}},
        {5, 3, 0, 3}},
       {"H05", "H03"},
       "H13"},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1, 2, 3}) {
      EXPECT_EQ(CardWithSeed(c.position, seed), c.expected) << c.position.name << ", seed " << seed;
    }
  }
}

TEST(ExpertPlayer, LeadsNoLowCardUnderItsOwnAceIntoANilPartner) {
  // Seat 2 leads the first trick; its partner bid Nil and may hold hearts as high as the
  // king: a low heart from A-4-3 leaves the partner's heart on top.
  Position p{"lead into the Nil",
             2,
             Cards({"H13", "H03", "H02", "S11", "S10", "S06", "S05", "C13", "C09", "C07", "D12",
                    "D09", "D05"}),
             {},
             {0, 4, 4, 3}};
  expert::SeatView view = ViewOf(p);
  view.firstSeat = 2;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const std::string card = expert::ExpertCard(view, expert::DecisionSeed(seed, view));
    EXPECT_NE(card, "H02") << "seed " << seed;
    EXPECT_NE(card, "H03") << "seed " << seed;
  }
}

TEST(ExpertPlayer, ANilPartnerMayHoldASideAce) {
  // The partner (seat 0) bid Nil; the expert's own Nils hold a side ace a quarter of the
  // time, so its samples of the partner's hand must too, now and then.
  Position p{"a Nil partner",
             2,
             Cards({"H13", "H03", "H02", "S11", "S10", "S06", "S05", "C13", "C09", "C07", "D12",
                    "D09", "D05"}),
             {},
             {0, 4, -1, -1}};
  expert::SeatView view = ViewOf(p);
  view.firstSeat = 0;
  const expert::InfoSet info = expert::Track(view);
  expert::FastRandom random(3);
  const expert::Mask sideAces = expert::Bit(expert::CardOf(0, 13)) |
                                expert::Bit(expert::CardOf(1, 13)) |
                                expert::Bit(expert::CardOf(2, 13));
  int withAce = 0;
  constexpr int kSamples = 2000;
  for (int i = 0; i < kSamples; ++i) {
    const expert::RoundModel world = expert::SampleWorld(info, 2, random, 16);
    withAce += (world.hands[0] & sideAces) != 0;
  }
  EXPECT_GT(withAce, kSamples * 12 / 100) << "of " << kSamples << " samples";
  EXPECT_LT(withAce, kSamples * 3 / 4) << "a Nil still says something about the hand";
}

TEST(ExpertPlayer, NoNilWithTheAceOfSpades) {
  // Every other seat is ahead and one is about to win, which once made a hopeless Nil look
  // the least bad bid; the ace of spades takes a trick whenever it is played.
  expert::SeatView view;
  view.seat = 0;
  view.gameMode = "solo";
  view.target = 120;
  view.flow = "anticlock";
  view.firstSeat = 1;
  view.hand = Cards(
      {"S13", "S12", "S05", "H13", "H09", "H08", "H01", "D13", "D12", "D07", "D01", "C08", "C02"});
  view.bids = {-1, 0, 4, 3};
  view.totals.playerScores = {-100, 119, 0, 0};
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    EXPECT_NE(expert::ExpertBid(view, expert::DecisionSeed(seed, view)), 0) << "seed " << seed;
}

TEST(ExpertPlayer, FarAheadItKeepsTheLeadRatherThanBidASecondNil) {
  // The partner bid Nil; at 185 to 4 a second Nil that fails gives the lead away.
  expert::SeatView view;
  view.seat = 2;
  view.flow = "anticlock";
  view.firstSeat = 0;
  view.hand = Cards(
      {"S07", "D03", "D08", "H02", "C06", "D10", "S10", "C01", "H07", "H05", "H10", "C04", "C05"});
  view.bids = {0, 3, -1, -1};
  view.totals.teamAScore = 185;
  view.totals.teamBScore = 4;
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    EXPECT_NE(expert::ExpertBid(view, expert::DecisionSeed(seed, view)), 0) << "seed " << seed;
}

TEST(ExpertModel, ASoloRoundIsValuedAgainstTheLeader) {
  // Seat B leads the match. Round X: A makes 3, B makes 5, C and D are set. Round Y: A
  // makes 2, B is set, C and D make theirs. Against the others' average X looks better;
  // against the one to beat, Y is.
  expert::MatchContext context;
  context.solo = true;
  context.target = 120;
  context.totals.playerScores = {0, 60, 0, 0};
  expert::RoundModel x;
  x.bids = {3, 5, 3, 4};
  x.tricks = {3, 5, 2, 3};
  expert::RoundModel y;
  y.bids = {2, 3, 4, 4};
  y.tricks = {2, 2, 4, 5};
  EXPECT_GT(expert::RoundValue(y, 0, context), expert::RoundValue(x, 0, context));
}

TEST(ExpertModel, ALeadCountsMoreTheNearerTheEnd) {
  EXPECT_NEAR(expert::WinChance(0, 100, 250), 0.5, 1e-9);
  // The same 100 points ahead early and near the target.
  EXPECT_LT(expert::WinChance(100, 100, 250), expert::WinChance(100, 230, 250));
  EXPECT_GT(expert::WinChance(100, 230, 250), 0.85);
  EXPECT_LT(expert::WinChance(-100, 230, 250), 0.15);
}

TEST(ExpertPlayer, BidsNilInSoloOnAHandTheTableRarelyCatches) {
  // Solo, seat A bids last after 4, 3 and 4 with two kings and low cards in every suit
  // (match 4 of a 200-match run, seed 202). Counting every Nil its playouts catch as lost
  // once made it bid 1; the three bots each playing to their own bid did not catch it.
  expert::SeatView view;
  view.seat = 0;
  view.gameMode = "solo";
  view.target = 120;
  view.flow = "clock";
  view.firstSeat = 3;
  view.hand = Cards(
      {"C01", "C03", "C09", "C10", "C12", "D02", "D04", "D07", "D08", "D10", "H02", "H12", "S08"});
  view.bids = {-1, 4, 3, 4};
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    EXPECT_EQ(expert::ExpertBid(view, expert::DecisionSeed(seed, view)), 0) << "seed " << seed;
}
