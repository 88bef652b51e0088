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

// The pictures of a card, by the stored card style and card colour.
std::string CardFaceSprite(std::string_view cardName);
std::string CardBackSprite();
