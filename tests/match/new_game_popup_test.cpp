#include "match/new_game_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "presentation/smile_manager.h"
#include "scenes/game_scene.h"
#include "scenes/table_popups.h"
#include "tests/support/test_world.h"

#if SPADES_HAVE_DESKTOP
#include "desktop/app/close_control.h"
#endif
#if SPADES_HAVE_ART
#include "desktop/art/art.h"
#endif

namespace {

constexpr const char* kPopup = "newGamePopup";
constexpr const char* kBlack = "newGameBlack";
constexpr const char* kClose = "newGamePopup/newCloseButton";
constexpr const char* kTitle = "newGamePopup/gameTypeTitle";
constexpr const char* kWarning = "newGamePopup/warningSection";

// The real table with its popups: the "Game" scene, plus the popups' builder for as long as
// the scene does not call it itself.
class PopupTable {
 public:
  static constexpr const char* kScene = "PopupGame";

  PopupTable() {
    // The lookup guards against building the popups twice when the scene already contains them.
    world.engine().RegisterScene(kScene, [](Scene& scene) {
      BuildGameScene(scene);
      if (scene.Root()->FindDeep("newGamePopup") == nullptr)
        BuildTablePopups(*scene.Find("Table"), *scene.Find("Managers"));
    });
  }

  // "Game Count" 0 opens the first-match popup; anything else deals at once.
  void Load(int gameCount) {
    // Stored before the load, because the table start decides by it. Loading with 3 deals a match
    // and raises the stored count to 4.
    world.store().SetInt("Game Count", gameCount);
    world.Load(kScene);
  }

  NewGamePopup& popup() { return *InstanceOf<NewGamePopup>(); }
  float Scale() const { return world.Find(kPopup)->localScale().x; }
  int CardsOnTable() {
    int count = 0;
    for (Card* card : FindObjectsOfType<Card>(true)) {
      if (card->gameObject() != InstanceOf<DeckManager>()->cards.get())
        ++count;
    }
    return count;
  }

  TestWorld world;
};

}  // namespace

TEST(NewGamePopup, StartsClosed) {
  PopupTable table;
  table.Load(3);
  EXPECT_FALSE(table.world.IsActive(kPopup));
  EXPECT_FALSE(table.world.IsActive(kBlack));
  EXPECT_FALSE(table.popup().IsOpen());
}

// Opening has no initial wait: the scale reaches 1.2, 0.9 and 1 at 0.2 s steps. Closing swells to
// 1.2 first and then shrinks. The popup and its dimming layer are still active at 0.37 s and both
// are off by 0.42 s, which is why other tests wait 0.45 s for a close.
TEST(NewGamePopup, OpensAndClosesOnItsTimeline) {
  PopupTable table;
  table.Load(3);
  table.world.RunFor(2.0);
  table.popup().NewGamePopupToggle();
  EXPECT_TRUE(table.world.IsActive(kBlack));
  EXPECT_TRUE(table.world.IsActive(kPopup));
  EXPECT_FLOAT_EQ(table.Scale(), 0.0f);
  table.world.RunFor(0.2);
  EXPECT_NEAR(table.Scale(), 1.2f, 1e-3);
  table.world.RunFor(0.2);
  EXPECT_NEAR(table.Scale(), 0.9f, 1e-3);
  table.world.RunFor(0.2);
  EXPECT_FLOAT_EQ(table.Scale(), 1.0f);

  table.popup().NewGamePopupToggle();
  table.world.RunFor(0.2);
  EXPECT_NEAR(table.Scale(), 1.2f, 1e-3);
  EXPECT_TRUE(table.world.IsActive(kPopup));
  table.world.RunFor(0.17);
  EXPECT_TRUE(table.world.IsActive(kBlack));
  table.world.RunFor(0.05);
  EXPECT_FALSE(table.world.IsActive(kPopup));
  EXPECT_FALSE(table.world.IsActive(kBlack));
}

TEST(NewGamePopup, HeaderIconPopsInAfterTheOpening) {
  PopupTable table;
  table.Load(3);
  table.popup().NewGamePopupToggle();
  GameObject* icon = table.world.Find("newGamePopup/newGameIcon");
  EXPECT_FLOAT_EQ(icon->localScale().x, 0.0f);
  // The icon is still at 0 after 0.38 s and fully grown by 1.03 s, so it appears while or after
  // the popup itself settles at 0.6 s.
  table.world.RunFor(0.38);
  EXPECT_FLOAT_EQ(icon->localScale().x, 0.0f);
  table.world.RunFor(0.65);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
}

