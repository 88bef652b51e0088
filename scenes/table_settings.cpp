#include "scenes/table_settings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/settings_popup.h"
#include "match/settings_rules.h"
#include "presentation/art_paths.h"
#include "presentation/avatars.h"
#include "presentation/coach_hint.h"
#include "presentation/game_speed.h"
#include "presentation/how_to_play_popup.h"
#include "presentation/in_game_settings.h"
#include "scenes/house_rule_rows.h"
#include "scenes/how_to_play_page.h"
#include "scenes/scene_building.h"
#include "storage/player_prefs_manager.h"

namespace {

using scene_building::AddButton;
using scene_building::Calls;
using scene_building::kPopupBodyText;
using scene_building::kPopupCloseSize;
using scene_building::kPopupSoftText;
using scene_building::kPopupTitleColour;
using scene_building::kPopupTitleFontSize;
using scene_building::kPopupWarningColour;
using scene_building::kScreenSize;
using scene_building::MakeDimmingLayer;
using scene_building::MakePopupPanel;
using scene_building::Place;
using scene_building::PlaceImage;
using scene_building::PlaceImageObject;
using scene_building::PlaceText;

namespace paths = art::paths;

// Picture names are joined to this string directly, with no separator added in between.
constexpr const char* kIcons = SettingsPopup::kIconFolder;
constexpr const char* kPrivacyIcon = "Images/BigSetting/Icons/Privacy";
constexpr const char* kChooseAvatarIcon = "Images/BigSetting/Icons/ChooseAvatar";
constexpr const char* kLeaveSprite = "Images/SmallSetting/Leave";
constexpr const char* kNameFieldSprite = "Images/BigSetting/NameField";

constexpr float kRowFontSize = 36;
constexpr float kLabelFontSize = 32;
constexpr float kButtonFontSize = 40;

// The settings popup on the 1080 x 1920 screen.
constexpr Vec2 kSettingsSize{960, 1560};
constexpr Vec3 kRibbonPosition{0, 700, 0};
constexpr Vec2 kRibbonSize{760, 150};
constexpr Vec3 kIconPosition{0, 830, 0};
constexpr Vec2 kIconSize{170, 170};
constexpr Vec3 kClosePosition{420, 700, 0};
constexpr Vec3 kViewportPosition{0, 30, 0};
// The window spans y -525 to 585: it ends below the ribbon, whose lower edge is at 625, and leaves
// a strip above the buttons, which begin at -615, for the notice at -565.
constexpr Vec2 kViewportSize{860, 1110};
constexpr Vec3 kNoticePosition{0, -565, 0};
constexpr Vec2 kActionSize{380, 130};
constexpr Vec3 kApplyPosition{-205, -680, 0};
constexpr Vec3 kResetPosition{205, -680, 0};

// A row: the plate, its icon on the left, its label and its value.
constexpr Vec2 kRowSize{840, 140};
// Rows are 140 high, so 12 stays free between neighbours. LayoutRows centres each row in its
// pitch, which makes the gap above the first one 12 + 6 = 18.
constexpr float kRowPitch = 152;
constexpr float kListMargin = 12;
constexpr Vec3 kRowIconPosition{-345, 0, 0};
constexpr Vec2 kRowIconSize{112, 112};
constexpr Vec3 kRowLabelPosition{-105, 0, 0};
constexpr float kRowLabelWidth = 330;
constexpr Vec3 kRowValuePosition{235, 0, 0};
// The label covers x -270 to 60 and the value 70 to 400, so both fit between the icon's edge at
// -289 and the plate's at 420.
constexpr float kRowValueWidth = 330;
constexpr Vec3 kChoosePosition{340, 0, 0};
constexpr Vec2 kChooseSize{110, 110};
constexpr Vec3 kNameFieldPosition{150, 0, 0};
constexpr Vec2 kNameFieldSize{520, 96};
constexpr int kNameFieldByteLimit = 96;  // room for 16 four-byte characters and spaces

// The avatar popup: a grid of 4 columns.
constexpr Vec2 kAvatarPopupSize{960, 1480};
constexpr Vec3 kAvatarRibbonPosition{0, 660, 0};
constexpr Vec3 kAvatarIconPosition{0, 790, 0};
constexpr Vec3 kAvatarClosePosition{420, 660, 0};
constexpr Vec3 kAvatarViewportPosition{0, 0, 0};
constexpr Vec2 kAvatarViewportSize{860, 1140};
constexpr Vec3 kAvatarApplyPosition{0, -650, 0};
constexpr int kAvatarColumns = 4;
// Four columns take 840 of the 860 available, so a wider pitch needs fewer columns or a wider
// window.
constexpr float kAvatarPitch = 210;
constexpr Vec2 kAvatarItemSize{190, 190};
constexpr Vec2 kAvatarPictureSize{168, 168};
// Larger than the 190 item so that it frames it, yet smaller than the 210 pitch, so the marks of
// two neighbours would not touch.
constexpr Vec2 kAvatarMarkSize{200, 200};

// The in-match popup and its question.
constexpr Vec2 kInMatchSize{760, 700};
constexpr Vec3 kInMatchRibbonPosition{0, 270, 0};
constexpr Vec2 kInMatchRibbonSize{620, 140};
constexpr Vec3 kInMatchClosePosition{330, 270, 0};
constexpr Vec2 kSwitchSize{210, 210};
constexpr Vec3 kSoundSwitchPosition{-170, -20, 0};
constexpr Vec3 kLeavePosition{170, -20, 0};
constexpr Vec3 kSwitchLabelPosition{0, -150, 0};
constexpr Vec2 kQuestionSize{820, 640};
constexpr Vec3 kQuestionIconPosition{0, 330, 0};
constexpr Vec2 kQuestionIconSize{150, 150};
constexpr Vec3 kQuestionTextPosition{0, 90, 0};
constexpr Vec2 kAnswerSize{320, 130};
constexpr Vec3 kNoPosition{-180, -170, 0};
constexpr Vec3 kYesPosition{180, -170, 0};
// The new-game popup's settings control, in its top-left corner.
constexpr Vec3 kNewGameSettingsPosition{-390, 420, 0};

// A plate whose taps run onTap, with its icon and the texts the refreshes fill.
GameObject* MakeRow(GameObject* content, const std::string& name, const std::string& label,
                    bool labelIsSubTxt, const std::string& icon, std::function<void()> onTap) {
  // The zero position is provisional. The name matters more: it is the key by which later
  // refreshes find the row in the list.
  GameObject* row = PlaceImageObject(name, content, {0, 0, 0}, kRowSize, paths::kPopupRow);
  AddButton(row, std::move(onTap));
  PlaceImage("Icon", row, kRowIconPosition, kRowIconSize, icon);
  // The flag changes only the child's name, not its look. Code that rewrites the label has to ask
  // for the name its row was built with.
  PlaceText(labelIsSubTxt ? "SubTxt" : "Label", row, kRowLabelPosition, label, kRowFontSize,
            kPopupSoftText, kRowLabelWidth);
  // Starts empty, so a row shows no value until something fills it.
  PlaceText("Txt", row, kRowValuePosition, "", kRowFontSize, kPopupBodyText, kRowValueWidth);
  return row;
}

// Stacks the list's rows top down in child order and makes the list exactly as tall.
void LayoutRows(GameObject& content) {
  // The list is centred on its own origin, so the first row starts half the height up. With the 19
  // rows built here the height is 19 * 152 + 24 = 2912; the first centre is 1456 - 12 - 76 = 1368
  // and the last one -1368. An empty list would still be 24 tall.
  const std::vector<GameObject*> rows = content.Children();
  const float height = static_cast<float>(rows.size()) * kRowPitch + 2 * kListMargin;
  content.SetSize({kRowSize.x, height});
  float y = height / 2 - kListMargin - kRowPitch / 2;
  for (GameObject* row : rows) {
    row->SetLocalPosition({0, y, 0});
    y -= kRowPitch;
  }
}

// Turns a SettingsPopup method into the plain callback that MakeRow takes.
template <class F>
std::function<void()> On(SettingsPopup* popup, F action) {
  return Calls(popup, action);
}

// The caption's name is a parameter because some captions are looked up by it afterwards, as
// "applyButton" is. The text is 20 narrower than the button, which keeps 10 free at each end.
GameObject* MakeButtonWithLabel(const std::string& name, GameObject* parent, Vec3 position,
                                Vec2 size, const char* sprite, const std::string& textName,
                                const std::string& label) {
  GameObject* button = PlaceImageObject(name, parent, position, size, sprite);
  PlaceText(textName, button, {0, 0, 0}, label, kButtonFontSize, Color::White(), size.x - 20);
  return button;
}

void BuildRows(SettingsPopup& popup, GameObject* content) {
  SettingsPopup* p = &popup;
  const std::string icons = kIcons;
  popup.soundButton = MakeRow(content, "soundButton", "Sound", false, icons + "SoundOn",
                              On(p, &SettingsPopup::SoundButton));
  popup.gameVibration = MakeRow(content, "gameVibration", "Vibration", false, icons + "VibrationOn",
                                On(p, &SettingsPopup::VibrationButton));

  GameObject* avatar = MakeRow(content, "avatarButton", "Avatar", false, "Images/Avatars/1",
                               On(p, &SettingsPopup::AvatarButton));
  popup.avatarButton = avatar;
  popup.playerAvatar = avatar->Find("Icon")->GetComponent<Image>();
  GameObject* choose =
      PlaceImageObject("ChooseAvatar", avatar, kChoosePosition, kChooseSize, kChooseAvatarIcon);
  AddButton(choose, On(p, &SettingsPopup::AvatarPopupToggle));
  avatar->Find("Txt")->SetActive(false);

  // The name row: tapping the field focuses it for typing; Apply commits it.
  GameObject* name = PlaceImageObject("playerName", content, {0, 0, 0}, kRowSize, paths::kPopupRow);
  name->GetComponent<Image>()->tapTarget = true;
  PlaceImage("Icon", name, kRowIconPosition, kRowIconSize, paths::kSettingName);
  PlaceText("Label", name, {-200, 0, 0}, "Name", kRowFontSize, kPopupSoftText, 160);
  GameObject* field =
      PlaceImageObject("NameInput", name, kNameFieldPosition, kNameFieldSize, kNameFieldSprite);
  auto* input = field->AddComponent<InputField>();
  input->characterLimit = kNameFieldByteLimit;
  // The field stops where the name rule does, and says so as the player types.
  input->codePointLimit = static_cast<int>(settings_rules::kNameMaxCodePoints);
  input->onLimitReached = [p] { p->NameLimitReached(); };
  popup.nameInput = input;
  popup.playerName = name;

  popup.cardStyle = MakeRow(content, "cardStyle", "Card Style", false, icons + "NewCard",
                            On(p, &SettingsPopup::CardStyleButton));
  popup.cardColor = MakeRow(content, "cardColor", "Card Color", true, icons + "BlueBack",
                            On(p, &SettingsPopup::CardColorButton));
  popup.backgroundColor = MakeRow(content, "backgroundColor", "Background Color", true,
                                  icons + "BgGreen", On(p, &SettingsPopup::BgColorButton));
  popup.gameType = MakeRow(content, "gameType", "Game Type", true, icons + "PairsIcon",
                           On(p, &SettingsPopup::GameTypeButton));
  GameObject* length = MakeRow(content, "gameLenght", "Game Length", true, paths::kSettingLength,
                               On(p, &SettingsPopup::GameLenghtButton));
  // The target also stands on the length icon: "Icon/Txt" over its shadow "Sub".
  Text* number = PlaceText("Txt", length->Find("Icon"), {0, -8, 0}, "250", 34, Color::White(), 110);
  PlaceText("Sub", number->gameObject(), {0, 0, 0}, "250", 34, Color::White(), 110);
  popup.gameLenght = length;
  popup.gameFlow = MakeRow(content, "gameFlow", "Game Flow", true, icons + "ClockIcon",
                           On(p, &SettingsPopup::GameFlowButton));
  popup.mercyRule = MakeRow(content, "mercyRule", "Game End -200", true, icons + "TurnedOn",
                            On(p, &SettingsPopup::MercyRuleButton));
  popup.deckLine = MakeRow(content, "deckLine", "Deck Line", true, icons + "SingleLine",
                           On(p, &SettingsPopup::DeckLineButton));
  popup.cardOrder = MakeRow(content, "cardOrder", "Card Order", false, icons + "LowFirst",
                            On(p, &SettingsPopup::CardOrderButton));
  popup.privacyPolicy = MakeRow(content, "privacyPolicy", "", false, kPrivacyIcon,
                                On(p, &SettingsPopup::PrivacyButton));
  popup.privacyPolicy->Find("Txt")->SetLocalPosition({60, 0, 0});
  popup.privacyPolicy->Find("Txt")->SetSize({600, kRowFontSize * 1.3f});

  // The table's own row after those of the settings proper: the four-colour deck, which
  // the cards follow when their pictures are next chosen.
  const auto showFourColour = [content] {
    GameObject* row = content->Find(kFourColourRow);
    GameObject* value = row != nullptr ? row->Find("Txt") : nullptr;
    if (Text* text = value != nullptr ? value->GetComponent<Text>() : nullptr)
      text->text = PlayerPrefsManager::IsFourColourDeck() ? "On" : "Off";
  };
  MakeRow(content, kFourColourRow, "Four-Colour Deck", false, icons + "NewCard",
          [p, showFourColour] {
            PlayerPrefsManager::SetFourColourDeck(!PlayerPrefsManager::IsFourColourDeck());
            showFourColour();
            p->NoticeNextDeal();
          });
  showFourColour();
  popup.tableRowRefreshes.push_back(showFourColour);
}

// Sets a row's value text, when the row has one.
void ShowRowValue(GameObject* content, const char* rowName, std::string_view value) {
  // A null list, an unknown row or a row without a text is passed over silently.
  GameObject* row = content != nullptr ? content->Find(rowName) : nullptr;
  GameObject* txt = row != nullptr ? row->Find("Txt") : nullptr;
  if (Text* text = txt != nullptr ? txt->GetComponent<Text>() : nullptr)
    text->text = std::string(value);
}

// An auto-play row: "On" or "Off" with the mercy rule's switch icons; a tap flips the
// stored value, which the next turn of the user reads.
void MakeAutoPlayRow(SettingsPopup* popup, GameObject* content, const char* rowName,
                     const char* label, std::int32_t (*read)(), void (*write)(std::int32_t)) {
  const std::string icons = kIcons;
  const std::function<void()> show = [content, rowName, icons, read] {
    const bool on = read() == 1;
    ShowRowValue(content, rowName, on ? "On" : "Off");
    GameObject* row = content->Find(rowName);
    GameObject* icon = row != nullptr ? row->Find("Icon") : nullptr;
    if (Image* image = icon != nullptr ? icon->GetComponent<Image>() : nullptr)
      image->sprite = icons + (on ? "TurnedOn" : "TurnedOff");
  };
  const Ref<SettingsPopup> owner = popup;
  MakeRow(content, rowName, label, false, icons + "TurnedOff", [owner, show, read, write] {
    if (!owner || !owner->RowsAnswer())
      return;
    write(read() == 1 ? 0 : 1);
    show();
  });
  show();
  popup->tableRowRefreshes.push_back(show);
}

// The table's rows of play after the four-colour deck: the pace of play, the two
// auto-plays and the way to the rules page.
void BuildPlayRows(SettingsPopup& popup, GameObject* content, HowToPlayPopup* howToPlay,
                   AboutPopup* about) {
  SettingsPopup* p = &popup;
  const Ref<SettingsPopup> owner = p;
  const std::string icons = kIcons;
  const auto showSpeed = [content] {
    ShowRowValue(content, kGameSpeedRow, GameSpeedLabel(StoredGameSpeed()));
  };
  // A new pace holds for every wait and animation started after the tap.
  MakeRow(content, kGameSpeedRow, "Game Speed", false, icons + "ClockIcon", [owner, showSpeed] {
    if (!owner || !owner->RowsAnswer())
      return;
    PlayerPrefsManager::SetGameSpeed(std::string(GameSpeedText(NextGameSpeed(StoredGameSpeed()))));
    ApplyStoredGameSpeed();
    showSpeed();
  });
  showSpeed();
  popup.tableRowRefreshes.push_back(showSpeed);
  // Reset puts the stored pace back; the pace in force follows it at once.
  popup.tableReset = [] { ApplyStoredGameSpeed(); };
  MakeAutoPlayRow(p, content, kAutoLastCardRow, "Auto-play last card",
                  &PlayerPrefsManager::GetAutoLastCard, &PlayerPrefsManager::SetAutoLastCard);
  MakeAutoPlayRow(p, content, kAutoOnlyCardRow, "Auto-play only card",
                  &PlayerPrefsManager::GetAutoOnlyCard, &PlayerPrefsManager::SetAutoOnlyCard);
  // Taking back a card at the expert difficulty: the match keeps what it was dealt with,
  // so the next match follows the row.
  MakeAutoPlayRow(
      p, content, kExpertUndoRow, "Expert Undo",
      +[]() -> std::int32_t { return PlayerPrefsManager::IsExpertUndo() ? 1 : 0; },
      +[](std::int32_t on) { PlayerPrefsManager::SetExpertUndo(on == 1); });
  // The coach's hints, for the difficulty chosen now.
  MakeAutoPlayRow(p, content, kHintsRow, "Hints", &coach_hints::StoredHints,
                  &coach_hints::StoreHints);
  const Ref<HowToPlayPopup> page = howToPlay;
  MakeRow(content, kHowToPlayRow, "How to play", false, paths::kIconQuestion, [owner, page] {
    if (owner && owner->RowsAnswer() && page)
      page->Toggle();
  });
  ShowRowValue(content, kHowToPlayRow, "Rules");
  const Ref<AboutPopup> credits = about;
  MakeRow(content, kAboutRow, "About", false, paths::kIconSettings, [owner, credits] {
    if (owner && owner->RowsAnswer() && credits)
      credits->Toggle();
  });
  ShowRowValue(content, kAboutRow, "Licences");
}

void BuildAvatarPopup(SettingsPopup& popup, GameObject* holder) {
  popup.avatarBlack = MakeDimmingLayer("avatarBlack", holder);
  GameObject* panel = MakePopupPanel("avatarPopup", holder, kAvatarPopupSize);
  popup.avatarPopup = panel;
  GameObject* ribbon =
      PlaceImageObject("Ribbon", panel, kAvatarRibbonPosition, kRibbonSize, paths::kPopupRibbon);
  popup.avatarTitle = PlaceText("avatarTitle", ribbon, {0, 0, 0}, "Avatars", kPopupTitleFontSize,
                                kPopupTitleColour, 700);
  popup.avatarIcon =
      PlaceImageObject("avatarIcon", panel, kAvatarIconPosition, kIconSize, paths::kIconAvatars);
  GameObject* close = PlaceImageObject("CloseButton", panel, kAvatarClosePosition, kPopupCloseSize,
                                       paths::kPopupClose);
  AddButton(close, Calls(&popup, &SettingsPopup::AvatarPopupToggle));

  GameObject* viewport = Place("Viewport", panel, kAvatarViewportPosition, kAvatarViewportSize);
  auto* scroll = viewport->AddComponent<ScrollView>();
  viewport->AddComponent<Mask>();
  // Rounds up so that a part-filled last row gets its space: 9 pictures would give (9 + 3) / 4 = 3
  // rows. The extra 20 in the height below is a margin of 10 at the top and 10 at the bottom.
  const int rows = (settings_rules::kAvatarCount + kAvatarColumns - 1) / kAvatarColumns;
  const Vec2 contentSize{kAvatarViewportSize.x, static_cast<float>(rows) * kAvatarPitch + 20};
  GameObject* content = Place("avatarMidContent", viewport, {0, 0, 0}, contentSize);
  scroll->content = content;
  popup.avatarMidContent = content;
  // Counts from 1 because the picture files do. The item's name and its picture path both carry n,
  // so they have to stay in step.
  for (int n = 1; n <= settings_rules::kAvatarCount; ++n) {
    // Fills row by row from the top left. Picture 6 gets column 1 and row 1, which puts it at x (1
    // - 1.5) * 210 = -105, one pitch below the first row.
    const int column = (n - 1) % kAvatarColumns;
    const int row = (n - 1) / kAvatarColumns;
    const Vec3 at{
        (static_cast<float>(column) - (kAvatarColumns - 1) / 2.0f) * kAvatarPitch,
        contentSize.y / 2 - 10 - kAvatarPitch / 2 - static_cast<float>(row) * kAvatarPitch, 0};
    GameObject* item = Place(std::to_string(n), content, at, kAvatarItemSize);
    // The mask clips only the picture. The selection mark hangs from the item instead, since at
    // 200 it is wider than the 168 mask and would lose its rim inside it.
    GameObject* mask = Place("Mask", item, {0, 0, 0}, kAvatarPictureSize);
    mask->AddComponent<Mask>();
    PlaceImage("Avatar", mask, {0, 0, 0}, kAvatarPictureSize,
               "Images/Avatars/" + std::to_string(n));
    GameObject* mark =
        PlaceImageObject("Selected", item, {0, 0, 0}, kAvatarMarkSize, paths::kAvatarSelected);
    mark->SetActive(false);
    // Every item has a picker of its own, tied to its own mark, and the item's button calls that
    // picker.
    auto* picker = item->AddComponent<Avatars>();
    picker->selectedIcon = mark;
    AddButton(item, Calls(picker, &Avatars::PickAvatar));
  }

  GameObject* apply = MakeButtonWithLabel("ApplyAvatar", panel, kAvatarApplyPosition, kActionSize,
                                          paths::kButtonGreen, "applyButton", "Apply");
  popup.applyButton = apply->Find("applyButton")->GetComponent<Text>();
  // Runs the same toggle as the close control. The choice itself is made by the tap on a picture,
  // through PickAvatar.
  AddButton(apply, Calls(&popup, &SettingsPopup::AvatarPopupToggle));
  panel->SetActive(false);
}

}  // namespace

