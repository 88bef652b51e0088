#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "presentation/one_tap_lock.h"

class GameObject;
class Image;
class InputField;
class Text;

// The privacy-policy page: an https address fixed by the build (never read from the store);
// empty when the build names none, and the settings then give the game's own word.
inline constexpr const char* kPrivacyPolicyUrl = SPADES_PRIVACY_URL;

// The settings popup of the match configuration (GeneralGameSettings) and its avatar
// popup. Every row writes its stored key at once when tapped and refreshes its own
// pictures from the store; Apply closes the popup and commits a changed name; Reset puts
// the table preferences back. The table and the Lobby build the same popup; closing it
// refreshes the seat panel and an open new-game popup where the scene has them.
// Reached through InstanceOf<SettingsPopup>().
class SettingsPopup : public Behaviour {
 public:
  // Set with the screen's design.
  Ref<GameObject> settingBlack;
  Ref<GameObject> settingPopup;
  Ref<GameObject> settingsMidContent;
  Ref<GameObject> settingIcon;
  Ref<Text> settingTitle;
  // The rows; each has the children "Icon", "Txt" and, for some, "SubTxt".
  Ref<GameObject> soundButton;
  Ref<GameObject> avatarButton;
  Ref<GameObject> gameVibration;
  Ref<GameObject> cardStyle;
  Ref<GameObject> playerName;  // holds "NameInput"
  Ref<GameObject> gameType;
  Ref<GameObject> gameLenght;
  Ref<GameObject> gameFlow;
  Ref<GameObject> mercyRule;
  Ref<GameObject> deckLine;
  Ref<GameObject> cardOrder;
  Ref<GameObject> backgroundColor;
  Ref<GameObject> cardColor;
  Ref<GameObject> privacyPolicy;
  Ref<GameObject> apply;
  Ref<GameObject> cancel;
  Ref<Image> playerAvatar;
  Ref<InputField> nameInput;
  // One line under the name row: why a typed name was refused, or that the privacy page
  // could not be opened. Hidden otherwise.
  Ref<Text> settingsNotice;
  // The avatar popup.
  Ref<GameObject> avatarBlack;
  Ref<GameObject> avatarPopup;
  Ref<GameObject> avatarIcon;
  Ref<GameObject> avatarMidContent;
  Ref<Text> avatarTitle;
  Ref<Text> applyButton;

  // The rows the table adds after the settings proper: each shows what is stored when the
  // popup opens and after Reset. Reset's own step for them (putting back what they store
  // that is not a stored preference, such as the pace of play in force) is `tableReset`.
  std::vector<std::function<void()>> tableRowRefreshes;
  std::function<void()> tableReset;
  // The privacy page's address (the build's; empty when the build names none).
  std::string privacyUrl = kPrivacyPolicyUrl;

  // What the popup says of the cards when a change waits for the next deal, and of the
  // player's data when the privacy row is tapped.
  static constexpr const char* kNextDealNotice = "The new cards come with the next deal.";
  static constexpr const char* kPrivacyNotice =
      "Spade Table keeps your settings, statistics and hands on this device and sends them "
      "nowhere.";
  static constexpr const char* kPrivacyOpening = "The privacy page opens in your browser.";
  // Says kNextDealNotice when a match is in play; the table's four-colour row calls it too.
  void NoticeNextDeal();
  // A match keeps the house rules it was dealt with: the rows' taps say so during one.
  static constexpr const char* kNextMatchNotice = "House rules change from the next match.";
  void NoticeNextMatch();

  // The controls that close the popup (its close control and Apply): one tap per
  // opening, so a double tap never closes and reopens it or commits twice.
  OneTapLock closeLock;

  void Awake() override;
  void OnDestroy() override;

  // The settings button and the popup's close control: opens when closed, closes when open.
  // Ignored while an opening or closing runs.
  void SettingsToggle();
  void SoundButton();
  void VibrationButton();
  void AvatarButton();
  void AvatarPopupToggle();
  void CardStyleButton();
  void CardColorButton();
  void BgColorButton();
  void GameTypeButton();
  void GameLenghtButton();
  void GameFlowButton();
  void MercyRuleButton();
  void DeckLineButton();
  void CardOrderButton();
  void PrivacyButton();
  void ApplyButton();
  void ResetButton();

  void SettingsContent();
  void PlayerNameCheck();
  void PlayerAvatarCheck();
  void ChangeDisplayName();
  // The name field stopped taking characters at the limit: the popup says so at once.
  void NameLimitReached();
  void ChangeTheAvatar();
  void CardStyleDemons();
  void CardColorDemons();
  void BgColorDemons();
  void GameTypeDemons();
  void GameLenghtDemons();
  void MercyRuleDemons();
  void GameFlowDemons();
  void DeckLineDemons();
  void CardOrderDemons();
  void VibrationDemons();
  void SoundDemons();

  bool IsOpen() const;
  bool IsAvatarPopupOpen() const;
  // An opening or closing of the settings popup is under way.
  bool busy() const { return settingsBusy_; }
  // Rows answer while the popup is open and not closing.
  bool RowsAnswer() const;

  static constexpr const char* kIconFolder = "Images/BigSetting/Icons/";
  static constexpr const char* kUrlFailure = "The privacy page could not be opened.";

 private:
  Routine SettingsToggleRoutine();
  Routine AvatarPopupToggleRoutine();
  void ShowNotice(const std::string& line);

  bool settingsBusy_ = false;
  bool closing_ = false;
  bool avatarBusy_ = false;
};
