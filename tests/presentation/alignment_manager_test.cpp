#include "presentation/alignment_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "presentation/fan_geometry.h"
#include "tests/presentation/table_fixture.h"
#include "tests/support/model_match.h"

namespace {

constexpr Vec2 kCardSize{170, 240};
constexpr float kTolerance = 0.01f;

// The hand as dealt to the user, in deal order.
const std::vector<std::string> kDealt = {"S05", "H13", "D10", "C02", "D01", "S13", "H01",
                                         "C11", "D09", "S01", "H07", "C05", "D13"};
// The same hand as the fan shows it with "Low First".
const std::vector<std::string> kSorted = {"D01", "D09", "D10", "D13", "C02", "C05", "C11",
                                          "H01", "H07", "H13", "S01", "S05", "S13"};

// The presentation table with thirteen cards a seat, created the way the match driver
// creates them: face up for the user, backs for the bots, all at the centre.
class AlignmentManagerTest : public ::testing::Test {
 protected:
  AlignmentManagerTest() : world(PresentationOptions()) {
    // The scene is registered here but not loaded, so a test can still change settings before it
    // calls Deal.
    RegisterPresentationScene(world);
    world.store().SetString("Card Style", "Classic");
    world.store().SetString("Card Color", "Red");
    world.store().SetInt("Master Volume", 1);
  }

  // Starts the deal without advancing time; the sorting can be checked at once, but positions and
  // sprites need a RunFor first.
  void Deal() {
    LoadWithCards();
    alignment().AlignTheCards();
  }

  void LoadWithCards() {
    world.Load(kPresentationScene);
    // The holder hangs under the scene's table, so it can only be created once the scene is
    // loaded.
    holder = GameObject::Create("cardHolder", world.Find("Table"));
    // The hand lists are static and outlive a test, so they are emptied before new cards go in.
    DeckManager::ClearHandLists();
    for (const std::string& name : kDealt)
      DeckManager::playerACards().push_back(MakeCard(name, "Images/Cards/Classic/" + name));
    for (auto* seat : {&DeckManager::playerBCards(), &DeckManager::playerCCards(),
                       &DeckManager::playerDCards()}) {
      // Bot cards all share one name and one sprite, so the tests can tell them apart only by
      // their place in the list.
      for (int i = 0; i < 13; ++i)
        seat->push_back(MakeCard("UNCard", "Images/Cards/BackofCards/RedBack"));
    }
  }

  GameObject* MakeCard(const std::string& name, const std::string& sprite) {
    GameObject* card = GameObject::Create(name, holder);
    card->SetSize(kCardSize);
    card->AddComponent<Image>()->sprite = sprite;
    card->AddComponent<Card>();
    return card;
  }

  AlignmentManager& alignment() { return *InstanceOf<AlignmentManager>(); }
  // Positions follow the list as it stands now. After a default deal UserCard(0) is D01, not S05,
  // the first card of kDealt.
  static GameObject* UserCard(int position) {
    return DeckManager::playerACards()[static_cast<std::size_t>(position)].get();
  }
  static std::vector<std::string> UserNames() {
    std::vector<std::string> names;
    for (const auto& card : DeckManager::playerACards())
      names.push_back(card->name());
    return names;
  }

  // Compares positions relative to the card's parent, so the card must already be in the expected
  // container for the numbers to mean anything.
  static void ExpectAt(GameObject* card, float x, float y, const std::string& what) {
    EXPECT_NEAR(card->localPosition().x, x, kTolerance) << what;
    EXPECT_NEAR(card->localPosition().y, y, kTolerance) << what;
  }

  TestWorld world;
  GameObject* holder = nullptr;
};

// Gives 0 to n - 1, the position list for a hand in which no group of cards is singled out.
std::vector<std::int32_t> AllPositions(int n) {
  std::vector<std::int32_t> positions;
  for (int i = 0; i < n; ++i)
    positions.push_back(i);
  return positions;
}

}  // namespace

