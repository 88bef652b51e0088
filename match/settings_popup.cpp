#include "match/settings_popup.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/tween.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "match/new_game_popup.h"
#include "match/settings_rules.h"
#include "match/stored_house_rules.h"
#include "presentation/avatars.h"
#include "presentation/in_game_player_info.h"
#include "presentation/lobby_manager.h"
#include "presentation/popup_icon_anim.h"
#include "presentation/popup_toggle.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"

namespace {

using P = PlayerPrefsManager;

// The scrolling middle of both popups starts this far below its top and slides up to it.
constexpr Vec3 kMidContentStart{0, -1000, 0};
constexpr double kMidContentSettleSeconds = 0.4;

void SettleMidContent(const Ref<GameObject>& content) {
  GameObject* inner = content.get();
  if (inner == nullptr)
    return;
  Engine::Current().Tweens().KillTarget(inner);
  inner->SetLocalPosition(kMidContentStart);
  GameObject* viewport = inner->parent();
  ScrollView* view = viewport != nullptr ? viewport->GetComponent<ScrollView>() : nullptr;
  if (view == nullptr || view->content.get() != inner)
    return;
  // The list's top, however long the list: a fixed place would open a long one part way
  // down, its first rows out of sight.
  view->ScrollToStart();
  const Vec3 settled = inner->localPosition();
  inner->SetLocalPosition(settled + kMidContentStart);
  Tween::LocalMove(inner, settled, kMidContentSettleSeconds);
}

std::string Icon(const std::string& name) {
  return std::string(SettingsPopup::kIconFolder) + name;
}

// Gives null when the row, its "Icon" child or the Image on it is absent. SetIcon then does
// nothing, so a screen may leave a row out.
Image* RowIcon(const Ref<GameObject>& row) {
  if (!row)
    return nullptr;
  GameObject* icon = row->Find("Icon");
  return icon != nullptr ? icon->GetComponent<Image>() : nullptr;
}

Text* RowText(const Ref<GameObject>& row, const char* child) {
  if (!row)
    return nullptr;
  GameObject* text = row->Find(child);
  return text != nullptr ? text->GetComponent<Text>() : nullptr;
}

void SetIcon(const Ref<GameObject>& row, const std::string& sprite) {
  if (Image* icon = RowIcon(row))
    icon->sprite = sprite;
}

void SetTxt(const Ref<GameObject>& row, const char* child, const std::string& text) {
  if (Text* label = RowText(row, child))
    label->text = text;
}

}  // namespace

// From here until OnDestroy the popup is published for InstanceOf lookups.
void SettingsPopup::Awake() {
  PublishInstance(this);
}

void SettingsPopup::OnDestroy() {
  ClearInstance(this);
}

bool SettingsPopup::IsOpen() const {
  return settingPopup && settingPopup->activeSelf();
}

bool SettingsPopup::IsAvatarPopupOpen() const {
  return avatarPopup && avatarPopup->activeSelf();
}

// closing_ is set when the closing step runs and cleared once the popup is closed or opens again,
// so a tap on a shrinking popup changes no preference.
bool SettingsPopup::RowsAnswer() const {
  return IsOpen() && !closing_;
}

// ---- open and close ----

void SettingsPopup::SettingsToggle() {
  if (!settingPopup || !settingBlack) {
    Log::Write("SettingsPopup: the settings popup is not in the scene");
    return;
  }
  // A second tap while the popup grows or shrinks would reverse it half way.
  if (settingsBusy_)
    return;
  StartRoutine(SettingsToggleRoutine(), Engine::kSceneScope);
}

