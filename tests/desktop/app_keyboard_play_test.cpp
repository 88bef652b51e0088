#if SPADES_HAVE_DESKTOP

// Playing the real table by keys through the desktop's input: the arrows move the focus
// along the playable cards, Enter plays the focused one through the tap a click makes, each
// turn's focus rests on a card that may be played, and the round end's control takes Enter.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/app/input_mapper.h"
#include "presentation/hand_focus.h"
#include "presentation/move_hint.h"
#include "tests/match/quick_player.h"

namespace {

constexpr const char* kHintPath = "Table/MoveHint/Txt";

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override { table.Load(); }

  // One key press through the desktop's input, then the frame that delivers its tap.
  void Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    input.HandleEvent(event, mapping);
    table.world.RunFrames(1);
    input.SyncTextInput();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      table.world.RunFrames(1);
      input.SyncTextInput();
    }
  }
  bool UserToPlay() { return hand_focus::UserToPlay() && table.PlayableCard() != nullptr; }
  // Runs until the user is to play, bidding 3 on the way; false when the round is over.
  bool UntilUserToPlay() {
    return table.PlayUntil([&] {
      input.SyncTextInput();
      return UserToPlay() || table.world.IsActive("Table/endTurnPopup");
    }) && UserToPlay();
  }
  // The card the arrows should reach from `from` (null: none) by `step`.
  static const GameObject* Expected(const GameObject* from, int step) {
    const std::vector<GameObject*> hand = hand_focus::UserHand();
    std::vector<bool> playable;
    int at = -1;
    for (std::size_t i = 0; i < hand.size(); ++i) {
      playable.push_back(hand[i]->GetComponent<Card>()->touchable);
      if (hand[i] == from)
        at = static_cast<int>(i);
    }
    const auto next = hand_focus::NextPlayable(playable, at, step);
    return next ? hand[static_cast<std::size_t>(*next)] : from;
  }
  std::string LastUserPlay() const {
    std::string last;
    for (const std::string& line : table.Events("play")) {
      if (line.find("\"seat\":0,") != std::string::npos)
        last = line;
    }
    return last;
  }
  int UserPlays() const {
    int count = 0;
    for (const std::string& line : table.Events("play"))
      count += line.find("\"seat\":0,") != std::string::npos ? 1 : 0;
    return count;
  }

  QuickTable table;
  desktop::InputMapper input{table.world.engine()};
  desktop::PointerMapping mapping = desktop::MakePointerMapping(540, 960, 540, 960);
};

TEST_F(KeyboardPlay, ArrowsSkipGreyedCardsAndEnterPlaysTheFocusedOne) {
  // A turn with a greyed card, so the arrows have one to skip.
  ASSERT_TRUE(table.PlayUntil([&] { return table.GreyedCard() != nullptr; }))
      << "no turn of the user's with a greyed card";
  Key(SDLK_RIGHT);
  const GameObject* first = Expected(nullptr, 1);
  ASSERT_EQ(input.focus().focused(), first);
  EXPECT_TRUE(input.focus().onCard());
  Key(SDLK_RIGHT);
  const GameObject* second = Expected(first, 1);
  ASSERT_EQ(input.focus().focused(), second);
  EXPECT_TRUE(second->GetComponent<Card>()->touchable) << "the focus stopped on a greyed card";
  // Only the focused card stands out of the fan, and its pose is the fan's.
  for (const GameObject* card : hand_focus::UserHand())
    EXPECT_EQ(card->lift(), card == second ? hand_focus::kLift : 0) << card->name();
  const std::string name = second->name();
  const int plays = UserPlays();
  Key(SDLK_RETURN);
  Run(2);
  EXPECT_EQ(UserPlays(), plays + 1);
  EXPECT_NE(LastUserPlay().find("\"card\":\"" + name + "\""), std::string::npos) << LastUserPlay();
  const GameObject* played = table.world.engine().Find("Table/" + name);
  if (played == nullptr) {
    for (Card* card : FindObjectsOfType<Card>())
      if (card->gameObject()->name() == name)
        played = card->gameObject();
  }
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->lift(), 0) << "the card left for the trick lifted";
}

TEST_F(KeyboardPlay, TheCardUnderTheMouseLiftsAndTheRingAndTheCardFocusTakeTurns) {
  ASSERT_TRUE(UntilUserToPlay());
  Run(60);  // the fan settles: the user's turn waits
  GameObject* card = table.PlayableCard();
  const Vec2 over = *table.world.engine().ReachablePoint(*card);
  const auto mouseTo = [&](Vec2 design) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>((design.x + 540) / 2);
    event.motion.y = static_cast<Sint32>((960 - design.y) / 2);
    input.HandleEvent(event, mapping);
    Run(1);
  };
  const Vec3 pose = card->localPosition();
  // Near its lower edge, a point the lift takes the card away from.
  const Vec2 local = card->WorldMatrix().Inverse().Apply(over);
  const Vec2 low = card->WorldMatrix().Apply({local.x, -card->size().y * 0.5f + 8});
  ASSERT_EQ(table.world.engine().HitTest(low), card);
  mouseTo(over);
  EXPECT_EQ(card->lift(), hand_focus::kLift);
  EXPECT_EQ(card->localPosition().y, pose.y) << "the lift moved the fan's pose";
  mouseTo(low);
  mouseTo(low);
  EXPECT_EQ(card->lift(), hand_focus::kLift) << "the hover left a card the mouse is on";
  mouseTo({0, 0});  // the felt
  EXPECT_EQ(card->lift(), 0);

  Key(SDLK_RIGHT);
  GameObject* focused = const_cast<GameObject*>(input.focus().focused());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->lift(), hand_focus::kLift);
  // Tab takes the focus to the controls: the card goes back into the fan.
  Key(SDLK_TAB);
  EXPECT_FALSE(input.focus().onCard());
  EXPECT_EQ(focused->lift(), 0);
  const GameObject* ring = table.world.Find("KeyboardFocus");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  // And the arrows take it back to the hand: the ring goes.
  Key(SDLK_RIGHT);
  EXPECT_TRUE(input.focus().onCard());
  EXPECT_FALSE(ring->activeSelf());
}

