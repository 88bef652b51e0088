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
// items "Viewport/avatarMidContent/1" to "36", its "ApplyAvatar" control). Adds
// SettingsPopup to `managers`, wired to those objects.
SettingsPopup* BuildSettingsPopup(GameObject& parent, GameObject& managers);

// The row of the four-colour deck, the last of the list ("Txt" shows "On" or "Off").
inline constexpr const char* kFourColourRow = "fourColourDeck";

// One more row at the end of the settings' scrolling list: a plate named `name` with its
// "Icon" (showing `icon`), "Label" (`label`) and "Txt" children, whose taps run `onTap`.
// The list grows to hold it. Returns the row.
GameObject* AppendSettingsRow(SettingsPopup& popup, const std::string& name,
                              const std::string& label, const std::string& icon,
                              std::function<void()> onTap);

// The table's two top-bar settings controls ("SettingsButton" and the small
// "InMatchSettingsButton"), the in-match popup under the holder "InMatchSettings"
// ("settingBlack", "settingPopup" with "SoundButton", "LeaveButton" and "CloseButton",
// "questionBlack", "questionPopup" with "questionTxt", "YesButton" and "NoButton"), and a
// settings control "SettingsButton" on the new-game popup, whose dimming layer covers the
// top bar at the end of a match. Adds InGameSettings to `managers`.
void BuildTableSettings(GameObject& table, GameObject& parent, GameObject& managers,
                        SettingsPopup& settings);