// Builds the three steps that PopupToggle runs and hands it settingsBusy_, the flag SettingsToggle
// tests before it starts another run. The steps capture this, so the popup object has to outlive
// the routine.
Routine SettingsPopup::SettingsToggleRoutine() {
  PopupToggleSteps steps;
  steps.opening = [this] {
    // Over every other popup, an open new-game popup included.
    PopupRaise(settingBlack.get(), *settingPopup);
    // The avatar pair is raised after the settings popup, and its backdrop before the popup
    // itself, so the avatar list ends up in front of both.
    if (avatarBlack)
      avatarBlack->SetAsLastSibling();
    if (avatarPopup)
      avatarPopup->SetAsLastSibling();
    closing_ = false;
    // A new opening starts afresh: the close controls may be tapped again, a reason shown last
    // time is hidden, and the rows are read from the store.
    closeLock.Release();
    ShowNotice("");
    SettingsContent();
    if (settingIcon)
      StartRoutine(PopupIconAnim(settingIcon));
    SettleMidContent(settingsMidContent);
  };
  steps.closing = [this] { closing_ = true; };
  steps.closed = [this] {
    closing_ = false;
    // The Lobby has neither; the table refreshes the user's seat and an open new-game popup.
    if (InGamePlayerInfo* seats = InstanceOf<InGamePlayerInfo>())
      seats->SetPlayerAvatar();
    if (NewGamePopup* newGame = InstanceOf<NewGamePopup>())
      newGame->NewGamePopupContent();
    if (LobbyManager* lobby = InstanceOf<LobbyManager>())
      lobby->ShowPlayer();
  };
  return PopupToggle(settingBlack, settingPopup, std::move(steps), settingsBusy_);
}

void SettingsPopup::AvatarPopupToggle() {
  if (!avatarPopup || !avatarBlack) {
    Log::Write("SettingsPopup: the avatar popup is not in the scene");
    return;
  }
  // Only opening depends on RowsAnswer. An avatar popup that is already open can still be closed
  // while the settings popup is closing.
  if (avatarBusy_ || (!IsAvatarPopupOpen() && !RowsAnswer()))
    return;
  StartRoutine(AvatarPopupToggleRoutine(), Engine::kSceneScope);
}

Routine SettingsPopup::AvatarPopupToggleRoutine() {
  PopupToggleSteps steps;
  steps.opening = [this] {
    avatarBlack->SetAsLastSibling();
    avatarPopup->SetAsLastSibling();
    SettleMidContent(avatarMidContent);
    if (avatarIcon)
      StartRoutine(PopupIconAnim(avatarIcon));
    if (avatarTitle)
      avatarTitle->text = "Avatars";
    if (applyButton)
      applyButton->text = "Apply";
    Avatars::MarkStored();
  };
  // The avatar row shows the avatar picked in the list.
  steps.closing = [this] { SettingsContent(); };
  return PopupToggle(avatarBlack, avatarPopup, std::move(steps), avatarBusy_);
}

// ---- the whole popup ----

void SettingsPopup::SettingsContent() {
  if (nameInput)
    nameInput->placeholder = P::GetPlayerName();
  PlayerNameCheck();
  PlayerAvatarCheck();
  CardStyleDemons();
  CardColorDemons();
  BgColorDemons();
  GameTypeDemons();
  GameLenghtDemons();
  MercyRuleDemons();
  GameFlowDemons();
  DeckLineDemons();
  CardOrderDemons();
  // The two switches show what is stored whenever the popup opens and after Reset, so
  // their pictures never contradict the store.
  VibrationDemons();
  SoundDemons();
  for (const std::function<void()>& refresh : tableRowRefreshes) {
    if (refresh)
      refresh();
  }

  if (settingTitle)
    settingTitle->text = "Settings";
  SetTxt(apply, "Txt", "Apply");
  SetTxt(cancel, "Txt", "Reset");
  SetTxt(gameLenght, "SubTxt", "Game Length");
  SetTxt(mercyRule, "SubTxt", "Game End -200");
  SetTxt(gameType, "SubTxt", "Game Type");
  SetTxt(gameFlow, "SubTxt", "Game Flow");
  SetTxt(deckLine, "SubTxt", "Deck Line");
  SetTxt(cardColor, "SubTxt", "Card Color");
  SetTxt(backgroundColor, "SubTxt", "Background Color");
  SetTxt(privacyPolicy, "Txt", "Privacy Policy");
}

void SettingsPopup::PlayerNameCheck() {
  if (nameInput)
    nameInput->interactable = true;
}

// Only a number past the last avatar is replaced in the store. Other text that IsAvatarId rejects
// stays stored, and the first avatar is shown in its place.
void SettingsPopup::PlayerAvatarCheck() {
  const std::string stored = P::GetPlayerAvatar();
  if (settings_rules::IsAvatarAbove36(stored)) {
    Log::Write("SettingsPopup: stored avatar \"" + utf8::ForLog(stored) +
               "\" is past the last avatar; avatar 1 is stored");
    P::SetPlayerAvatar(settings_rules::kFirstAvatar);
  }
  // The store is read again because the step above may just have changed it.
  const std::string shown = settings_rules::AvatarToShow(P::GetPlayerAvatar());
  if (playerAvatar)
    PlayerProfileManager::SetPlayerAvatar(shown, playerAvatar.get());
}

