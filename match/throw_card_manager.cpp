#include "match/throw_card_manager.h"

#include <algorithm>

#include "bots/bot_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/trick_rules.h"
#include "match/turn_manager.h"
#include "match/turn_order.h"
#include "presentation/alignment_manager.h"
#include "presentation/last_trick.h"
#include "presentation/sound_manager.h"
#include "presentation/spades_broken_manager.h"
#include "presentation/vibration_manager.h"

void ThrowCardManager::Awake() {
  PublishInstance(this);
}

void ThrowCardManager::Start() {
  // A manager that is not on the table leaves its reference empty. Both throws refuse to run
  // without gameLogic, but pass over the steps of the others.
  gameLogic = InstanceOf<GameLogic>();
  alignmentManager = InstanceOf<AlignmentManager>();
  turnManager = InstanceOf<TurnManager>();
  botManager = InstanceOf<BotManager>();
  deckManager = InstanceOf<DeckManager>();
}

void ThrowCardManager::OnDestroy() {
  ClearInstance(this);
}

// Gives null for a seat outside 0 to 3, and BotThrowCard then starts no flight for the card.
GameObject* ThrowCardManager::LocationOf(int seat) const {
  switch (seat) {
    case 0:
      return playerALocation.get();
    case 1:
      return playerBLocation.get();
    case 2:
      return playerCLocation.get();
    case 3:
      return playerDLocation.get();
    default:
      return nullptr;
  }
}

// ---- colouring ----

void ThrowCardManager::CardColorChange(GameObject* chosenCard) {
  if (chosenCard == nullptr || !gameLogic)
    return;
  const trick_rules::Trick trick = gameLogic->TrickState(TurnManager::playerTurn());
  Image* image = chosenCard->GetComponent<Image>();
  switch (trick_rules::CardColorChange(trick, chosenCard->name())) {
    case trick_rules::ThrowColouring::kNone:
      break;
    case trick_rules::ThrowColouring::kGreyAtOnce:
      if (image != nullptr)
        image->color = kGrey;
      break;
    case trick_rules::ThrowColouring::kFadeToGrey:
      Tween::Colour(image, kGrey, kGreyFadeSeconds);
      break;
    case trick_rules::ThrowColouring::kTakesLead:
      ColorChangeAction(chosenCard);
      break;
  }
}

void ThrowCardManager::ColorChangeAction(GameObject* chosenCard) {
  if (!gameLogic)
    return;
  for (const Ref<GameObject>& card : gameLogic->thrownCardList) {
    GameObject* object = card.get();
    if (object == nullptr || object == chosenCard)
      continue;
    Tween::Colour(object->GetComponent<Image>(), kGrey, kGreyFadeSeconds);
  }
}

// ---- spades broken ----

void ThrowCardManager::SpadesBrokenControl(bool broke) {
  if (!broke)
    return;
  if (SpadesBrokenManager* announcement = InstanceOf<SpadesBrokenManager>())
    announcement->SpadesBrokenAnim();
  else
    Log::Write("ThrowCardManager: no spades-broken announcement on the table");
}

// ---- the throws ----

bool ThrowCardManager::PlayToMatch(int seat, const std::string& cardName) {
  bool broke = false;
  if (deckManager) {
    const match::Outcome outcome = deckManager->Send(match::PlayCommand{seat, cardName});
    for (const match::MatchEvent& event : outcome.events) {
      if (const auto* played = std::get_if<match::CardPlayed>(&event))
        broke = broke || played->breaksSpades;
    }
  } else {
    Log::Write("ThrowCardManager: no match driver on the table; " + cardName + " is not played");
  }
  if (LastTrick* last = InstanceOf<LastTrick>())
    last->NotePlay(seat, cardName);
  return broke;
}

