#include "match/card_component.h"

#include <algorithm>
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
  const bool inHand = std::any_of(hand.begin(), hand.end(),
                                  [&card](const Ref<GameObject>& held) { return held == &card; });
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  if (!inHand || model == nullptr)
    return;
  // The match's own refusal: "Follow suit: hearts", "Spades are not broken yet", ...
  ShowMoveHint(model->PlayRefusal(cards::kUser, card.name()));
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