TEST_F(AlignmentManagerTest, DealSortsTheHandAndSplitsItBySuit) {
  Deal();
  // No time has run since the deal began, so the sort and the suit lists must be finished inside
  // the call.
  EXPECT_EQ(UserNames(), kSorted);
  EXPECT_EQ(alignment().listOfDiamonds.size(), 4u);
  EXPECT_EQ(alignment().listOfClubs.size(), 3u);
  EXPECT_EQ(alignment().listOfHearts.size(), 3u);
  EXPECT_EQ(alignment().listOfSpades.size(), 3u);
  EXPECT_EQ(alignment().listOfHearts.front()->name(), "H01");
}

TEST_F(AlignmentManagerTest, HighFirstDealRunsEachSuitDownwards) {
  world.store().SetInt("Card Order", 1);
  Deal();
  // Only the ranks turn round; the suits keep the order D, C, H, S.
  EXPECT_EQ(UserNames(), (std::vector<std::string>{"D13", "D10", "D09", "D01", "C11", "C05", "C02",
                                                   "H13", "H07", "H01", "S13", "S05", "S01"}));
}

TEST_F(AlignmentManagerTest, OneLineDealInArrivesFaceUpInTheFan) {
  Deal();
  GameObject* container = world.Find("Table/playerAContainer");
  ASSERT_NE(container, nullptr);
  const std::vector<float> gaps =
      fan::GapCalculator(13, kCardSize.x, container->size().x, AllPositions(13));
  const std::vector<float> twists = fan::TwistCalculator(13);
  const std::vector<float> heights = fan::HeightCalculator(twists, 13);

  // Each card turns its back and starts its 0.15 s move 0.05 s after the one before.
  world.RunFor(0.5);
  // Card 9 starts at 9 x 0.05 = 0.45 s and already shows its back, while card 12 waits until 0.6 s
  // and is still face up.
  EXPECT_EQ(UserCard(9)->GetComponent<Image>()->sprite, "Images/Cards/BackofCards/RedBack");
  EXPECT_EQ(UserCard(12)->GetComponent<Image>()->sprite, "Images/Cards/Classic/S13");
  EXPECT_NEAR(UserCard(12)->position().x, 0, kTolerance) << "the last card is not dealt yet";
  ExpectAt(UserCard(0), gaps[0], -heights[0], "the first card has arrived");

  // The last card lands at 0.75 s; the flip ripple starts at 0.65 s, one card every
  // 0.025 s (two 60 fps frames), each flip taking 0.1 s.
  world.RunFor(0.8);
  // 1.3 s have passed. The last flip starts at 0.65 + 12 x 2/60 = 1.05 s and ends at 1.15 s, so
  // the whole hand is at rest.
  for (int i = 0; i < 13; ++i) {
    GameObject* card = UserCard(i);
    const auto at = static_cast<std::size_t>(i);
    EXPECT_EQ(card->parent(), container);
    // Heights count downwards for this seat, so a larger height means a lower card; the twist is
    // negated as well.
    ExpectAt(card, gaps[at], -heights[at], card->name());
    EXPECT_NEAR(card->rotation(), -twists[at], kTolerance) << card->name();
    EXPECT_NEAR(card->localScale().x, 1, kTolerance) << card->name();
    EXPECT_EQ(card->GetComponent<Image>()->sprite, "Images/Cards/Classic/" + card->name());
  }
  // All four hands were dealt, 52 cards, but only the user's 13 make a sound and a vibration.
  EXPECT_EQ(world.fakes().sound->PlayCount("throwingCard"), 13);
  EXPECT_EQ(world.fakes().platformVibrator->vibrations.size(), 13u);
}

TEST_F(AlignmentManagerTest, FlipRipplesLeftToRight) {
  Deal();
  // The ripple starts at 0.65 s; at 0.7 s only the first cards have turned face up.
  world.RunFor(0.72);
  // The first flip lasts from 0.65 s to 0.75 s, so at 0.72 s the face is already showing before
  // the flip has ended. Card 12 does not begin until 1.05 s.
  EXPECT_EQ(UserCard(0)->GetComponent<Image>()->sprite, "Images/Cards/Classic/D01");
  EXPECT_EQ(UserCard(12)->GetComponent<Image>()->sprite, "Images/Cards/BackofCards/RedBack");
}

