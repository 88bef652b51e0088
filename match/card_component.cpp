#include "match/card_component.h"

#include "engine/log.h"
#include "match/throw_card_manager.h"
#include "match/turn_manager.h"
#include "storage/player_prefs_manager.h"

void Card::TouchCard() {
  if (!touchable || TurnManager::playerTurn() != 0)
    return;
  if (ThrowCardManager* play = InstanceOf<ThrowCardManager>())
    play->ThrowCard(gameObject());
  else
    Log::Write("Card.TouchCard: no card play on the table; " + gameObject()->name() +
               " is not thrown");
}

std::string CardFaceSprite(std::string_view cardName) {
  return "Images/Cards/" + PlayerPrefsManager::GetCardStyle() + "/" + std::string(cardName);
}

std::string CardBackSprite() {
  return "Images/Cards/BackofCards/" + PlayerPrefsManager::GetCardColor() + "Back";
}
