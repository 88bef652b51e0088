#pragma once

class AboutPopup;
class GameObject;
class HowToPlayPopup;

// The "How to play" page under `holder` (beside the popups it opens over): the dimming layer
// "howToPlayBlack" and the popup "howToPlayPopup" (ribbon with its "Title", header icon
// "Icon", close control "CloseButton", and the scrolling text "Viewport/Rules", one "Heading"
// and its "Line" texts per section of the rules). Adds HowToPlayPopup to `managers`, wired
// to those objects, and returns it.
HowToPlayPopup* BuildHowToPlayPage(GameObject& holder, GameObject& managers);

// The "About" page, built the same way: "aboutBlack" and "aboutPopup", its text
// "Viewport/Rules" holding the sections of CreditsSections(). Adds AboutPopup to `managers`.
AboutPopup* BuildAboutPage(GameObject& holder, GameObject& managers);