TEST_F(AlignmentManagerTest, BotFansAreDealtAtTheirSeats) {
  Deal();
  world.RunFor(1.2);
  const std::vector<float> gaps = fan::GapCalculatorRest(13, kCardSize.x);
  const std::vector<float> twists = fan::TwistCalculator(13);
  const std::vector<float> heights = fan::HeightCalculator(twists, 13);
  struct Seat {
    DeckManager::CardObjects* cards;
    const char* container;
  };
  for (const Seat& seat : {Seat{&DeckManager::playerBCards(), "Table/playerBContainer"},
                           Seat{&DeckManager::playerCCards(), "Table/PlayerC"},
                           Seat{&DeckManager::playerDCards(), "Table/PlayerD"}}) {
    GameObject* container = world.Find(seat.container);
    ASSERT_NE(container, nullptr) << seat.container;
    const float angle = fan::NormaliseAngle(container->rotation());
    for (std::size_t i = 0; i < seat.cards->size(); ++i) {
      GameObject* card = (*seat.cards)[i].get();
      // The pose depends on the container's name and angle as well as the fan values, which lets
      // one loop cover all three bot seats.
      const fan::BotCardPose pose =
          fan::BotFanPose(container->name(), angle, gaps[i], heights[i], twists[i]);
      EXPECT_EQ(card->parent(), container);
      ExpectAt(card, pose.localPosition.x, pose.localPosition.y, seat.container);
      EXPECT_EQ(card->localScale(), pose.localScale) << seat.container;
      // Both angles are normalised because the same direction can be written with values a full
      // turn apart.
      EXPECT_NEAR(fan::NormaliseAngle(card->rotation()), fan::NormaliseAngle(pose.rotation),
                  kTolerance)
          << seat.container;
      EXPECT_EQ(card->GetComponent<Image>()->sprite, "Images/Cards/BackofCards/RedBack");
    }
  }
}

TEST_F(AlignmentManagerTest, TwoLineDealInSharesTheHandSixAndSeven) {
  world.store().SetInt("Deck Line", 1);
  Deal();
  world.RunFor(1.5);
  GameObject* lineA = world.Find("Table/playerATwoLineA");
  GameObject* lineB = world.Find("Table/playerATwoLineB");
  // Each line is a fan of its own, with gaps and heights worked out from its own card count, 6 or
  // 7.
  const std::vector<float> gapsA = fan::GapCalculatorTwoLine(6, kCardSize.x);
  const std::vector<float> heightsA = fan::HeightCalculatorTwoLine(fan::TwistCalculatorTwoLine(6));
  const std::vector<float> gapsB = fan::GapCalculatorTwoLine(7, kCardSize.x);
  const std::vector<float> heightsB = fan::HeightCalculatorTwoLine(fan::TwistCalculatorTwoLine(7));
  for (int i = 0; i < 13; ++i) {
    GameObject* card = UserCard(i);
    const bool inA = i < 6;
    // The index starts again for line B: card 6 of the hand is entry 0 of that line.
    const auto j = static_cast<std::size_t>(inA ? i : i - 6);
    EXPECT_EQ(card->parent(), inA ? lineA : lineB) << card->name();
    ExpectAt(card, inA ? gapsA[j] : gapsB[j], -(inA ? heightsA[j] : heightsB[j]), card->name());
    EXPECT_EQ(card->GetComponent<Image>()->sprite, "Images/Cards/Classic/" + card->name());
  }
  // The two-line deal is silent.
  EXPECT_EQ(world.fakes().sound->PlayCount("throwingCard"), 0);
  EXPECT_TRUE(world.fakes().platformVibrator->vibrations.empty());
}