// ---- rows ----

void SettingsPopup::SoundButton() {
  if (!RowsAnswer())
    return;
  // NextZeroOne turns every non-zero volume into 0, which agrees with SoundDemons showing any
  // non-zero volume as on.
  P::SetGameVolume(settings_rules::NextZeroOne(P::GetGameVolume()));
  SoundDemons();
}

void SettingsPopup::SoundDemons() {
  const bool on = P::GetGameVolume() != 0;
  SetIcon(soundButton, Icon(on ? "SoundOn" : "SoundOff"));
  SetTxt(soundButton, "Txt", on ? "Sound ON" : "Sound OFF");
}

void SettingsPopup::VibrationButton() {
  if (!RowsAnswer())
    return;
  P::SetVibrationOn(P::IsVibrationOn() ? 0 : 1);
  VibrationDemons();
}

void SettingsPopup::VibrationDemons() {
  const bool on = P::IsVibrationOn();
  SetIcon(gameVibration, Icon(on ? "VibrationOn" : "VibrationOff"));
  SetTxt(gameVibration, "Txt", on ? "Vibration ON" : "Vibration OFF");
}

void SettingsPopup::AvatarButton() {
  if (!RowsAnswer())
    return;
  ChangeTheAvatar();
}

void SettingsPopup::ChangeTheAvatar() {
  const std::string stored = P::GetPlayerAvatar();
  const std::string next = settings_rules::NextAvatar(stored);
  if (next != settings_rules::kFirstAvatar)
    Log::Write("SettingsPopup: avatar " + settings_rules::AvatarToShow(stored));
  P::SetPlayerAvatar(next);
  // The profile manager holds its own copy of the avatar, which has to change together with the
  // store.
  PlayerProfileManager::playerAvatar() = next;
  PlayerAvatarCheck();
  // The picker's mark follows the row.
  Avatars::MarkStored();
}

void SettingsPopup::CardStyleButton() {
  if (!RowsAnswer())
    return;
  P::SetCardStyle(settings_rules::NextCardStyle(P::GetCardStyle()));
  CardStyleDemons();
  NoticeNextDeal();
}

void SettingsPopup::CardStyleDemons() {
  const std::string style = P::GetCardStyle() == "Classic" ? "Classic" : "New";
  SetIcon(cardStyle, Icon(style + "Card"));
  SetTxt(cardStyle, "Txt", style);
}

void SettingsPopup::NoticeNextDeal() {
  // The dealt cards keep their faces: only a table with cards in the player's hand waits.
  if (InstanceOf<DeckManager>() != nullptr && !DeckManager::playerACards().empty())
    ShowNotice(kNextDealNotice);
}

void SettingsPopup::NoticeNextMatch() {
  if (InstanceOf<DeckManager>() != nullptr && P::GetLastGame() == "started")
    ShowNotice(kNextMatchNotice);
}

void SettingsPopup::CardColorButton() {
  if (!RowsAnswer())
    return;
  const std::string stored = P::GetCardColor();
  // The log entry has to come before the store is overwritten, as NextCardColor replaces an
  // unknown colour without reporting it.
  if (!settings_rules::IsCardColor(stored))
    Log::Write("SettingsPopup: stored card colour \"" + utf8::ForLog(stored) +
               "\" is not one of the backs; the first back is stored");
  P::SetCardColor(settings_rules::NextCardColor(stored));
  CardColorDemons();
}

// The sprite name is built from the colour: "Red" gives RedBack under kIconFolder. A colour added
// to the cycle therefore needs a sprite of that name, and the fallback written here must stay
// equal to the first entry of kCardColors.
void SettingsPopup::CardColorDemons() {
  const std::string stored = P::GetCardColor();
  // A colour outside the cycle shows as the first back, the one its next tap stores after.
  const std::string colour = settings_rules::IsCardColor(stored) ? stored : "Blue";
  SetIcon(cardColor, Icon(colour + "Back"));
  SetTxt(cardColor, "Txt", colour);
}

