#pragma once

#include <functional>
#include <string>

class Button;
class GameObject;
class SettingsPopup;

// The settings popup and its avatar popup, built once here for every scene that offers
// them (the table and the Lobby). Everything lies under a full-screen holder
// "SettingsPopup" beside the scene's other popups: "SettingsPopup/settingBlack",
// "SettingsPopup/settingPopup" (ribbon, header icon, close control "CloseButton", the
// scrolling rows "Viewport/settingsMidContent/<row>", the notice line, "apply" and
// "cancel"), "SettingsPopup/avatarBlack" and "SettingsPopup/avatarPopup" (the 36 picker
// items "Viewport/avatarMidContent/1" to "36", its "ApplyAvatar" control), and the rules
// page "SettingsPopup/howToPlayBlack" and "SettingsPopup/howToPlayPopup", and the credits
// page "SettingsPopup/aboutBlack" and "SettingsPopup/aboutPopup". Adds SettingsPopup,
// HowToPlayPopup and AboutPopup to `managers`, wired to those objects.
SettingsPopup* BuildSettingsPopup(GameObject& parent, GameObject& managers);

// The table's own rows after those of the settings proper, in this order: the four-colour
// deck ("Txt" shows "On" or "Off"), the pace of play ("Normal", "Fast" or "Instant"), the
// auto-play of the last card and of an only playable card ("On" or "Off"; off unless stored
// as 1), the "How to play" page and the "About" page with the licences ("Txt" shows
// "Licences"; both pages under the holder, see how_to_play_page.h).
inline constexpr const char* kFourColourRow = "fourColourDeck";
inline constexpr const char* kGameSpeedRow = "gameSpeed";
inline constexpr const char* kAutoLastCardRow = "autoLastCard";
inline constexpr const char* kAutoOnlyCardRow = "autoOnlyCard";
// The coach's hints at the difficulty chosen now ("On" or "Off"), after the auto-plays.
inline constexpr const char* kHintsRow = "coachHints";
inline constexpr const char* kHowToPlayRow = "howToPlay";
inline constexpr const char* kAboutRow = "about";
// "Expert Undo" ("On" or "Off"): whether a card may be taken back at the expert difficulty,
// from the next match dealt. After the auto-plays.
inline constexpr const char* kExpertUndoRow = "expertUndo";

// One more row at the end of the settings' scrolling list: a plate named `name` with its
// "Icon" (showing `icon`), "Label" (`label`) and "Txt" children, whose taps run `onTap`.
// The list grows to hold it. Returns the row.
GameObject* AppendSettingsRow(SettingsPopup& popup, const std::string& name,
                              const std::string& label, const std::string& icon,
                              std::function<void()> onTap);

// Stacks the settings' rows again in their child order (after rows were moved).
void LayoutSettingsRows(SettingsPopup& popup);

// The table's two top-bar settings controls ("SettingsButton" and the small
// "InMatchSettingsButton"), the in-match popup under the holder "InMatchSettings"
// ("settingBlack", "settingPopup" with "SoundButton", "LeaveButton" and "CloseButton",
// "questionBlack", "questionPopup" with "questionTxt", "YesButton" and "NoButton"), and a
// settings control "SettingsButton" on the new-game popup, whose dimming layer covers the
// top bar at the end of a match. Adds InGameSettings to `managers`.
void BuildTableSettings(GameObject& table, GameObject& parent, GameObject& managers,
                        SettingsPopup& settings);
