// The switchable auto-plays: the rule, and the real table playing a round with them.
#include "match/auto_play.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "match/card_component.h"

#include "tests/match/quick_player.h"

namespace {

// The rule is tested as a pure function of counts: the result is the index passed as first, or
// nullopt when the move is left to the user.
TEST(AutoPlay, ChoiceFollowsTheSwitchedOnRules) {
  struct Case {
    const char* what;
    int held, playable, first;
    bool last, only;
    std::optional<int> choice;
  };
  const Case cases[] = {
      {"both off, last card", 1, 1, 0, false, false, std::nullopt},
      {"both off, only card", 5, 1, 3, false, false, std::nullopt},
      {"last card on", 1, 1, 0, true, false, 0},
      {"last card on, more held", 5, 1, 3, true, false, std::nullopt},
      {"only card on", 5, 1, 3, false, true, 3},
      {"only card on, two playable", 5, 2, 1, false, true, std::nullopt},
      {"nothing playable", 5, 0, -1, true, true, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoPlayChoice(c.held, c.playable, c.first, c.last, c.only), c.choice) << c.what;
}

struct Hand {
  int held = 0;
  int playable = 0;
};

Hand UserHand() {
  Hand hand;
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    const Card* part = card ? card->GetComponent<Card>() : nullptr;
    // Skips empty references and objects without a Card part, so held counts real cards only.
    if (part == nullptr)
      continue;
    ++hand.held;
    hand.playable += part->touchable ? 1 : 0;
  }
  return hand;
}

struct Played {
  int userPlays = 0;
  bool roundEnded = false;
};

// Plays one round in which seat A bids at once but taps a card only where `taps` allows;
// other turns are left to the table.
Played PlayRound(bool lastCardOn, bool onlyCardOn, bool (*taps)(const Hand&)) {
  QuickTable table;
  // The switches are stored before Load, so the table comes up with them already set.
  table.world.store().SetInt("Auto Last Card", lastCardOn ? 1 : 0);
  table.world.store().SetInt("Auto Only Card", onlyCardOn ? 1 : 0);
  table.Load();
  // This limit is simulated time, and it is what ends the loop when the table is waiting for a tap
  // that never comes.
  const double end = table.world.Seconds() + 120;  // a round takes about 60 s
  while (table.Events("round").empty() && table.world.Seconds() < end) {
    // When taps refuses, only time moves on, so a card that seat A plays then must have come from
    // the table's auto-play.
    if (table.BidPopupTakesABid() || (table.PlayableCard() != nullptr && taps(UserHand()))) {
      table.Step();
      continue;
    }
    table.world.RunFrames(1);
  }
  Played played;
  played.roundEnded = !table.Events("round").empty();
  for (const std::string& play : table.Events("play"))
    played.userPlays += play.find("\"seat\":0") != std::string::npos ? 1 : 0;
  return played;
}

// False when exactly one card is playable, which leaves the forced card to the only-card rule.
bool WithAChoice(const Hand& hand) {
  return hand.playable > 1;
}
// False once a single card is held, which leaves the thirteenth play to the last-card rule.
bool BeforeTheLastCard(const Hand& hand) {
  return hand.held > 1;
}

TEST(AutoPlay, OnlyCardOnPlaysEveryForcedCard) {
  const Played played = PlayRound(false, true, WithAChoice);
  EXPECT_TRUE(played.roundEnded);
  // All 13 plays are reached only if the table made the forced ones, since the tap rule refuses
  // them.
  EXPECT_EQ(played.userPlays, 13);
}

TEST(AutoPlay, LastCardOnPlaysTheLastCard) {
  const Played played = PlayRound(true, false, BeforeTheLastCard);
  EXPECT_TRUE(played.roundEnded);
  EXPECT_EQ(played.userPlays, 13);
}

TEST(AutoPlay, SwitchedOffTheTableWaitsForTheUser) {
  const Played forced = PlayRound(false, false, WithAChoice);
  EXPECT_FALSE(forced.roundEnded);
  // The count depends on when the first forced card comes, but it cannot reach 13: a hand of one
  // card never offers a choice.
  EXPECT_LT(forced.userPlays, 13);
  const Played last = PlayRound(false, false, BeforeTheLastCard);
  EXPECT_FALSE(last.roundEnded);
  // Twelve taps bring the hand down to one card, and there the round stalls.
  EXPECT_EQ(last.userPlays, 12);
}

}  // namespace