void SettingsPopup::BgColorButton() {
  if (!RowsAnswer())
    return;
  const std::string stored = P::GetGameBg();
  if (!settings_rules::IsGameBg(stored))
    Log::Write("SettingsPopup: stored background \"" + utf8::ForLog(stored) +
               "\" is not one of the tables; the first one is stored");
  P::SetGameBg(settings_rules::NextGameBg(stored));
  BgColorDemons();
}

// The fallback must match the first entry of kGameBgs, which NextGameBg stores for an unknown
// name. The sprite is "Bg" plus the colour, such as BgGreen.
void SettingsPopup::BgColorDemons() {
  const std::string stored = P::GetGameBg();
  // Any other name plays the green table, so the row says so.
  const std::string colour = settings_rules::IsGameBg(stored) ? stored : "Green";
  SetIcon(backgroundColor, Icon("Bg" + colour));
  SetTxt(backgroundColor, "Txt", colour);
}

void SettingsPopup::GameTypeButton() {
  if (!RowsAnswer())
    return;
  P::SetGameType(settings_rules::NextGameType(P::GetGameType()));
  GameTypeDemons();
}

void SettingsPopup::GameTypeDemons() {
  const bool solo = P::GetGameType() == "solo";
  SetTxt(gameType, "Txt", solo ? "Solo Game" : "Partner Game");
  SetIcon(gameType, Icon(solo ? "SoloIcon" : "PairsIcon"));
  // The points shown for a length differ between solo and partner play, so a change of type has to
  // redraw the length row as well.
  GameLenghtDemons();
}

void SettingsPopup::GameLenghtButton() {
  if (!RowsAnswer())
    return;
  P::SetGameLenght(settings_rules::NextZeroOne(P::GetGameLenght()));
  GameLenghtDemons();
}

void SettingsPopup::GameLenghtDemons() {
  const int before = GeneralGameSettings::LengthIndex();
  GeneralGameSettings::chosenScore() = P::GetGameLenght();
  const int length = GeneralGameSettings::LengthIndex();
  // The match in play takes the new length at once; its history says so, with the target
  // and Nil value its own mode gives, so a reader checks the end against what is in force.
  if (length != before) {
    if (DeckManager* driver = InstanceOf<DeckManager>())
      driver->SettingChanged(match::LengthCommand{length});
  }
  const bool solo = P::GetGameType() == "solo";
  const int target =
      solo ? GeneralGameSettings::EndScoreSolo() : GeneralGameSettings::EndScoreTeam();
  SetTxt(gameLenght, "Txt", std::to_string(target) + " Points");
  if (gameLenght) {
    if (GameObject* number = gameLenght->Find("Icon/Txt")) {
      if (Text* text = number->GetComponent<Text>())
        text->text = std::to_string(target);
      if (GameObject* sub = number->Find("Sub")) {
        if (Text* text = sub->GetComponent<Text>())
          text->text = std::to_string(target);
      }
    }
  }
}

void SettingsPopup::GameFlowButton() {
  if (!RowsAnswer())
    return;
  P::SetGameFlow(settings_rules::NextGameFlow(P::GetGameFlow()));
  GameFlowDemons();
}

void SettingsPopup::GameFlowDemons() {
  const bool clock = P::GetGameFlow() == "clock";
  SetTxt(gameFlow, "Txt", clock ? "Clockwise" : "Anticlockwise");
  SetIcon(gameFlow, Icon(clock ? "ClockIcon" : "AntiClockIcon"));
}

void SettingsPopup::MercyRuleButton() {
  if (!RowsAnswer())
    return;
  const std::int32_t next = settings_rules::NextMercyRule(P::GetMercyRule());
  P::SetMercyRule(next);
  // The round end reads the rule when it tests the end: the match in play follows it.
  if (DeckManager* driver = InstanceOf<DeckManager>())
    driver->SettingChanged(match::MercyCommand{next});
  MercyRuleDemons();
}

// Only exactly 1 counts as on, the same test that CheckMercyRuleTeam makes.
void SettingsPopup::MercyRuleDemons() {
  SetIcon(mercyRule, Icon(P::GetMercyRule() == 1 ? "TurnedOn" : "TurnedOff"));
}