void ThrowCardManager::ThrowCard(GameObject* pickedCard) {
  if (pickedCard == nullptr || !gameLogic) {
    Log::Write("ThrowCardManager.ThrowCard: no card or no trick state; nothing is thrown");
    return;
  }
  if (gameLogic->thrownCardList.size() >= static_cast<std::size_t>(cards::kSeats)) {
    Log::Write("ThrowCardManager.ThrowCard: the trick is full; " + pickedCard->name() +
               " is not thrown");
    return;
  }
  DeckManager::CardObjects& hand = DeckManager::playerACards();
  const auto inHand = std::find_if(
      hand.begin(), hand.end(), [pickedCard](const Ref<GameObject>& c) { return c == pickedCard; });
  if (inHand == hand.end()) {
    Log::Write("ThrowCardManager.ThrowCard: " + pickedCard->name() +
               " is not in the user's hand; nothing is thrown");
    return;
  }
  // A tap runs outside any routine: what the throw starts belongs to the match.
  const ScopeId scope = engine().CurrentMatchScope();
  InScope inMatch(scope);
  const std::string cardName = pickedCard->name();

  CardColorChange(pickedCard);

  if (Card* card = pickedCard->GetComponent<Card>())
    card->touchable = false;
  hand.erase(std::find_if(hand.begin(), hand.end(),
                          [pickedCard](const Ref<GameObject>& c) { return c == pickedCard; }));
  if (deckManager)
    deckManager->RemoveFromSuits(pickedCard);
  gameLogic->RecordThrow(pickedCard, TurnManager::playerTurn());
  const bool broke = PlayToMatch(cards::kUser, cardName);

  if (VibrationManager* vibration = InstanceOf<VibrationManager>())
    vibration->VibrateLight();

  if (GameObject* target = playerALocation.get())
    Tween::Move(pickedCard, target->position(), kFlySeconds);
  Tween::Rotate(pickedCard, 0, kFlySeconds);
  const Ref<GameObject> card(pickedCard);
  const Ref<GameObject> middle = midCardLocation;
  const Ref<GameObject> spot = playerALocation;
  Tween::NewSequence()
      .Append(Tween::Scale(pickedCard, 1.0f, kScaleStepSeconds))
      .Append(Tween::Scale(pickedCard, kLandedScale, kScaleStepSeconds))
      .OnComplete([card, middle, spot] {
        if (!card || !middle)
          return;
        card->SetParent(middle.get(), /*keepWorld=*/true);
        // On its spot even if the window changed shape while it flew (the table moved).
        if (spot && spot->parent() == middle.get())
          card->SetLocalPosition(spot->localPosition());
      });

  if (AlignmentManager* layout = alignmentManager.get()) {
    layout->chosenTypes.clear();
    layout->AlignPlayerContainer();
  }

  SpadesBrokenControl(broke);

  if (gameLogic->CountPlay()) {
    if (TurnManager* turns = turnManager.get()) {
      turns->PlayerTurnChanger();
      turns->PlayerTurnControl();
    }
    if (BotManager* bots = botManager.get())
      bots->BotPlay();
    else
      Log::Write("ThrowCardManager: no bot play on the table; the next seat does not play");
  } else {
    if (TurnManager* turns = turnManager.get())
      turns->KillTurnIndicators();
    gameLogic->GameControl();
  }

  if (SoundManager* sound = InstanceOf<SoundManager>())
    sound->ThrowingCard();
}

void ThrowCardManager::BotThrowCard(const std::string& cardName, CardObjects& chosenList) {
  if (!gameLogic) {
    Log::Write("ThrowCardManager.BotThrowCard: no trick state; nothing is thrown");
    return;
  }
  // A face-down object that is gone (the table was cleared) cannot show the card.
  std::erase_if(chosenList, [](const Ref<GameObject>& c) { return !c; });
  if (chosenList.empty() || !cards::IsCard(cardName)) {
    Log::Write("ThrowCardManager.BotThrowCard: seat " + std::to_string(TurnManager::playerTurn()) +
               " cannot throw \"" + cardName + "\" (" + std::to_string(chosenList.size()) +
               " cards in hand)");
    return;
  }
  if (gameLogic->thrownCardList.size() >= static_cast<std::size_t>(cards::kSeats)) {
    Log::Write("ThrowCardManager.BotThrowCard: the trick is full; " + cardName + " is not thrown");
    return;
  }
  const ScopeId scope = engine().CurrentMatchScope();
  InScope inMatch(scope);
  const int seat = TurnManager::playerTurn();

  const int index = engine().Rand().Range(0, static_cast<int>(chosenList.size()));
  GameObject* object = chosenList[static_cast<std::size_t>(index)].get();
  object->SetName(cardName);
  if (auto* image = object->GetComponent<Image>())
    image->sprite = CardFaceSprite(cardName);

  CardColorChange(object);
  if (VibrationManager* vibration = InstanceOf<VibrationManager>())
    vibration->VibrateLight();

  GameObject* target = LocationOf(seat);
  chosenList.erase(chosenList.begin() + index);
  gameLogic->RecordThrow(object, seat);
  if (deckManager)
    deckManager->RemoveThrownCard(cardName);
  const bool broke = PlayToMatch(seat, cardName);

  GameObject* middle = midCardLocation.get();
  if (middle != nullptr)
    object->SetParent(middle, /*keepWorld=*/true);
  // Towards the spot in the middle's own units, so a table that moves while the card flies
  // (the window changed shape) takes the flight with it.
  if (target != nullptr && middle != nullptr && target->parent() == middle)
    Tween::LocalMove(object, target->localPosition(), kFlySeconds);
  else if (target != nullptr)
    Tween::Move(object, target->position(), kFlySeconds);
  Tween::Rotate(object, 0, kFlySeconds);
  Tween::NewSequence()
      .Append(Tween::Scale(object, 1.0f, kScaleStepSeconds))
      .Append(Tween::Scale(object, kLandedScale, kScaleStepSeconds));

  if (AlignmentManager* layout = alignmentManager.get())
    layout->AlignOpponentContainer();

  SpadesBrokenControl(broke);

  if (gameLogic->CountPlay()) {
    if (deckManager)
      deckManager->RegularTurnStart();
    if (TurnManager* turns = turnManager.get())
      turns->PlayerTurnChanger();
  } else {
    if (TurnManager* turns = turnManager.get())
      turns->KillTurnIndicators();
    gameLogic->GameControl();
  }

  if (SoundManager* sound = InstanceOf<SoundManager>())
    sound->ThrowingCard();
}
