#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"

#include <string>
#include <string_view>

// The part every card object on the table carries (the template `cards` holds one, so
// each copy gets its own). A tap throws the card only while `touchable` is set and it is
// the user's turn; the hand layout sets the flag at every re-layout.
class Card : public Copyable<Card, Behaviour> {
 public:
  bool touchable = false;

  bool WantsTap() const override { return true; }
  void OnTap() override { TouchCard(); }

  void TouchCard();
};

// The style the faces take while none is stored.
inline constexpr const char* kDefaultCardStyle = "New";
// The four-colour deck's faces sit in a folder of their own beside the style:
// "Images/Cards/FourColour/New/H10" next to "Images/Cards/New/H10".
inline constexpr const char* kFourColourFolder = "FourColour/";

// The pictures of a card, by the stored card style, deck and card colour.
std::string CardFaceSprite(std::string_view cardName);
std::string CardBackSprite();