void SettingsPopup::DeckLineButton() {
  if (!RowsAnswer())
    return;
  P::SetDeckLine(settings_rules::NextZeroOne(P::GetDeckLine()));
  DeckLineDemons();
}

void SettingsPopup::DeckLineDemons() {
  const bool two = P::GetDeckLine() != 0;
  SetTxt(deckLine, "Txt", two ? "Two Lines" : "Single Line");
  SetIcon(deckLine, Icon(two ? "TwoLines" : "SingleLine"));
}

void SettingsPopup::CardOrderButton() {
  if (!RowsAnswer())
    return;
  P::SetCardOrder(settings_rules::NextZeroOne(P::GetCardOrder()));
  CardOrderDemons();
}

void SettingsPopup::CardOrderDemons() {
  const bool high = P::GetCardOrder() != 0;
  SetTxt(cardOrder, "Txt", high ? "High First" : "Low First");
  SetIcon(cardOrder, Icon(high ? "HighFirst" : "LowFirst"));
}

void SettingsPopup::PrivacyButton() {
  if (!RowsAnswer())
    return;
  // The game's own word on the player's data, whatever a browser does; a build that names
  // a privacy page also opens it, and says so, since a browser may open out of sight.
  if (privacyUrl.empty()) {
    ShowNotice(kPrivacyNotice);
    return;
  }
  if (!engine().Svc().browser->OpenUrl(privacyUrl)) {
    Log::Write("SettingsPopup: the privacy page " + privacyUrl + " could not be opened");
    ShowNotice(std::string(kUrlFailure) + " " + kPrivacyNotice);
    return;
  }
  ShowNotice(kPrivacyOpening);
}

// ---- Apply, Reset, the name ----

void SettingsPopup::ApplyButton() {
  if (!RowsAnswer())
    return;
  // A refused name keeps the popup open with its reason, so the player sees why.
  if (nameInput && settings_rules::CheckDisplayName(nameInput->text, P::GetPlayerName()).outcome ==
                       settings_rules::NameCheck::Outcome::kRefused) {
    ChangeDisplayName();
    closeLock.Release();
    return;
  }
  // ChangeDisplayName does not ask RowsAnswer, so the name is still committed once closing has
  // begun.
  SettingsToggle();
  ChangeDisplayName();
}

void SettingsPopup::ChangeDisplayName() {
  if (!nameInput)
    return;
  // The result carries the trimmed name: typing "Ace" with spaces around it stores "Ace" and puts
  // that back into the field. If "Ace" is already stored, nothing is written.
  const settings_rules::NameCheck check =
      settings_rules::CheckDisplayName(nameInput->text, P::GetPlayerName());
  switch (check.outcome) {
    case settings_rules::NameCheck::Outcome::kStore:
      P::SetPlayerName(check.name);
      PlayerProfileManager::playerName() = check.name;
      nameInput->placeholder = check.name;
      nameInput->text = check.name;
      ShowNotice("");
      break;
    case settings_rules::NameCheck::Outcome::kRefused:
      Log::Write("SettingsPopup: name refused: " + check.reason);
      ShowNotice(check.reason);
      break;
    case settings_rules::NameCheck::Outcome::kUnchanged:
      break;
  }
}

void SettingsPopup::NameLimitReached() {
  ShowNotice(settings_rules::NameTooLong());
}

void SettingsPopup::ResetButton() {
  if (!RowsAnswer())
    return;
  const std::int32_t mercy = P::GetMercyRule();
  P::RestartThemes();
  P::RestartTableRows();
  // The house rules go back to the table's own: every one off.
  house_rules::StoreHouseRules({});
  if (tableReset)
    tableReset();
  if (DeckManager* driver = InstanceOf<DeckManager>(); driver && P::GetMercyRule() != mercy)
    driver->SettingChanged(match::MercyCommand{P::GetMercyRule()});
  // The length row's refresh puts the reset length into the match in play (and its history).
  SettingsContent();
}

// An empty line hides the notice, any other text shows it, so callers clear it by passing "".
void SettingsPopup::ShowNotice(const std::string& line) {
  if (!settingsNotice)
    return;
  settingsNotice->text = line;
  settingsNotice->gameObject()->SetActive(!line.empty());
}
