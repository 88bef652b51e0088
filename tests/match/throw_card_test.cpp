// Card play on the real table with hands set by the test: the permitted suits of the
// user's turn, both throws, the colouring of the trick and spades broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "bots/bot_manager.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/throw_card_manager.h"
#include "presentation/alignment_manager.h"
#include "presentation/spades_broken_manager.h"
#include "tests/match/table_fixture.h"
#include "tests/support/model_match.h"

namespace {

// Whether the table carries the card-play components (a test fails cleanly otherwise).
bool TablePlays() {
  // Asserted before play() is used, since that accessor dereferences the instance without a check.
  return InstanceOf<ThrowCardManager>() != nullptr && InstanceOf<BotManager>() != nullptr &&
         InstanceOf<SpadesBrokenManager>() != nullptr;
}

// The table with a deal the test chooses: `userHand` for seat A, the rest of the deck
// shared out to B, C and D in deck order. No bot plays by itself (the trick state reads
// "New" until a test clears it), so the test throws every card.
// What a test deals the bots: the cards each must hold and the suits each must not.
struct BotHands {
  std::array<std::vector<std::string>, 4> holds;
  std::array<std::string, 4> voids;  // suit letters, e.g. "CD"
};

class SetTable : public GameTable {
 public:
  // The user holds `userHand`; each bot what `bots` asks, the rest of the deck going to the
  // first bot (B, C, D) with room that is not void in its suit. The match in play is dealt
  // the same, with `leader` to bid first and lead; everyone bid 3.
  explicit SetTable(const std::vector<std::string>& userHand, int leader = 0,
                    const BotHands& bots = {}) {
    Load(0);  // no match is dealt by itself
    match::DealCommand deal;
    deal.hands[0] = userHand;
    for (int seat = 1; seat < 4; ++seat)
      deal.hands[static_cast<std::size_t>(seat)] = bots.holds[static_cast<std::size_t>(seat)];
    for (const char* suit : {"C", "D", "H", "S"}) {
      for (int rank = 1; rank <= 13; ++rank) {
        const std::string card = cards::CardName(suit, rank);
        bool dealt = false;
        for (const auto& hand : deal.hands)
          dealt = dealt || std::find(hand.begin(), hand.end(), card) != hand.end();
        for (int seat = 1; seat < 4 && !dealt; ++seat) {
          auto& hand = deal.hands[static_cast<std::size_t>(seat)];
          if (hand.size() < 13 &&
              bots.voids[static_cast<std::size_t>(seat)].find(suit) == std::string::npos) {
            hand.push_back(card);
            dealt = true;
          }
        }
        EXPECT_TRUE(dealt) << card << " fits no hand";
      }
    }
    for (int seat = 0; seat < 4; ++seat)
      *DeckManager::CardListOf(seat) = deal.hands[static_cast<std::size_t>(seat)];
    model_match::Begin(driver(), "team", "anticlock", leader, deal);
    for (int i = 0; i < 4; ++i)
      driver().Send(match::BidCommand{(leader + i) % 4, 3});
    logic().gameState = "New";
    driver().GenerateCards();
    world.RunFor(3);  // the deal-in and the flip
  }

  ThrowCardManager& play() { return *InstanceOf<ThrowCardManager>(); }
  AlignmentManager& layout() { return *InstanceOf<AlignmentManager>(); }

  GameObject* UserCard(const std::string& name) {
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      if (card && card->name() == name)
        return card.get();
    }
    return nullptr;
  }
  // Seat `seat` (1 to 3), whose turn it is, throws `card`; the turn then passes on as in play.
  GameObject* BotThrows(int seat, const std::string& card) {
    EXPECT_EQ(TurnManager::playerTurn(), seat) << card;
    play().BotThrowCard(card, *DeckManager::CardsOf(seat));
    return logic().thrownCardList.back().get();
  }
  std::set<std::string> TappableSuits() {
    std::set<std::string> suits;
    for (const Ref<GameObject>& card : DeckManager::playerACards()) {
      if (card && card->GetComponent<Card>()->touchable)
        suits.insert(cards::Suit(card->name()));
    }
    return suits;
  }
};