TEST_F(AlignmentManagerTest, PlayableSuitsLightUpAndTheRestLock) {
  Deal();
  world.RunFor(1.2);
  alignment().chosenTypes = {"H"};
  alignment().AlignPlayerContainer();
  // In the sorted hand four diamonds and three clubs come first, so the three hearts sit at 7, 8
  // and 9.
  EXPECT_EQ(alignment().chosenCardList, (std::vector<std::int32_t>{7, 8, 9}));
  world.RunFor(0.25);
  // The playable positions go into the gap calculation, so the expected spacing differs from that
  // of a hand with nothing singled out.
  const std::vector<float> gaps = fan::GapCalculator(
      13, kCardSize.x, world.Find("Table/playerAContainer")->size().x, {7, 8, 9});
  for (int i = 0; i < 13; ++i) {
    GameObject* card = UserCard(i);
    const bool heart = card->name()[0] == 'H';
    EXPECT_EQ(card->GetComponent<Card>()->touchable, heart) << card->name();
    EXPECT_EQ(Color::To255(card->GetComponent<Image>()->color.r), heart ? 255 : 129)
        << card->name();
    // Locked cards are darkened through their colour alone and stay fully opaque.
    EXPECT_FLOAT_EQ(card->GetComponent<Image>()->color.a, 1);
    EXPECT_NEAR(card->localPosition().x, gaps[static_cast<std::size_t>(i)], kTolerance);
  }

  // After the throw the hand closes up, grey and locked.
  DeckManager::playerACards().erase(DeckManager::playerACards().begin() + 8);
  // With no suits chosen, every card locks and takes the 169 grey instead of 129, and the gaps are
  // those of a plain hand of twelve.
  alignment().chosenTypes.clear();
  alignment().AlignPlayerContainer();
  world.RunFor(0.25);
  const std::vector<float> closed = fan::GapCalculator(
      12, kCardSize.x, world.Find("Table/playerAContainer")->size().x, AllPositions(12));
  const std::vector<float> heights = fan::HeightCalculator(fan::TwistCalculator(12), 12);
  for (int i = 0; i < 12; ++i) {
    GameObject* card = UserCard(i);
    EXPECT_FALSE(card->GetComponent<Card>()->touchable);
    EXPECT_EQ(Color::To255(card->GetComponent<Image>()->color.g), 169);
    const auto at = static_cast<std::size_t>(i);
    ExpectAt(card, closed[at], -heights[at], card->name());
  }
}

TEST_F(AlignmentManagerTest, TwoLineRelayoutDrawsEachCardOverTheOneBefore) {
  Deal();
  world.RunFor(1.2);
  // The hand was dealt in one line; changing the setting now makes the next layout move the cards
  // into the two line containers.
  world.store().SetInt("Deck Line", 1);
  // Twelve cards: six and six, both lines in position order.
  DeckManager::playerACards().erase(DeckManager::playerACards().begin() + 3);
  // Removing position 3 took out D13, so the clubs now sit at 3, 4 and 5, all in line A.
  alignment().chosenTypes = {"C"};
  alignment().AlignPlayerContainer();
  world.RunFor(0.25);
  GameObject* lineA = world.Find("Table/playerATwoLineA");
  GameObject* lineB = world.Find("Table/playerATwoLineB");
  ASSERT_EQ(lineA->ChildCount(), 6);
  ASSERT_EQ(lineB->ChildCount(), 6);
  for (int i = 0; i < 12; ++i) {
    GameObject* card = UserCard(i);
    EXPECT_EQ(card->parent(), i < 6 ? lineA : lineB);
    // Later siblings are drawn on top, so the sibling index must follow the hand order. It starts
    // from 0 in each line: card 6 is child 0 of line B.
    EXPECT_EQ(card->SiblingIndex(), i % 6) << card->name();
    EXPECT_EQ(card->GetComponent<Card>()->touchable, card->name()[0] == 'C') << card->name();
  }
  const std::vector<float> gaps = fan::GapCalculatorTwoLine(6, kCardSize.x);
  ExpectAt(UserCard(6), gaps[0], -fan::HeightCalculatorTwoLine(fan::TwistCalculatorTwoLine(6))[0],
           "first card of line B");

  // Down to six cards everything moves into line A.
  for (int i = 6; i < 12; ++i)
    UserCard(i)->SetParent(holder);
  // Shortening the list does not reparent anything. The six dropped cards were moved to the holder
  // first, or they would still count as children of line B below.
  DeckManager::playerACards().resize(6);
  alignment().AlignPlayerContainer();
  // The counts are read without running time, so the change of parent must happen in the call and
  // not at the end of the move.
  EXPECT_EQ(lineA->ChildCount(), 6);
  EXPECT_EQ(lineB->ChildCount(), 0);
}