SettingsPopup* BuildSettingsPopup(GameObject& parent, GameObject& managers) {
  auto* popup = managers.AddComponent<SettingsPopup>();
  GameObject* holder = Place("SettingsPopup", &parent, {0, 0, 0}, kScreenSize);

  popup->settingBlack = MakeDimmingLayer("settingBlack", holder);
  GameObject* panel = MakePopupPanel("settingPopup", holder, kSettingsSize);
  popup->settingPopup = panel;
  GameObject* ribbon =
      PlaceImageObject("Ribbon", panel, kRibbonPosition, kRibbonSize, paths::kPopupRibbon);
  popup->settingTitle = PlaceText("settingTitle", ribbon, {0, 0, 0}, "Settings",
                                  kPopupTitleFontSize, kPopupTitleColour, 700);
  popup->settingIcon =
      PlaceImageObject("settingIcon", panel, kIconPosition, kIconSize, paths::kIconSettings);
  GameObject* close =
      PlaceImageObject("CloseButton", panel, kClosePosition, kPopupCloseSize, paths::kPopupClose);
  popup->closeLock.Add(
      AddButton(close, popup->closeLock.Guard(Calls(popup, &SettingsPopup::SettingsToggle))));

  GameObject* viewport = Place("Viewport", panel, kViewportPosition, kViewportSize);
  auto* scroll = viewport->AddComponent<ScrollView>();
  GameObject* content = Place("settingsMidContent", viewport, {0, 0, 0}, kViewportSize);
  scroll->content = content;
  popup->settingsMidContent = content;
  BuildRows(*popup, content);

  Text* notice = PlaceText("settingsNotice", panel, kNoticePosition, "", kLabelFontSize,
                           kPopupWarningColour, kViewportSize.x);
  notice->gameObject()->SetActive(false);
  popup->settingsNotice = notice;

  GameObject* apply = MakeButtonWithLabel("apply", panel, kApplyPosition, kActionSize,
                                          paths::kButtonGreen, "Txt", "Apply");
  popup->closeLock.Add(
      AddButton(apply, popup->closeLock.Guard(Calls(popup, &SettingsPopup::ApplyButton))));
  popup->apply = apply;
  GameObject* reset = MakeButtonWithLabel("cancel", panel, kResetPosition, kActionSize,
                                          paths::kButtonOrange, "Txt", "Reset");
  AddButton(reset, Calls(popup, &SettingsPopup::ResetButton));
  popup->cancel = reset;
  panel->SetActive(false);

  BuildAvatarPopup(*popup, holder);
  HowToPlayPopup* howToPlay = BuildHowToPlayPage(*holder, managers);
  BuildPlayRows(*popup, content, howToPlay, BuildAboutPage(*holder, managers));
  BuildHouseRuleRows(*popup);
  LayoutRows(*content);
  return popup;
}