TEST(NewGamePopup, TitleAndWarningFollowTheStoredSettings) {
  struct Case {
    const char* gameType;
    int chosenScore;
    const char* lastGame;
    const char* title;
    bool warning;
  };
  // The score index picks a different limit for each game type: 250 or 500 for partners, 120 or
  // 240 for solo. An empty type counts as a partner game, and only "started" shows the warning, so
  // an empty last game does not.
  const Case cases[] = {
      {"team", 0, "started", "Partner Game - 250", true},
      {"team", 1, "finished", "Partner Game - 500", false},
      {"solo", 1, "finished", "Solo Game - 240", false},
      {"solo", 0, "started", "Solo Game - 120", true},
      {"", 0, "", "Partner Game - 250", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gameType) + " " + std::to_string(c.chosenScore) + " " + c.lastGame);
    PopupTable table;
    table.Load(3);
    // Storing "Last Game" before the deal has run would let the deal overwrite the case's value.
    table.world.RunFor(1.5);  // the deal has written "Last Game"
    table.world.store().SetString("Game Type", c.gameType);
    table.world.store().SetString("Last Game", c.lastGame);
    GeneralGameSettings::chosenScore() = c.chosenScore;
    table.popup().NewGamePopupToggle();
    // No time passes between the toggle and these checks, so the content must be filled in during
    // the opening call itself.
    EXPECT_EQ(table.world.TextOf(kTitle), c.title);
    EXPECT_EQ(table.world.IsActive(kWarning), c.warning);
  }
}

TEST(NewGamePopup, ContentRefreshesOnlyWhileOpen) {
  PopupTable table;
  table.Load(3);
  table.world.RunFor(1.5);
  table.world.store().SetString("Game Type", "solo");
  // The popup is closed, so the refresh must leave the title alone even though the stored type
  // would now give a solo title.
  table.popup().NewGamePopupContent();
  EXPECT_EQ(table.world.TextOf(kTitle), "Partner Game - 250");  // the design's text

  table.popup().NewGamePopupToggle();
  table.world.RunFor(0.7);
  table.world.store().SetString("Game Type", "team");
  table.world.store().SetString("Last Game", "finished");
  GeneralGameSettings::chosenScore() = 1;
  // The opening used the solo type. Changing the type, score and last game while the popup is open
  // must reach the title and the warning through this call alone.
  table.popup().NewGamePopupContent();
  EXPECT_EQ(table.world.TextOf(kTitle), "Partner Game - 500");
  EXPECT_FALSE(table.world.IsActive(kWarning));
}

TEST(NewGamePopup, StateDecidesTheCloseControl) {
  struct Case {
    int state;
    bool close;
  };
  // State 0 opens with the close control and state 1 without it. The third case repeats state 0
  // after a run without the control, so a hidden control must not carry over.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.state);
    PopupTable table;
    table.Load(3);
    table.world.RunFor(1.5);
    table.popup().NewGamePopupToggleIE(c.state);
    table.world.RunFor(0.7);
    EXPECT_EQ(table.world.IsActive(kClose), c.close);
  }
}

TEST(NewGamePopup, TableControlOpensItWithItsCloseControlWhichClosesIt) {
  PopupTable table;
  table.Load(3);
  table.world.RunFor(1.5);
  ASSERT_TRUE(table.world.Tap("Table/NewGameButton"));
  table.world.RunFor(0.7);
  ASSERT_TRUE(table.popup().IsOpen());
  EXPECT_TRUE(table.world.IsActive(kClose));
#if SPADES_HAVE_DESKTOP
  EXPECT_EQ(desktop::FindCloseControl(table.world.engine()), table.world.Find(kClose))
      << "Esc closes the popup";
#endif
  ASSERT_TRUE(table.world.Tap(kClose));
  // Just past the 0.42 s by which a close has finished.
  table.world.RunFor(0.45);
  EXPECT_FALSE(table.popup().IsOpen());
  EXPECT_FALSE(table.world.IsActive(kBlack));
}

TEST(NewGamePopup, WithoutItsCloseControlItCannotBeClosed) {
  PopupTable table;
  table.Load(3);
  table.world.RunFor(1.5);
  table.popup().NewGamePopupToggleIE(NewGamePopup::kWithoutClose);
  table.world.RunFor(0.7);
  ASSERT_TRUE(table.popup().IsOpen());
  EXPECT_FALSE(table.world.IsActive(kClose));
#if SPADES_HAVE_DESKTOP
  EXPECT_EQ(desktop::FindCloseControl(table.world.engine()), nullptr) << "Esc does nothing";
#endif
  // The dimming layer takes the taps meant for the table behind.
  GameObject* control = table.world.Find("Table/NewGameButton");
  EXPECT_EQ(table.world.engine().HitTest(control->position().xy()), table.world.Find(kBlack));
  ASSERT_TRUE(table.world.Tap("Table/NewGameButton"));
  table.world.RunFor(1.0);
  EXPECT_TRUE(table.popup().IsOpen());
}