TEST_F(KeyboardPlay, InTheBidPopupTheArrowsTakeTheSelectionAndEnterConfirmsIt) {
  ASSERT_TRUE(table.PlayUntil([&] { return table.BidPopupTakesABid(); }));
  Key(SDLK_TAB);
  ASSERT_TRUE(input.focus().active());
  Key(SDLK_RIGHT);  // from the opening's 1
  EXPECT_EQ(table.scores().playerABid, 2);
  EXPECT_FALSE(input.focus().active()) << "the ring stayed on a control Enter would press";
  table.world.RunFor(BiddingManager::kTapLockSeconds);
  Key(SDLK_RETURN);
  table.world.RunFor(1);
  int bids = 0;
  for (const std::string& line : table.Events("bid")) {
    if (line.find("\"seat\":0,") != std::string::npos) {
      ++bids;
      EXPECT_NE(line.find("\"bid\":2}"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(bids, 1);
}

TEST_F(KeyboardPlay, KeysWhileNoCardMayBePlayedDoNothing) {
  ASSERT_TRUE(UntilUserToPlay());
  Key(SDLK_RIGHT);
  Key(SDLK_RETURN);
  Run(1);
  // Now the computer players' turns: the hand is greyed and the keys act on nothing.
  ASSERT_FALSE(UserToPlay());
  const int plays = UserPlays();
  for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_SPACE, SDLK_5, SDLK_h})
    Key(key);
  EXPECT_EQ(UserPlays(), plays);
  for (const GameObject* card : hand_focus::UserHand())
    EXPECT_EQ(card->lift(), 0) << card->name() << " lifted while the user may not play";
}

TEST_F(KeyboardPlay, EachTurnTheFocusTakesAPlayableCardAndEnterPlaysIt) {
  // Played by keys only: Right and Enter. After a play the focus stays with the played
  // card's neighbour; when a later lead has greyed it, the user's turn moves the focus to the
  // playable card nearest it, so Enter plays and never repeats a refusal.
  int moved = 0;
  const GameObject* neighbour = nullptr;
  std::vector<bool> playable;
  for (int turn = 0; turn < 13; ++turn) {
    ASSERT_TRUE(UntilUserToPlay()) << "the round ended on turn " << turn;
    const GameObject* focused = input.focus().focused();
    if (turn > 0 && hand_focus::InUserHand(neighbour)) {
      ASSERT_NE(focused, nullptr) << "the focus left the hand on turn " << turn;
      const std::vector<GameObject*> hand = hand_focus::UserHand();
      playable.clear();
      int at = -1;
      for (std::size_t i = 0; i < hand.size(); ++i) {
        playable.push_back(hand[i]->GetComponent<Card>()->touchable);
        if (hand[i] == neighbour)
          at = static_cast<int>(i);
      }
      const auto near = hand_focus::NearestPlayable(playable, at);
      ASSERT_TRUE(near.has_value());
      EXPECT_EQ(focused, hand[static_cast<std::size_t>(*near)]) << "turn " << turn;
      EXPECT_TRUE(focused->GetComponent<Card>()->touchable)
          << "the focus rests on a refused card on turn " << turn;
      moved += focused != neighbour ? 1 : 0;
    } else {
      Key(SDLK_RIGHT);
    }
    // Right and Left go round the playable cards and come back.
    const GameObject* start = input.focus().focused();
    Key(SDLK_RIGHT);
    EXPECT_TRUE(input.focus().focused()->GetComponent<Card>()->touchable);
    Key(SDLK_LEFT);
    EXPECT_EQ(input.focus().focused(), start);
    const int plays = UserPlays();
    neighbour = hand_focus::NeighbourOf(start);
    Key(SDLK_RETURN);
    Run(2);
    ASSERT_EQ(UserPlays(), plays + 1) << "Enter played nothing on turn " << turn;
  }
  EXPECT_GT(moved, 0) << "no turn of this round greyed the card the focus was left on";
}

TEST_F(KeyboardPlay, EnterPressesTheRoundEndControlAndLShowsTheLastTrick) {
  ASSERT_TRUE(table.PlayUntil([&] { return table.Events("trick").size() == 1; }));
  EXPECT_FALSE(table.world.IsActive("Table/LastTrickPanel"));
  ASSERT_TRUE(table.world.engine().PressKey("L"));
  table.world.RunFrames(1);
  EXPECT_TRUE(table.world.IsActive("Table/LastTrickPanel"));

  ASSERT_TRUE(table.PlayUntil([&] {
    return table.world.IsActive("Table/endTurnPopup/finalButton") &&
           table.world.engine().ReachablePoint(
               *table.world.Find("Table/endTurnPopup/finalButton")) &&
           table.world.IsInteractable("Table/endTurnPopup/finalButton");
  }));
  table.world.RunFor(1);
  if (table.world.IsActive("Table/levelPopup/closeButton")) {
    table.world.Tap("Table/levelPopup/closeButton");
    table.world.RunFor(1.5);
  }
  const std::size_t deals = table.Events("deal").size();
  Key(SDLK_RETURN);
  table.world.RunFor(3);
  EXPECT_EQ(table.Events("deal").size(), deals + 1) << "Enter did not deal the next round";
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