// Adds a row at the end of a list that is already built and lays the whole list out again: each
// new row makes it 152 taller and shifts the first one up by 76. The value text starts empty, so
// the caller fills it through the returned row. Without a list the result is null, and the tap
// action is dropped along with the row.
GameObject* AppendSettingsRow(SettingsPopup& popup, const std::string& name,
                              const std::string& label, const std::string& icon,
                              std::function<void()> onTap) {
  GameObject* content = popup.settingsMidContent.get();
  if (content == nullptr) {
    Log::Write("AppendSettingsRow: the settings popup has no list; row \"" + name +
               "\" is not added");
    return nullptr;
  }
  GameObject* row = MakeRow(content, name, label, false, icon, std::move(onTap));
  LayoutRows(*content);
  return row;
}

void LayoutSettingsRows(SettingsPopup& popup) {
  if (GameObject* content = popup.settingsMidContent.get())
    LayoutRows(*content);
}

void BuildTableSettings(GameObject& table, GameObject& parent, GameObject& managers,
                        SettingsPopup& settings) {
  GameObject* button = PlaceImageObject("SettingsButton", &table, scene_building::kSettingsSlot,
                                        scene_building::kTopBarButtonSize, paths::kSettingsButton);
  AddButton(button, Calls(&settings, &SettingsPopup::SettingsToggle));

  // The match end opens the new-game popup over the top bar; it carries its own way in.
  if (GameObject* newGame = parent.Find("newGamePopup")) {
    GameObject* control =
        PlaceImageObject("SettingsButton", newGame, kNewGameSettingsPosition,
                         scene_building::kTopBarButtonSize, paths::kSettingsButton);
    AddButton(control, Calls(&settings, &SettingsPopup::SettingsToggle));
  }

  auto* inMatch = managers.AddComponent<InGameSettings>();
  GameObject* small =
      PlaceImageObject("InMatchSettingsButton", &table, scene_building::kInMatchSettingsSlot,
                       scene_building::kTopBarSmallButtonSize, paths::kInMatchSettingsButton);
  AddButton(small, Calls(inMatch, &InGameSettings::SettingsToggleButton));

  GameObject* holder = Place("InMatchSettings", &parent, {0, 0, 0}, kScreenSize);
  inMatch->settingBlack = MakeDimmingLayer("settingBlack", holder);
  GameObject* panel = MakePopupPanel("settingPopup", holder, kInMatchSize);
  inMatch->settingPopup = panel;
  GameObject* ribbon = PlaceImageObject("Ribbon", panel, kInMatchRibbonPosition, kInMatchRibbonSize,
                                        paths::kPopupRibbon);
  // Not "Settings": that is the gear's popup; this one holds the match's own switches.
  PlaceText("Title", ribbon, {0, 0, 0}, "Match Menu", kPopupTitleFontSize, kPopupTitleColour, 560);
  GameObject* close = PlaceImageObject("CloseButton", panel, kInMatchClosePosition, kPopupCloseSize,
                                       paths::kPopupClose);
  AddButton(close, Calls(inMatch, &InGameSettings::SettingsToggleButton));
  GameObject* sound = PlaceImageObject("SoundButton", panel, kSoundSwitchPosition, kSwitchSize,
                                       InGameSettings::kSoundOn);
  inMatch->soundButtonIcon = sound->GetComponent<Image>();
  AddButton(sound, Calls(inMatch, &InGameSettings::SetSoundToggle));
  PlaceText("Label", sound, kSwitchLabelPosition, "Sound", kRowFontSize, kPopupBodyText, 260);
  GameObject* leave =
      PlaceImageObject("LeaveButton", panel, kLeavePosition, kSwitchSize, kLeaveSprite);
  AddButton(leave, Calls(inMatch, &InGameSettings::QuestionToggleButton));
  PlaceText("Label", leave, kSwitchLabelPosition, "Leave Match", kRowFontSize, kPopupBodyText, 300);
  panel->SetActive(false);

  inMatch->questionBlack = MakeDimmingLayer("questionBlack", holder);
  GameObject* question = MakePopupPanel("questionPopup", holder, kQuestionSize);
  inMatch->questionPopup = question;
  PlaceImage("questionIcon", question, kQuestionIconPosition, kQuestionIconSize,
             paths::kIconQuestion);
  inMatch->questionTxt = PlaceText("questionTxt", question, kQuestionTextPosition, "",
                                   kPopupTitleFontSize - 6, kPopupBodyText, 720);
  inMatch->questionTxt->gameObject()->SetSize({720, 160});
  GameObject* no =
      PlaceImageObject("NoButton", question, kNoPosition, kAnswerSize, paths::kButtonGreen);
  Text* noText = PlaceText("questionNo", no, {0, 0, 0}, "No", kButtonFontSize, Color::White(), 280);
  PlaceText("Sub", noText->gameObject(), {0, 0, 0}, "No", kButtonFontSize, Color::White(), 280);
  inMatch->questionNo = noText;
  AddButton(no, Calls(inMatch, &InGameSettings::QuestionToggleButton))->cancels = true;
  GameObject* yes =
      PlaceImageObject("YesButton", question, kYesPosition, kAnswerSize, paths::kButtonRed);
  Text* yesText =
      PlaceText("questionYes", yes, {0, 0, 0}, "Yes", kButtonFontSize, Color::White(), 280);
  PlaceText("Sub", yesText->gameObject(), {0, 0, 0}, "Yes", kButtonFontSize, Color::White(), 280);
  inMatch->questionYes = yesText;
  inMatch->yesLock.Add(
      AddButton(yes, inMatch->yesLock.Guard(Calls(inMatch, &InGameSettings::QuestionButtonYes))));
  question->SetActive(false);
}