// Both ends are included: Cards("H", 1, 2) gives "H01" and "H02".
std::vector<std::string> Cards(const char* suit, int from, int to) {
  std::vector<std::string> names;
  for (int rank = from; rank <= to; ++rank)
    names.push_back(cards::CardName(suit, rank));
  return names;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Reads only the red channel, which is enough to tell full colour, 1, from the grey used here.
float Grey(GameObject* card) {
  return card->GetComponent<Image>()->color.r;
}

// About 0.663, the shade of a card that is out of the running in its trick.
constexpr float kGrey = 169.0f / 255.0f;

struct PermittedCase {
  const char* name;
  std::vector<std::string> hand;
  std::string ledCard;  // thrown by seat D before the user's turn; empty when the user leads
  // Whether spades were already broken before the led card and the user's turn.
  bool broken;
  std::set<std::string> tappable;
};

TEST(ThrowCard, TheUsersTurnMakesExactlyThePermittedSuitsTappable) {
  const std::vector<PermittedCase> cases = {
      {"hearts led, holding two hearts and spades",
       Join({Cards("H", 1, 2), Cards("S", 1, 11)}),
       "H13",
       false,
       {"H"}},
      {"hearts led, no heart",
       Join({Cards("C", 1, 7), Cards("S", 1, 6)}),
       "H13",
       false,
       {"C", "S"}},
      {"leading unbroken with hearts, clubs and spades",
       Join({Cards("H", 1, 5), Cards("C", 1, 4), Cards("S", 1, 4)}),
       "",
       false,
       {"H", "C"}},
      {"leading unbroken with only spades", Cards("S", 1, 13), "", false, {"S"}},
      {"leading unbroken with only hearts and spades",
       Join({Cards("H", 1, 7), Cards("S", 1, 6)}),
       "",
       false,
       {"H"}},
      {"leading once spades are broken",
       Join({Cards("H", 1, 7), Cards("S", 1, 6)}),
       "",
       true,
       {"H", "S"}},
  };
  for (const PermittedCase& c : cases) {
    BotHands bots;
    if (!c.ledCard.empty())
      bots.holds[3] = {c.ledCard};
    if (c.broken) {
      // The user, void in clubs, trumps B's club lead: spades break and the user leads next.
      bots.holds = {{{}, {"C05"}, {"C06"}, {"C02"}}};
    }
    SetTable table(c.hand, c.broken ? 1 : c.ledCard.empty() ? 0 : 3, bots);
    ASSERT_TRUE(TablePlays()) << "the table has no card play";
    if (c.broken) {
      table.BotThrows(1, "C05");
      table.BotThrows(2, "C06");
      table.BotThrows(3, "C02");
      table.driver().PlayerTurnSetup();
      table.UserCard("S06")->GetComponent<Card>()->TouchCard();
      table.world.RunFor(2.5);  // the trick is gathered to the user, who leads
      ASSERT_TRUE(table.driver().model()->state().spadesBroken);
    }
    if (!c.ledCard.empty())
      table.BotThrows(3, c.ledCard);
    ASSERT_EQ(TurnManager::playerTurn(), 0);
    table.driver().PlayerTurnSetup();
    EXPECT_EQ(table.TappableSuits(), c.tappable) << c.name;
  }
}

TEST(ThrowCard, TheUsersThrowFliesToItsPlaceAndLocksTheHand) {
  SetTable table(Join({Cards("H", 1, 7), Cards("C", 1, 6)}));
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  ASSERT_EQ(TurnManager::playerTurn(), 0);
  table.driver().PlayerTurnSetup();
  GameObject* card = table.UserCard("H05");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->GetComponent<Card>()->touchable);
  card->GetComponent<Card>()->TouchCard();

  EXPECT_EQ(table.UserCard("H05"), nullptr);
  const auto& hearts = table.layout().listOfHearts;
  EXPECT_EQ(std::count(hearts.begin(), hearts.end(), Ref<GameObject>(card)), 0);
  EXPECT_FALSE(card->GetComponent<Card>()->touchable);
  EXPECT_TRUE(table.TappableSuits().empty()) << "the hand stays locked until the next turn";
  EXPECT_EQ(table.logic().chosenSuit, "H");
  EXPECT_EQ(table.logic().highest, 5);
  EXPECT_EQ(table.logic().highestPlayer, "0");
  EXPECT_EQ(table.logic().playCount, 1);
  EXPECT_EQ(TurnManager::playerTurn(), 1);

  table.world.RunFor(0.32);
  GameObject* middle = table.play().midCardLocation.get();
  EXPECT_EQ(card->parent(), middle);
  const Vec3 at = card->position();
  const Vec3 target = table.play().playerALocation->position();
  EXPECT_NEAR(at.x, target.x, 0.5);
  EXPECT_NEAR(at.y, target.y, 0.5);
  EXPECT_NEAR(card->lossyScale().x, 0.7, 0.01);
}

