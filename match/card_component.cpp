#include "match/card_component.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/throw_card_manager.h"
#include "match/trick_rules.h"
#include "match/turn_manager.h"
#include "presentation/move_hint.h"
#include "storage/player_prefs_manager.h"

namespace {

// A greyed card of the user's hand, tapped on the user's turn, says why it is refused.
void ExplainRefusal(const GameObject& card) {
  const auto& hand = DeckManager::playerACards();
  std::vector<std::string> names;
  bool inHand = false;
  for (const Ref<GameObject>& held : hand) {
    if (!held)
      continue;
    names.push_back(held->name());
    inHand = inHand || held.get() == &card;
  }
  const GameLogic* logic = InstanceOf<GameLogic>();
  if (!inHand || logic == nullptr)
    return;
  ShowMoveHint(trick_rules::RefusalReason(names, logic->playCount, logic->chosenSuit,
                                          logic->spadesBroken, card.name()));
}

}  // namespace

void Card::TouchCard() {
  if (TurnManager::playerTurn() != 0)
    return;
  if (!touchable) {
    ExplainRefusal(*gameObject());
    return;
  }
  if (ThrowCardManager* play = InstanceOf<ThrowCardManager>()) {
    // A card pointed at stands out of the fan; it leaves for the trick from its pose.
    gameObject()->SetLift(0);
    play->ThrowCard(gameObject());
  } else {
    Log::Write("Card.TouchCard: no card play on the table; " + gameObject()->name() +
               " is not thrown");
  }
}

std::string CardFaceSprite(std::string_view cardName) {
  std::string style = PlayerPrefsManager::GetCardStyle();
  if (style.empty())
    style = kDefaultCardStyle;
  const char* deck = PlayerPrefsManager::IsFourColourDeck() ? kFourColourFolder : "";
  return "Images/Cards/" + std::string(deck) + style + "/" + std::string(cardName);
}

std::string CardBackSprite() {
  return "Images/Cards/BackofCards/" + PlayerPrefsManager::GetCardColor() + "Back";
}
