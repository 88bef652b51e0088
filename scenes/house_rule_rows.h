#pragma once

class SettingsPopup;

// The settings' "House rules" section: a heading "houseRules" and one row per rule
// ("houseBags", "houseBlindNil", "houseNilValue", "houseSpadesLed", "houseMinimumBid",
// "houseTenFor200"), standing before the "How to play" row. Each row shows the stored
// rule ("Txt") with the on/off switch icon and stores the next value at its tap; a match
// keeps the rules it was dealt with, so a tap during one says the change waits for the
// next match. Reset turns every rule off (SettingsPopup::ResetButton).
void BuildHouseRuleRows(SettingsPopup& popup);

inline constexpr const char* kHouseRulesHeading = "houseRules";
inline constexpr const char* kHouseRuleRows[] = {"houseBags",       "houseBlindNil",
                                                 "houseNilValue",   "houseSpadesLed",
                                                 "houseMinimumBid", "houseTenFor200"};