TEST(ThrowCard, ABotsThrowShowsTheNamedCardOnOneOfItsFaceDownObjects) {
  SetTable table(Cards("S", 1, 13), 2);
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  const std::string card = DeckManager::playerCCardList()[4];
  GameObject* thrown = table.BotThrows(2, card);
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->name(), card);
  EXPECT_EQ(thrown->GetComponent<Image>()->sprite, CardFaceSprite(card));
  EXPECT_EQ(DeckManager::playerCCards().size(), 12u);
  EXPECT_EQ(DeckManager::playerCCardList().size(), 12u);
  EXPECT_EQ(std::count(DeckManager::playerCCardList().begin(), DeckManager::playerCCardList().end(),
                       card),
            0);
  EXPECT_EQ(TurnManager::playerTurn(), 3);  // passed on at once

  table.world.RunFor(0.32);
  EXPECT_EQ(thrown->parent(), table.play().midCardLocation.get());
  const Vec3 target = table.play().playerCLocation->position();
  EXPECT_NEAR(thrown->position().x, target.x, 0.5);
  EXPECT_NEAR(thrown->position().y, target.y, 0.5);
  EXPECT_NEAR(thrown->localRotation(), 0, 0.01);
  EXPECT_NEAR(thrown->lossyScale().x, 0.7, 0.01);
}

TEST(ThrowCard, ADiscardTurnsGreyAtOnceAndTheLeaderKeepsItsColour) {
  BotHands bots;
  bots.holds = {{{}, {"C05"}, {"D13"}, {"C02"}}};
  bots.voids[2] = "C";
  SetTable table(Cards("S", 1, 13), 1, bots);
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  GameObject* lead = table.BotThrows(1, "C05");
  EXPECT_FLOAT_EQ(Grey(lead), 1);
  GameObject* discard = table.BotThrows(2, "D13");
  EXPECT_FLOAT_EQ(Grey(discard), kGrey);
  GameObject* low = table.BotThrows(3, "C02");
  EXPECT_FLOAT_EQ(Grey(low), 1);  // fades over 0.2 s
  table.world.RunFor(0.25);
  EXPECT_FLOAT_EQ(Grey(lead), 1);
  EXPECT_FLOAT_EQ(Grey(low), kGrey);
}

TEST(ThrowCard, ANewBestCardFadesTheEarlierOnesAndABeatenCardFadesItself) {
  BotHands bots;
  bots.holds = {{{}, {"H05"}, {"H12"}, {"H02"}}};
  SetTable table(Cards("S", 1, 13), 1, bots);
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  GameObject* first = table.BotThrows(1, "H05");
  GameObject* better = table.BotThrows(2, "H12");
  table.world.RunFrames(6);  // 0.1 s: on the way to grey
  EXPECT_LT(Grey(first), 1);
  EXPECT_GT(Grey(first), kGrey);
  table.world.RunFor(0.12);
  EXPECT_FLOAT_EQ(Grey(first), kGrey);
  EXPECT_FLOAT_EQ(Grey(better), 1);
  GameObject* beaten = table.BotThrows(3, "H02");
  EXPECT_FLOAT_EQ(Grey(beaten), 1);
  table.world.RunFor(0.22);
  EXPECT_FLOAT_EQ(Grey(beaten), kGrey);
  EXPECT_FLOAT_EQ(Grey(better), 1);
}

