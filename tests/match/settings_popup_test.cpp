#include "match/settings_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "match/general_game_settings.h"
#include "match/new_game_popup.h"
#include "match/settings_rules.h"
#include "presentation/avatars.h"
#include "storage/player_profile_manager.h"
#include "tests/match/settings_fixture.h"

namespace {

constexpr const char* kIcons = "Images/BigSetting/Icons/";

std::string Icon(const std::string& name) {
  return kIcons + name;
}

}  // namespace

TEST(SettingsPopup, OpensOverTheTableWithEveryRowShowingTheStore) {
  SettingsTable table;
  table.Load(3);
  // Besides the name, these values differ from the ones a reset puts back, so rows that merely
  // showed defaults would be caught.
  table.world.store().SetString("Card Style", "Classic");
  table.world.store().SetInt("Master Volume", 0);
  table.world.store().SetInt("VibrationOn", 0);
  table.world.store().SetString("Player Name", "Robin");
  table.Open();
  EXPECT_TRUE(table.settings().IsOpen());
  EXPECT_TRUE(table.world.IsActive("SettingsPopup/settingBlack"));
  EXPECT_EQ(table.world.TextOf("SettingsPopup/settingPopup/Ribbon/settingTitle"), "Settings");
  EXPECT_EQ(table.RowIcon("cardStyle"), Icon("ClassicCard"));
  EXPECT_EQ(table.RowIcon("soundButton"), Icon("SoundOff"));
  EXPECT_EQ(table.RowIcon("gameVibration"), Icon("VibrationOff"));
  EXPECT_EQ(table.RowText("gameVibration"), "Vibration OFF");
  EXPECT_EQ(table.RowText("gameLenght", "SubTxt"), "Game Length");
  EXPECT_EQ(table.RowText("mercyRule", "SubTxt"), "Game End -200");
  EXPECT_EQ(table.RowText("privacyPolicy"), "Privacy Policy");
  EXPECT_EQ(table.world.TextOf("SettingsPopup/settingPopup/apply/Txt"), "Apply");
  // The control called cancel is labelled Reset, and tapping it restores settings instead of
  // closing the popup.
  EXPECT_EQ(table.world.TextOf("SettingsPopup/settingPopup/cancel/Txt"), "Reset");
  // The stored name is expected as the field's placeholder, not as text that has been entered.
  EXPECT_EQ(table.world.Find(SettingsTable::Row("playerName/NameInput"))
                ->GetComponent<InputField>()
                ->placeholder,
            "Robin");
  // The unused data row is not on the screen.
  EXPECT_EQ(table.world.Find(SettingsTable::Row("deleteData")), nullptr);
}