TEST_F(AlignmentManagerTest, BotFanClosesUpAfterItsThrow) {
  Deal();
  world.RunFor(1.2);
  model_match::ShowTurn(2);
  DeckManager::CardObjects& seatC = DeckManager::playerCCards();
  seatC.erase(seatC.begin());
  alignment().AlignOpponentContainer();
  world.RunFor(0.2);
  GameObject* container = world.Find("Table/PlayerC");
  const std::vector<float> gaps = fan::GapCalculatorRest(12, kCardSize.x);
  const std::vector<float> heights = fan::HeightCalculator(fan::TwistCalculator(12), 13);
  for (std::size_t i = 0; i < seatC.size(); ++i) {
    EXPECT_EQ(seatC[i]->parent(), container);
    ExpectAt(seatC[i].get(), gaps[i], heights[i], "seat C");
  }
}

TEST_F(AlignmentManagerTest, EmptiedBotFanIsLeftAlone) {
  Deal();
  world.RunFor(1.2);
  model_match::ShowTurn(3);
  GameObject* last = DeckManager::playerDCards().front().get();
  const Vec3 before = last->localPosition();
  DeckManager::playerDCards().clear();
  alignment().AlignOpponentContainer();
  world.RunFor(0.2);
  EXPECT_EQ(last->localPosition(), before);
}

TEST_F(AlignmentManagerTest, EmptyUserHandIsNotLaidOut) {
  world.Load(kPresentationScene);
  // This test skips LoadWithCards, so it has to clear the static lists itself to be sure of an
  // empty hand.
  DeckManager::ClearHandLists();
  alignment().AlignPlayerContainer();
  alignment().AlignTheCards();
  // Time runs on so that a delayed step of the deal would also have its chance to touch the empty
  // hand.
  world.RunFor(1.5);
  EXPECT_TRUE(DeckManager::playerACards().empty());
  EXPECT_EQ(world.Find("Table/playerAContainer")->ChildCount(), 0);
}

TEST_F(AlignmentManagerTest, DealForgetsTheSuitsOfAnAbandonedTurn) {
  LoadWithCards();
  // Set before the deal, as if a turn had been broken off with hearts still chosen.
  alignment().chosenTypes = {"H"};
  alignment().AlignTheCards();
  world.RunFor(1.5);
  EXPECT_TRUE(alignment().chosenTypes.empty());
  // Had the hearts stayed chosen, the gaps would follow positions 7, 8 and 9 instead of the full
  // list.
  const std::vector<float> gaps = fan::GapCalculator(
      13, kCardSize.x, world.Find("Table/playerAContainer")->size().x, AllPositions(13));
  for (int i = 0; i < 13; ++i)
    EXPECT_NEAR(UserCard(i)->localPosition().x, gaps[static_cast<std::size_t>(i)], kTolerance);
}

TEST_F(AlignmentManagerTest, EverySeatsFanSitsAtItsEdge) {
  Deal();
  world.RunFor(1.5);
  struct Seat {
    DeckManager::CardObjects* cards;
    float minX, maxX, minY, maxY;
  };
  // Seat A along the bottom above the banner plate, B on the right, C at the top, D on
  // the left, all inside the 1080 x 1920 table.
  const Seat seats[] = {{&DeckManager::playerACards(), -540, 540, -850, -500},
                        {&DeckManager::playerBCards(), 300, 540, -300, 300},
                        {&DeckManager::playerCCards(), -300, 400, 500, 900},
                        {&DeckManager::playerDCards(), -540, -300, -300, 300}};
  for (int s = 0; s < 4; ++s) {
    for (const auto& card : *seats[s].cards) {
      // World positions are used here, unlike the local ones elsewhere, because the bounds belong
      // to the table and not to a container. With the origin at the centre, a width of 1080 gives
      // x from -540 to 540.
      const Vec3 at = card->position();
      EXPECT_GE(at.x, seats[s].minX) << "seat " << s;
      EXPECT_LE(at.x, seats[s].maxX) << "seat " << s;
      EXPECT_GE(at.y, seats[s].minY) << "seat " << s;
      EXPECT_LE(at.y, seats[s].maxY) << "seat " << s;
    }
  }
  // The ends of the user's fan drop below its middle.
  EXPECT_LT(UserCard(0)->position().y, UserCard(6)->position().y);
  // Position 6 is the middle of thirteen cards, so both ends are compared with the top of the arc.
  EXPECT_LT(UserCard(12)->position().y, UserCard(6)->position().y);
}
