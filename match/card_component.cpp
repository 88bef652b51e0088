#include "match/card_component.h"

#include "engine/seam.h"
#include "match/turn_manager.h"
#include "storage/player_prefs_manager.h"

void Card::TouchCard() {
  if (!touchable || TurnManager::playerTurn() != 0)
    return;
  Seam("ThrowCardManager.ThrowCard");
}

std::string CardFaceSprite(std::string_view cardName) {
  return "Images/Cards/" + PlayerPrefsManager::GetCardStyle() + "/" + std::string(cardName);
}

std::string CardBackSprite() {
  return "Images/Cards/BackofCards/" + PlayerPrefsManager::GetCardColor() + "Back";
}