TEST(NewGamePopup, UnknownStateIsLoggedAndOpensWithTheCloseControl) {
  PopupTable table;
  table.Load(3);
  // Emptied first, so the message found below can only come from this toggle. State 7 then behaves
  // like state 0.
  Log::Clear();
  table.popup().NewGamePopupToggleIE(7);
  table.world.RunFor(0.7);
  EXPECT_TRUE(Log::Contains("unknown toggle state 7"));
  EXPECT_TRUE(table.popup().IsOpen());
  EXPECT_TRUE(table.world.IsActive(kClose));
}

TEST(NewGamePopup, StartControlsSetTheDifficultyAndDeal) {
  struct Case {
    const char* control;
    const char* before;
    const char* after;
  };
  const Case cases[] = {{"RelaxButton", "competative", "relax"},
                        {"CompetitiveButton", "relax", "competative"},
                        {"ExpertButton", "competative", "expert"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    PopupTable table;
    table.Load(3);
    table.world.RunFor(2.0);
    ASSERT_EQ(table.world.store().GetInt("Game Count", -1), 3);
    GeneralGameSettings::gameDiff() = c.before;
    table.popup().NewGamePopupToggleIE(NewGamePopup::kWithoutClose);
    table.world.RunFor(0.7);
    ASSERT_TRUE(table.world.Tap(std::string(kPopup) + "/" + c.control));
    EXPECT_EQ(GeneralGameSettings::gameDiff(), c.after);
    table.world.RunFor(0.25);
    EXPECT_EQ(table.CardsOnTable(), 0) << "the old match's cards are cleared";
    table.world.RunFor(0.5);
    EXPECT_EQ(table.CardsOnTable(), 52) << "and dealt";
    EXPECT_EQ(table.world.store().GetInt("Game Count", -1), 4) << "the old match, abandoned";
  }
}

// The match driver closes the popup as it deals.
TEST(NewGamePopup, DealingClosesTheOpenPopup) {
  PopupTable table;
  table.Load(3);
  table.world.RunFor(1.5);
  table.popup().NewGamePopupToggleIE(NewGamePopup::kWithoutClose);
  table.world.RunFor(0.7);
  ASSERT_TRUE(table.world.Tap(std::string(kPopup) + "/RelaxButton"));
  table.world.RunFor(0.45);
  EXPECT_FALSE(table.popup().IsOpen());
  EXPECT_FALSE(table.world.IsActive(kBlack));
}

// A new match started while the popup opens does not leave it half open.
TEST(NewGamePopup, ClosingWhileOpeningEndsClosed) {
  PopupTable table;
  table.Load(3);
  table.world.RunFor(1.5);
  table.popup().NewGamePopupToggle();
  // Opening takes 0.6 s, so the second toggle lands halfway through it.
  table.world.RunFor(0.3);
  table.popup().NewGamePopupToggle();
  table.world.RunFor(0.45);
  EXPECT_FALSE(table.popup().IsOpen());
  // The extra second outlasts whatever was left of the opening animation, which must not bring the
  // popup back after the close.
  table.world.RunFor(1.0);
  EXPECT_FALSE(table.popup().IsOpen());
  EXPECT_FALSE(table.world.IsActive(kBlack));
}

#if SPADES_HAVE_ART
// Every picture the popups, the seat panels and the emotes show is one the art paints.
TEST(TablePopups, EveryPictureIsPainted) {
  PopupTable table;
  table.Load(3);
  for (const char* root :
       {"newGamePopup", "newGameBlack", "Table/NewGameButton", "alignmentPopup", "alignmentBlack",
        "Table/SmileBubbles", "Table/playerSmileContainer", "Table/PlayerSmileButton",
        "Table/SeatA/PlayerTeam", "Table/SeatB/PlayerAvatar", "Table/SeatC/PlayerTeam",
        "Table/SeatD/PlayerAvatar"}) {
    GameObject* object = table.world.Find(root);
    // Stops the test before a null object is dereferenced below.
    ASSERT_NE(object, nullptr) << root;
    std::vector<Image*> images;
    // Inactive objects are included because both popups are closed at this point and their
    // pictures would otherwise be passed over.
    object->CollectComponents(images, /*includeInactive=*/true);
    EXPECT_FALSE(images.empty()) << root;
    for (Image* image : images)
      EXPECT_TRUE(art::Has(image->sprite)) << image->gameObject()->Path() << ": " << image->sprite;
  }
  // These are sprite names held in a list rather than Image components, so the walk above does not
  // cover them.
  for (const std::string& sprite : InstanceOf<SmileManager>()->goodSmilesB)
    EXPECT_TRUE(art::Has(sprite)) << sprite;
}
#endif