TEST(ThrowCard, TheFirstSpadeOnAHeartsTrickGreysEveryEarlierCardAndBreaksSpades) {
  BotHands bots;
  bots.holds = {{{}, {"S02"}, {}, {"H03"}}};
  bots.voids[1] = "H";
  SetTable table(Join({Cards("H", 6, 13), Cards("S", 9, 13)}), 3, bots);
  ASSERT_TRUE(TablePlays()) << "the table has no card play";
  GameObject* lead = table.BotThrows(3, "H03");
  ASSERT_EQ(TurnManager::playerTurn(), 0);
  table.driver().PlayerTurnSetup();
  GameObject* user = table.UserCard("H13");
  user->GetComponent<Card>()->TouchCard();
  EXPECT_FALSE(table.driver().model()->state().spadesBroken);
  // B trumps.
  GameObject* trump = table.BotThrows(1, "S02");
  EXPECT_TRUE(table.driver().model()->state().spadesBroken);
  SpadesBrokenManager& announcement = *InstanceOf<SpadesBrokenManager>();
  EXPECT_TRUE(announcement.animProtection);
  EXPECT_NE(announcement.CurrentAnnouncement(), nullptr);
  table.world.RunFor(0.22);
  EXPECT_FLOAT_EQ(Grey(lead), kGrey);
  EXPECT_FLOAT_EQ(Grey(user), kGrey);
  EXPECT_FLOAT_EQ(Grey(trump), 1);
  EXPECT_EQ(table.logic().highestPlayer, "1");
  EXPECT_EQ(table.logic().highest, 2);
}

TEST(ThrowCard, SpadesBreakOnceARoundByATrumpOrByALead) {
  {
    // A spade lead breaks spades (D holds nothing but spades).
    BotHands bots;
    bots.voids[3] = "CDH";
    SetTable table(Cards("H", 1, 13), 3, bots);
    ASSERT_TRUE(TablePlays()) << "the table has no card play";
    table.BotThrows(3, "S05");
    EXPECT_TRUE(table.driver().model()->state().spadesBroken);
    EXPECT_TRUE(InstanceOf<SpadesBrokenManager>()->animProtection);
  }
  {
    // A discard breaks nothing; a trump does; a second trump in a later trick of the round
    // starts no second announcement. B holds the clubs, C a diamond and spades, D the
    // other diamonds and the two of spades, the user the hearts.
    BotHands bots;
    bots.holds = {{{}, {}, {"D02", "S02"}, {"S01", "D03"}}};
    bots.voids = {"", "DHS", "CDH", "CH"};
    SetTable table(Cards("H", 1, 13), 1, bots);
    ASSERT_TRUE(TablePlays()) << "the table has no card play";
    table.BotThrows(1, "C02");
    table.BotThrows(2, "D02");
    EXPECT_FALSE(table.driver().model()->state().spadesBroken);
    table.BotThrows(3, "S01");
    EXPECT_TRUE(table.driver().model()->state().spadesBroken);
    SpadesBrokenManager& announcement = *InstanceOf<SpadesBrokenManager>();
    table.world.RunFor(1.7);
    EXPECT_FALSE(announcement.animProtection);
    EXPECT_EQ(announcement.CurrentAnnouncement(), nullptr);

    // The user's heart ends the trick; D's trump takes it and leads the next.
    table.driver().PlayerTurnSetup();
    table.UserCard("H01")->GetComponent<Card>()->TouchCard();
    table.world.RunFor(2.5);
    ASSERT_EQ(TurnManager::playerTurn(), 3);
    table.BotThrows(3, "D03");
    table.driver().PlayerTurnSetup();
    table.UserCard("H02")->GetComponent<Card>()->TouchCard();
    table.BotThrows(1, "C03");
    table.BotThrows(2, "S03");
    EXPECT_TRUE(table.driver().model()->state().spadesBroken);
    EXPECT_FALSE(announcement.animProtection) << "announced twice in one round";
    EXPECT_EQ(announcement.CurrentAnnouncement(), nullptr);
  }
}

}  // namespace