TEST(SettingsPopup, OpenAndCloseRunTheirSequencesWithTheHeaderIcon) {
  SettingsTable table;
  table.Load(3);
  // The button is tapped directly because the fixture's Open runs the clock past the states
  // checked here.
  table.world.Tap("Table/SettingsButton");
  GameObject* popup = table.world.Find(SettingsTable::kPopup);
  GameObject* icon = table.world.Find("SettingsPopup/settingPopup/settingIcon");
  // No time has passed since the tap, so the panel must already be at scale 0 or it would flash at
  // full size.
  EXPECT_FLOAT_EQ(popup->localScale().x, 0.0f);
  table.world.RunFor(0.3);
  EXPECT_EQ(icon->localScale().x, 0.0f);  // the icon waits 0.4 s
  table.world.RunFor(0.9);
  EXPECT_FLOAT_EQ(popup->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
  table.world.Tap("SettingsPopup/settingPopup/CloseButton");
  table.world.RunFor(0.5);
  EXPECT_TRUE(table.world.IsActive(SettingsTable::kPopup));  // still shrinking / waiting
  // This makes 0.9 s since the close tap. The panel and the dimming layer behind it are switched
  // off only when the sequence has ended.
  table.world.RunFor(0.4);
  EXPECT_FALSE(table.world.IsActive(SettingsTable::kPopup));
  EXPECT_FALSE(table.world.IsActive("SettingsPopup/settingBlack"));
}

TEST(SettingsPopup, EachRowCyclesItsKeyAndShowsIt) {
  // The expected result of one tap. Later steps start from the value that the step before has
  // left.
  struct Step {
    std::string stored;  // what the row shows after the tap
    std::string icon;    // "" when the row has no picture of its own to check
    std::string txt;
  };
  // The start value is kept as text for both kinds of key, and the text flag decides how it is
  // written and read back.
  struct Case {
    std::string row;
    std::string key;
    bool text;  // a text key, else a number
    std::string start;
    std::vector<Step> steps;
  };
  // Rows that start from a known value go once round and end where they began. The others start
  // from a value the row doesn't know, and where the first tap leads differs by row: card style,
  // colours, flow, mercy rule and deck line go to their default, a type of "duo" moves on as
  // "team" would and becomes solo, a volume of 3 counts as on and turns off, and a vibration of 2
  // counts as off and turns on.
  const std::vector<Case> cases = {
      {"cardStyle",
       "Card Style",
       true,
       "New",
       {{"Classic", "ClassicCard", ""}, {"New", "NewCard", ""}}},
      {"cardStyle", "Card Style", true, "Retro", {{"New", "NewCard", ""}}},
      {"cardColor",
       "Card Color",
       true,
       "Blue",
       {{"Red", "RedBack", "Red"}, {"Black", "BlackBack", "Black"}, {"Blue", "BlueBack", "Blue"}}},
      {"cardColor", "Card Color", true, "Purple", {{"Blue", "BlueBack", "Blue"}}},
      {"backgroundColor",
       "Game Bg",
       true,
       "Green",
       {{"Blue", "BgBlue", "Blue"},
        {"Red", "BgRed", "Red"},
        {"Black", "BgBlack", "Black"},
        {"Green", "BgGreen", "Green"}}},
      {"backgroundColor", "Game Bg", true, "Teal", {{"Green", "BgGreen", "Green"}}},
      {"gameType",
       "Game Type",
       true,
       "team",
       {{"solo", "SoloIcon", "Solo Game"}, {"team", "PairsIcon", "Partner Game"}}},
      {"gameType", "Game Type", true, "duo", {{"solo", "SoloIcon", "Solo Game"}}},
      {"gameFlow",
       "Game Flow",
       true,
       "clock",
       {{"anticlock", "AntiClockIcon", "Anticlockwise"}, {"clock", "ClockIcon", "Clockwise"}}},
      {"gameFlow", "Game Flow", true, "", {{"clock", "ClockIcon", "Clockwise"}}},
      {"mercyRule", "Mercy Rule", false, "1", {{"0", "TurnedOff", ""}, {"1", "TurnedOn", ""}}},
      {"mercyRule", "Mercy Rule", false, "5", {{"1", "TurnedOn", ""}}},
      {"deckLine",
       "Deck Line",
       false,
       "0",
       {{"1", "TwoLines", "Two Lines"}, {"0", "SingleLine", "Single Line"}}},
      {"deckLine", "Deck Line", false, "4", {{"0", "SingleLine", "Single Line"}}},
      {"cardOrder",
       "Card Order",
       false,
       "0",
       {{"1", "HighFirst", "High First"}, {"0", "LowFirst", "Low First"}}},
      {"soundButton", "Master Volume", false, "1", {{"0", "SoundOff", ""}, {"1", "SoundOn", ""}}},
      {"soundButton", "Master Volume", false, "3", {{"0", "SoundOff", ""}}},
      {"gameVibration",
       "VibrationOn",
       false,
       "1",
       {{"0", "VibrationOff", "Vibration OFF"}, {"1", "VibrationOn", "Vibration ON"}}},
      {"gameVibration", "VibrationOn", false, "2", {{"1", "VibrationOn", "Vibration ON"}}},
  };
  for (const Case& c : cases) {
    // Names the row and its start value in any failure below, since all cases share the same
    // checks.
    SCOPED_TRACE(c.row + " from " + c.start);
    // A new table for every case keeps one row's stored value from leaking into the next.
    SettingsTable table;
    table.Load(3);
    if (c.text)
      table.world.store().SetString(c.key, c.start);
    else
      table.world.store().SetInt(c.key, std::stoi(c.start));
    table.Open();
    for (const Step& step : c.steps) {
      // A fatal check inside TapRow leaves only that helper, so the expectations below still run
      // after a tap that failed.
      table.TapRow(c.row);
      // The fallbacks, an empty text and -9, match none of the expected values, so a key that was
      // never written can't pass.
      const std::string stored = c.text ? table.world.store().GetString(c.key, "")
                                        : std::to_string(table.world.store().GetInt(c.key, -9));
      EXPECT_EQ(stored, step.stored);
      EXPECT_EQ(table.RowIcon(c.row), Icon(step.icon));
      if (!step.txt.empty()) {
        EXPECT_EQ(table.RowText(c.row), step.txt);
      }
    }
  }
}

// The store holds only 0 or 1 for the length, and the points shown depend on the game type as
// well: 120 or 240 for solo, 250 or 500 for team. The test walks from solo 0 to solo 1, switches
// to team with the 1 kept, and then steps back to 0.
TEST(SettingsPopup, LengthRowShowsTheTargetOfTheStoredTypeAndFollowsATypeSwitchAtOnce) {
  SettingsTable table;
  table.Load(3);
  table.world.store().SetString("Game Type", "solo");
  table.world.store().SetInt("Game Lenght", 0);
  table.Open();
  EXPECT_EQ(table.RowText("gameLenght"), "120 Points");
  // The number on the icon is made of two text objects, one under the other in the tree, and both
  // have to change together.
  EXPECT_EQ(table.world.TextOf(SettingsTable::Row("gameLenght/Icon/Txt")), "120");
  EXPECT_EQ(table.world.TextOf(SettingsTable::Row("gameLenght/Icon/Txt/Sub")), "120");
  table.TapRow("gameLenght");
  EXPECT_EQ(table.RowText("gameLenght"), "240 Points");
  EXPECT_EQ(GeneralGameSettings::chosenScore(), 1);
  table.TapRow("gameType");
  // The length row was not tapped here. Changing the type alone must redraw it, from 240 to 500,
  // because the stored 1 now means another target.
  EXPECT_EQ(table.RowText("gameLenght"), "500 Points");
  table.TapRow("gameLenght");
  EXPECT_EQ(table.RowText("gameLenght"), "250 Points");
  EXPECT_EQ(table.world.store().GetInt("Game Lenght", -1), 0);
  // The copy in GeneralGameSettings has to follow the store on every tap, not just when the popup
  // closes.
  EXPECT_EQ(GeneralGameSettings::chosenScore(), 0);
}

TEST(SettingsPopup, ResetPutsTheTableBackButKeepsNameAvatarAndVibration) {
  SettingsTable table;
  table.Load(3);
  MemoryStore& store = table.world.store();
  store.SetString("Player Name", "Robin");
  store.SetString("Player Avatar", "17");
  store.SetInt("VibrationOn", 0);
  store.SetString("Card Style", "Classic");
  store.SetString("Game Type", "solo");
  store.SetInt("Master Volume", 0);
  store.SetInt("Mercy Rule", 0);
  store.SetInt("Game Lenght", 1);
  table.Open();
  table.world.Tap("SettingsPopup/settingPopup/cancel");
  EXPECT_EQ(store.GetString("Card Style", ""), "New");
  EXPECT_EQ(store.GetString("Game Type", ""), "team");
  EXPECT_EQ(store.GetInt("Master Volume", -1), 1);
  EXPECT_EQ(store.GetInt("Mercy Rule", -1), 1);
  EXPECT_EQ(store.GetString("Player Name", ""), "Robin");
  EXPECT_EQ(store.GetString("Player Avatar", ""), "17");
  EXPECT_EQ(store.GetInt("VibrationOn", -1), 0);
  // Every row, the two switches included, shows the reset store, in a word too.
  EXPECT_EQ(table.RowIcon("cardStyle"), Icon("NewCard"));
  EXPECT_EQ(table.RowText("cardStyle"), "New");
  EXPECT_EQ(table.RowIcon("soundButton"), Icon("SoundOn"));
  EXPECT_EQ(table.RowText("soundButton"), "Sound ON");
  EXPECT_EQ(table.RowIcon("gameVibration"), Icon("VibrationOff"));
  EXPECT_EQ(table.RowText("gameLenght"), "250 Points");
  EXPECT_EQ(table.world.SpriteOf(SettingsTable::Row("avatarButton/Icon")), "Images/Avatars/17");
}

TEST(SettingsPopup, AvatarRowStepsPastThirtySixToOneAndShowsDamageAsOne) {
  struct Case {
    std::string stored;
    std::string shownAtOpen;
    std::string storedAtOpen;  // what the open leaves in the store
    std::string afterTap;
  };
  // Only the texts "1" to "36" are valid. Digits that run past 36 are put back to "1" in the store
  // on opening, even when they are too large for an ordinary int. Other damage, such as a leading
  // zero, a sign or letters, is shown as avatar 1 but left in the store until the next tap. That
  // tap steps on from the avatar shown, so every damaged value ends at "2", while a real 36 wraps
  // to "1".
  const std::vector<Case> cases = {
      {"36", "36", "36", "1"},
      {"5", "5", "5", "6"},
      {"37", "1", "1", "2"},
      {"99999999999", "1", "1", "2"},
      {"garbage", "1", "garbage", "2"},
      {"07", "1", "07", "2"},
      {"+1", "1", "+1", "2"},
      {"-3", "1", "-3", "2"},
      {"0", "1", "0", "2"},
      {"", "1", "", "2"},
      {std::string(1 << 20, 'x'), "1", std::string(1 << 20, 'x'), "2"},
  };
  for (const Case& c : cases) {
    // Cut to sixteen characters because one case is a text of 1,048,576 letters, which would swamp
    // the failure message.
    SCOPED_TRACE(c.stored.substr(0, 16));
    SettingsTable table;
    table.Load(3);
    table.world.store().SetString("Player Avatar", c.stored);
    table.Open();
    EXPECT_EQ(table.world.SpriteOf(SettingsTable::Row("avatarButton/Icon")),
              "Images/Avatars/" + c.shownAtOpen);
    // The fallback "?" tells a missing key from the case where an empty text is stored.
    EXPECT_EQ(table.world.store().GetString("Player Avatar", "?"), c.storedAtOpen);
    table.TapRow("avatarButton");
    EXPECT_EQ(table.world.store().GetString("Player Avatar", "?"), c.afterTap);
    EXPECT_EQ(table.world.SpriteOf(SettingsTable::Row("avatarButton/Icon")),
              "Images/Avatars/" + c.afterTap);
    // The copy in PlayerProfileManager must match the store after the step.
    EXPECT_EQ(PlayerProfileManager::playerAvatar(), c.afterTap);
  }
}

TEST(SettingsPopup, ApplyStoresAChangedNameAndTheSnapshotFollows) {
  SettingsTable table;
  table.Load(3);
  table.world.store().SetString("Player Name", "Robin");
  table.Open();
  // TypeText names no target, so the field has to be tapped first to receive the letters.
  table.world.Tap(SettingsTable::Row("playerName/NameInput"));
  // The spaces on both sides are deliberate: Apply must store the name without them.
  table.world.engine().TypeText("  Marguerite ");
  table.world.Tap("SettingsPopup/settingPopup/apply");
  EXPECT_EQ(table.world.store().GetString("Player Name", ""), "Marguerite");
  EXPECT_EQ(PlayerProfileManager::playerName(), "Marguerite");
  // An accepted name also closes the popup, and this leaves time for the animation to finish.
  table.world.RunFor(1);
  EXPECT_FALSE(table.settings().IsOpen());
}

TEST(SettingsPopup, ApplyWithTheStoredNameChangesNothing) {
  SettingsTable table;
  table.Load(3);
  table.world.store().SetString("Player Name", "Robin");
  table.Open();
  table.world.Tap(SettingsTable::Row("playerName/NameInput"));
  table.world.engine().TypeText("Robin");
  // Writing "Robin" over "Robin" would leave no trace in the store, so the copy is made different
  // on purpose to give an unwanted write away.
  PlayerProfileManager::playerName() = "snapshot";  // a store would refresh it
  table.world.Tap("SettingsPopup/settingPopup/apply");
  table.world.RunFor(1);
  EXPECT_EQ(table.world.store().GetString("Player Name", ""), "Robin");
  EXPECT_EQ(PlayerProfileManager::playerName(), "snapshot");
  EXPECT_FALSE(table.world.IsActive("SettingsPopup/settingPopup/settingsNotice"));
}

TEST(SettingsPopup, ARefusedNameSaysWhyInOneLineAndKeepsThePopupOpen) {
  // One name of 17 letters, one with a line break, and one with bytes that can't occur in valid
  // UTF-8.
  const std::vector<std::string> refused = {"abcdefghijklmnopq", "Rob\nin",
                                            "Rob\xFF\xFE"
                                            "in"};
  for (const std::string& typed : refused) {
    SettingsTable table;
    table.Load(3);
    table.world.store().SetString("Player Name", "Robin");
    table.Open();
    // The text is set on the field directly, past any handling of typed letters, so it is Apply
    // itself that must refuse it.
    table.world.Find(SettingsTable::Row("playerName/NameInput"))->GetComponent<InputField>()->text =
        typed;
    table.world.Tap("SettingsPopup/settingPopup/apply");
    // Longer than the closing animation needs, so a popup that had wrongly begun to close would be
    // gone by now.
    table.world.RunFor(1.2);
    EXPECT_TRUE(table.settings().IsOpen());
    EXPECT_EQ(table.world.store().GetString("Player Name", ""), "Robin");
    EXPECT_TRUE(table.world.IsActive("SettingsPopup/settingPopup/settingsNotice"));
    EXPECT_FALSE(table.world.TextOf("SettingsPopup/settingPopup/settingsNotice").empty());
    // Apply answers again once the name is mended.
    table.world.Find(SettingsTable::Row("playerName/NameInput"))->GetComponent<InputField>()->text =
        "Marguerite";
    // A refusal must not leave the popup in the state where further taps are ignored, so the
    // second Apply has to store the name.
    table.world.Tap("SettingsPopup/settingPopup/apply");
    EXPECT_EQ(table.world.store().GetString("Player Name", ""), "Marguerite");
  }
}

// The field stops at the name's 16 characters as the player types, and the popup says why
// there and then, not only after Apply.
TEST(SettingsPopup, TheNameFieldStopsAtSixteenCharactersAndSaysSoAsThePlayerTypes) {
  SettingsTable table;
  table.Load(3);
  table.world.store().SetString("Player Name", "Robin");
  table.Open();
  table.world.Tap(SettingsTable::Row("playerName/NameInput"));
  const std::string notice = "SettingsPopup/settingPopup/settingsNotice";
  table.world.engine().TypeText("Marguerite Anne");
  EXPECT_FALSE(table.world.IsActive(notice));
  table.world.engine().TypeText("Lovelace");
  const InputField* field =
      table.world.Find(SettingsTable::Row("playerName/NameInput"))->GetComponent<InputField>();
  EXPECT_EQ(field->text, "Marguerite AnneL");
  EXPECT_TRUE(table.world.IsActive(notice));
  EXPECT_EQ(table.world.TextOf(notice), settings_rules::NameTooLong());
  table.world.Tap("SettingsPopup/settingPopup/apply");
  EXPECT_EQ(table.world.store().GetString("Player Name", ""), "Marguerite AnneL");
}

TEST(SettingsPopup, ClosingRefreshesAnOpenNewGamePopupAndTheUsersSeat) {
  SettingsTable table;
  table.Load(3);
  table.world.store().SetString("Game Type", "team");
  table.world.Tap("Table/NewGameButton");
  table.world.RunFor(1);
  // The rest of the test depends on this popup being open underneath, so there is no point in
  // going on without it.
  ASSERT_TRUE(InstanceOf<NewGamePopup>()->IsOpen());
  EXPECT_EQ(table.world.TextOf("newGamePopup/gameTypeTitle"), "Partner Game - 250");
  table.world.Tap("newGamePopup/SettingsButton");  // its own way into the settings
  table.world.RunFor(1.1);
  ASSERT_TRUE(table.settings().IsOpen());
  table.TapRow("gameType");
  table.TapRow("gameLenght");
  table.TapRow("avatarButton");
  // The title behind the settings stays as it was although type and length have already changed in
  // the store. The refresh belongs to closing.
  EXPECT_EQ(table.world.TextOf("newGamePopup/gameTypeTitle"), "Partner Game - 250");
  table.Close();
  // Both changes arrive together: solo from the type row, and 240 because the length had been
  // stepped from 0 to 1.
  EXPECT_EQ(table.world.TextOf("newGamePopup/gameTypeTitle"), "Solo Game - 240");
  EXPECT_EQ(table.world.SpriteOf("Table/SeatA/PlayerAvatar"), "Images/Avatars/2");
}

// With both popups open, the close tap has two possible receivers. If it went to the lower one,
// the settings would still be open at the end.
TEST(SettingsPopup, DrawsAndTakesTapsAboveAnOpenNewGamePopup) {
  SettingsTable table;
  table.Load(3);
  table.world.Tap("Table/NewGameButton");
  table.world.RunFor(1);
  table.world.Tap("newGamePopup/SettingsButton");
  table.world.RunFor(1.1);
  // The settings' close control lies over the new-game popup's panel.
  table.world.Tap("SettingsPopup/settingPopup/CloseButton");
  table.world.RunFor(1);
  EXPECT_FALSE(table.settings().IsOpen());
  EXPECT_TRUE(InstanceOf<NewGamePopup>()->IsOpen());
}

TEST(SettingsPopup, DoubleTapsChangeOnceAndNeverReverseAnOpening) {
  SettingsTable table;
  table.Load(3);
  table.world.Tap("Table/SettingsButton");
  table.world.Tap("Table/SettingsButton");  // lands on the dimming layer: swallowed
  // Calling the toggle directly goes round the hit test, so this checks the popup's own guard and
  // not just the layer that catches taps.
  table.settings().SettingsToggle();        // and a toggle while opening is ignored
  table.world.RunFor(1.1);
  EXPECT_TRUE(table.settings().IsOpen());
  EXPECT_FLOAT_EQ(table.world.Find(SettingsTable::kPopup)->localScale().x, 1.0f);

  table.world.store().SetString("Game Type", "team");
  // The first Apply starts the closing. The second one and the close tap come before any time has
  // run and must neither start it again nor turn it back into an opening.
  table.world.Tap("SettingsPopup/settingPopup/apply");
  table.world.Tap("SettingsPopup/settingPopup/apply");
  table.world.Tap("SettingsPopup/settingPopup/CloseButton");
  table.TapRow("gameType");  // rows do not answer while the popup closes
  table.world.RunFor(1.1);
  EXPECT_FALSE(table.settings().IsOpen());
  // The value set before Apply has to be unchanged, or the row was still taking taps during the
  // closing animation.
  EXPECT_EQ(table.world.store().GetString("Game Type", ""), "team");
  // The next opening answers again (the user's bid popup may cover the top bar by now).
  table.settings().SettingsToggle();
  table.world.RunFor(1.1);
  EXPECT_TRUE(table.settings().IsOpen());
  // A whole further round of opening and closing shows that the guard is released when the
  // animation ends.
  table.Close();
  EXPECT_FALSE(table.settings().IsOpen());
}

// The privacy row always says something: the game's own word on the player's data when
// the build names no page; with one, that the page opens, or that it could not.
TEST(SettingsPopup, PrivacyRowSaysWhatTheGameKeepsAndOpensTheBuildsPage) {
  const std::string notice = "SettingsPopup/settingPopup/settingsNotice";
  SettingsTable table;
  table.Load(3);
  table.world.store().SetString("Privacy Policy", "file:///etc/passwd");  // never read
  table.Open();
  table.settings().privacyUrl = "";
  table.TapRow("privacyPolicy");
  EXPECT_TRUE(table.world.fakes().browser->openedUrls.empty());
  EXPECT_TRUE(table.world.IsActive(notice));
  EXPECT_EQ(table.world.TextOf(notice), SettingsPopup::kPrivacyNotice);

  table.settings().privacyUrl = "https://privacy.test/spades";
  table.TapRow("privacyPolicy");
  ASSERT_EQ(table.world.fakes().browser->openedUrls.size(), 1u);
  EXPECT_EQ(table.world.fakes().browser->openedUrls[0], "https://privacy.test/spades");
  EXPECT_EQ(table.world.TextOf(notice), SettingsPopup::kPrivacyOpening);

  table.world.fakes().browser->fails = true;
  table.TapRow("privacyPolicy");
  EXPECT_TRUE(table.world.IsActive(notice));
  EXPECT_EQ(table.world.TextOf(notice).rfind(SettingsPopup::kUrlFailure, 0), 0u);
  EXPECT_NE(table.world.TextOf(notice).find(SettingsPopup::kPrivacyNotice), std::string::npos);
  EXPECT_TRUE(Log::Contains("could not be opened"));
  EXPECT_TRUE(table.settings().IsOpen());
  // The build's own address is https or none.
  const std::string built = kPrivacyPolicyUrl;
  EXPECT_TRUE(built.empty() || built.rfind("https://", 0) == 0) << built;
}

TEST(AvatarPicker, ListsTheThirtySixAvatarsAndMarksTheStoredOne) {
  SettingsTable table;
  table.Load(3);
  table.world.store().SetString("Player Avatar", "3");
  table.Open();
  table.world.Tap(SettingsTable::Row("avatarButton/ChooseAvatar"));
  table.world.RunFor(1.1);
  ASSERT_TRUE(table.settings().IsAvatarPopupOpen());
  EXPECT_EQ(table.world.TextOf("SettingsPopup/avatarPopup/Ribbon/avatarTitle"), "Avatars");
  int items = 0;
  for (Avatars* item : FindObjectsOfType<Avatars>(true)) {
    // The items are counted as they are checked, since a loop over an empty result would pass
    // without testing anything.
    ++items;
    EXPECT_EQ(item->avatarImg->sprite, "Images/Avatars/" + item->gameObject()->name());
    // The mark must be on the item whose number is stored and on no other. The next check ties the
    // visible icon to that flag.
    EXPECT_EQ(item->selected, item->avatarNo == "3") << item->avatarNo;
    EXPECT_EQ(item->selectedIcon->activeSelf(), item->selected);
  }
  EXPECT_EQ(items, 36);

  // The last item lies below the fold: the list scrolls to it.
  table.TapScrolled(std::string(SettingsTable::kAvatars) + "36");
  // Tapping an item stores it straight away, before the picker's Apply control is used. That
  // control is needed here only to close the picker.
  EXPECT_EQ(table.world.store().GetString("Player Avatar", ""), "36");
  EXPECT_EQ(PlayerProfileManager::playerAvatar(), "36");
  EXPECT_TRUE(table.world.IsActive(std::string(SettingsTable::kAvatars) + "36/Selected"));
  EXPECT_FALSE(table.world.Find(std::string(SettingsTable::kAvatars) + "3/Selected")->activeSelf());
  table.world.Tap("SettingsPopup/avatarPopup/ApplyAvatar");
  table.world.RunFor(1.1);
  EXPECT_FALSE(table.settings().IsAvatarPopupOpen());
  EXPECT_EQ(table.world.SpriteOf(SettingsTable::Row("avatarButton/Icon")), "Images/Avatars/36");

  // Stepping the row moves the mark with it.
  table.TapRow("avatarButton");
  // Stepping on from 36 wraps to 1. The picker is closed by now, so the mark's own switch is read
  // instead of whether it can be seen.
  EXPECT_TRUE(table.world.Find(std::string(SettingsTable::kAvatars) + "1/Selected")->activeSelf());
  EXPECT_FALSE(
      table.world.Find(std::string(SettingsTable::kAvatars) + "36/Selected")->activeSelf());
}

// Items compare the stored value as text, not as a number: "003" and "07" must not mark 3 and 7.
// Values without an item of their own, such as "100", leave the whole list unmarked.
TEST(AvatarPicker, MarksNoItemForALongOrDamagedStoredAvatar) {
  for (const char* stored : {"100", "003", "07", "abc", "37"}) {
    SettingsTable table;
    table.Load(3);
    table.world.store().SetString("Player Avatar", stored);
    table.Open();
    // The popup itself would put "37" back to "1"; the items compare what they find.
    table.world.store().SetString("Player Avatar", stored);
    table.world.Tap(SettingsTable::Row("avatarButton/ChooseAvatar"));
    table.world.RunFor(1.1);
    for (Avatars* item : FindObjectsOfType<Avatars>(true))
      EXPECT_FALSE(item->selected) << stored << " marks " << item->avatarNo;
  }
}
