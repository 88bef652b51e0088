#pragma once

class GameObject;

// Builds the badges of the achievements section: "badgesContent" with the four sections
// "bidsSection", "goalsSection", "winsSection" and "nilsSection", each holding the widgets
// "badge1" to "badge4" (a BadgeController and a button that starts locked), and adds
// BadgeManager to `managers`, wired to those widgets.
//
// The content goes inside the goals popup's achievements section "midContentB" when the
// table already holds one; otherwise it is left hidden under `table`, and the goals popup's
// builder moves it into its section (SetParent(midContentB, false), then SetActive(true)).
void BuildTableBadges(GameObject& table, GameObject& managers);

// Makes the achievements section at least as tall as the badges it holds, so its scroll
// view can bring every row into view. Either builder calls it once the two meet.
void FitSectionToBadges(GameObject& section, const GameObject& badges);
