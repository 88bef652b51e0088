#include "presentation/alignment_manager.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "presentation/fan_geometry.h"
#include "presentation/sound_manager.h"
#include "presentation/vibration_manager.h"
#include "storage/player_prefs_manager.h"

namespace {

constexpr double kRelayoutMoveSeconds = 0.2;
constexpr double kBotRelayoutMoveSeconds = 0.15;
constexpr double kDealMoveSeconds = 0.15;
// Shorter than the 0.15 s slide, so the cards overlap in flight: about three of a seat's cards are
// moving at any moment of the deal.
constexpr double kDealCardGap = 0.05;
// Line B of the two-line deal starts once line A is under way.
constexpr double kLineBDealDelay = 0.35;
constexpr double kFlipHalfSeconds = 0.05;
// A full flip takes two halves of 0.05 s, so with a new card starting every 0.025 s about four
// cards are turning at once, which gives the ripple.
constexpr double kFlipCardGap = 0.025;

constexpr const char* kDefaultCardColour = "Blue";

using CardObjects = AlignmentManager::CardObjects;

// An empty stored colour becomes "Blue", giving "Images/Cards/BackofCards/BlueBack"; without that
// step the path would name no colour at all.
std::string BackSprite() {
  std::string colour = PlayerPrefsManager::GetCardColor();
  if (colour.empty())
    colour = kDefaultCardColour;
  return "Images/Cards/BackofCards/" + colour + "Back";
}

void SetSprite(GameObject* card, const std::string& sprite) {
  if (auto* image = card->GetComponent<Image>())
    image->sprite = sprite;
}

// Brightness and touchability are set from the same tint, so how a card looks and whether it takes
// a tap change together. A card lacking either component just skips that half.
void ApplyTint(GameObject* card, fan::CardTint tint) {
  if (auto* image = card->GetComponent<Image>())
    image->color = Color{tint.grey, tint.grey, tint.grey, 1};
  if (auto* part = card->GetComponent<Card>())
    part->touchable = tint.touchable;
}

// A destroyed card gives an empty name instead of being left out. The callers use positions in
// this list as positions in the card list, and skipping an entry would shift every card after it.
std::vector<std::string> NamesOf(const CardObjects& cards) {
  std::vector<std::string> names;
  names.reserve(cards.size());
  for (const auto& card : cards)
    names.push_back(card ? card->name() : std::string());
  return names;
}

// The card at `position`, or null when the hand has changed under a running routine.
GameObject* CardAt(const CardObjects& cards, int position) {
  if (position < 0 || position >= static_cast<int>(cards.size()))
    return nullptr;
  return cards[static_cast<std::size_t>(position)].get();
}

// The user's cards are drawn at their container's scale, which a wide window's layout grows.
void RestAtContainerScale(GameObject* card) {
  const Vec3 scale = card->localScale();
  card->SetLocalScale(Vec3{scale.x < 0 ? -1.0f : 1.0f, scale.y < 0 ? -1.0f : 1.0f, 1});
}

void ParentAll(const CardObjects& cards, GameObject* container, int from = 0,
               bool userHand = false) {
  for (int i = from; i < static_cast<int>(cards.size()); ++i) {
    if (GameObject* card = CardAt(cards, i)) {
      card->SetParent(container, true);
      if (userHand)
        RestAtContainerScale(card);
    }
  }
}

bool Holds(const std::vector<std::int32_t>& positions, int position) {
  return std::find(positions.begin(), positions.end(), position) != positions.end();
}

void DropGone(CardObjects& cards) {
  std::erase_if(cards, [](const Ref<GameObject>& card) { return !card; });
}

}  // namespace

void AlignmentManager::Awake() {
  PublishInstance(this);
}

void AlignmentManager::OnDestroy() {
  ClearInstance(this);
}

// ---- geometry of the current hands ----

float AlignmentManager::UserCardWidth() const {
  // A hand whose first card has been destroyed counts as unmeasurable too, even if later cards
  // exist, and gets the fallback width of 170.
  const CardObjects& user = DeckManager::playerACards();
  if (GameObject* first = CardAt(user, 0))
    return first->size().x;
  Log::Write("AlignmentManager: the user holds no card to measure; template width used");
  return kFallbackCardWidth;
}

// Reads chosenCardList as well as the count, so ChosenCardList has to run first whenever the hand
// or the playable suits have changed. A count below 1 gives an empty list, and an unset container
// counts as width 0.
std::vector<float> AlignmentManager::GapCalculator(float playerCount) const {
  if (playerCount < 1)
    return {};
  const float width = playerAContainer ? playerAContainer->size().x : 0;
  return fan::GapCalculator(static_cast<int>(playerCount), UserCardWidth(), width, chosenCardList);
}

std::vector<float> AlignmentManager::GapCalculatorRest(float playerCount) const {
  if (playerCount < 1)
    return {};
  return fan::GapCalculatorRest(static_cast<int>(playerCount), UserCardWidth());
}

std::vector<float> AlignmentManager::GapCalculatorTwoLine(float playerCount) const {
  if (playerCount < 1)
    return {};
  return fan::GapCalculatorTwoLine(static_cast<int>(playerCount), UserCardWidth());
}

std::vector<float> AlignmentManager::TwistCalculator(float playerCount) const {
  return fan::TwistCalculator(static_cast<int>(playerCount));
}

std::vector<float> AlignmentManager::TwistCalculatorTwoLine(float playerCount) const {
  return fan::TwistCalculatorTwoLine(static_cast<int>(playerCount));
}

// The user's current hand size goes in alongside the twists, also when the twists belong to a
// bot's fan, so the result depends on more than the argument.
std::vector<float> AlignmentManager::HeightCalculator(const std::vector<float>& twistList) const {
  return fan::HeightCalculator(twistList, static_cast<int>(DeckManager::playerACards().size()));
}

std::vector<float> AlignmentManager::HeightCalculatorTwoLine(
    const std::vector<float>& twistList) const {
  return fan::HeightCalculatorTwoLine(twistList);
}

// ---- sorting and the playable set ----

void AlignmentManager::ChosenCardList() {
  // The result holds positions, not cards, so it fits only the hand order at the time of the call;
  // the re-layouts rebuild it before they use it.
  chosenCardList = fan::PlayablePositions(NamesOf(DeckManager::playerACards()), chosenTypes);
}

// Empties the user's hand into the four suit lists and strays_. SortingPlayerCards must follow to
// put the cards back, since until then the hand has no cards.
void AlignmentManager::DividingPlayerCards() {
  // The driver empties the suit lists between deals; destroyed cards of a round that was
  // cut short must not come back into the new hand.
  for (CardObjects* suit : {&listOfDiamonds, &listOfClubs, &listOfHearts, &listOfSpades})
    DropGone(*suit);
  strays_.clear();
  CardObjects& user = DeckManager::playerACards();
  while (!user.empty()) {
    Ref<GameObject> card = user.front();
    user.erase(user.begin());
    if (!card)
      continue;
    const std::string& name = card->name();
    // A card with an empty name gets a letter that matches no suit and so ends up among the strays
    // rather than reading past the text.
    const char suit = name.empty() ? '\0' : name[0];
    if (suit == 'D') {
      listOfDiamonds.push_back(card);
    } else if (suit == 'C') {
      listOfClubs.push_back(card);
    } else if (suit == 'H') {
      listOfHearts.push_back(card);
    } else if (suit == 'S') {
      listOfSpades.push_back(card);
    } else {
      Log::Write("AlignmentManager: \"" + name + "\" has no suit; kept at the end of the hand");
      strays_.push_back(card);
    }
  }
}

// Refills the hand that DividingPlayerCards emptied, in the fixed suit order diamonds, clubs,
// hearts, spades. With four diamonds, one club, three hearts and five spades, the diamonds take
// positions 0 to 3, the club 4, the hearts 5 to 7 and the spades 8 to 12. The suit lists keep
// their sorted cards afterwards; only strays_ is cleared.
void AlignmentManager::SortingPlayerCards() {
  const int cardOrder = PlayerPrefsManager::GetCardOrder();
  CardObjects& user = DeckManager::playerACards();
  for (CardObjects* suit : {&listOfDiamonds, &listOfClubs, &listOfHearts, &listOfSpades}) {
    CardObjects sorted;
    sorted.reserve(suit->size());
    // SortOrder returns positions within this suit's list, and the list stays untouched until the
    // whole sorted copy is built, so those positions remain valid throughout the loop.
    for (int position : fan::SortOrder(NamesOf(*suit), cardOrder))
      sorted.push_back((*suit)[static_cast<std::size_t>(position)]);
    *suit = std::move(sorted);
    user.insert(user.end(), suit->begin(), suit->end());
  }
  user.insert(user.end(), strays_.begin(), strays_.end());
  strays_.clear();
}

// ---- the deal-in ----

void AlignmentManager::AlignTheCards() {
  // A match abandoned during the user's turn leaves its playable suits behind; the new
  // hand is not the user's to play yet.
  chosenTypes.clear();
  ChosenCardList();
  DividingPlayerCards();
  SortingPlayerCards();

  // Counted only after sorting, because the hand is empty between the dividing and the sorting
  // step.
  const int n = static_cast<int>(DeckManager::playerACards().size());
  if (PlayerPrefsManager::GetDeckLine() != 0) {
    const fan::TwoLineSplit split = fan::SplitTwoLine(n);
    StartRoutine(AlignTwoLineFirstA(split.lineA));
    // Line B begins at the hand position where line A ends, so line A's card count doubles as line
    // B's start.
    StartRoutine(AlignTwoLineFirstB(split.lineB, split.lineA));
  } else {
    const float count = static_cast<float>(n);
    std::vector<float> twists = TwistCalculator(count);
    // The heights are worked out from the twists before the twists are moved into the routine
    // below; the other order would read an emptied list.
    std::vector<float> heights = HeightCalculator(twists);
    StartRoutine(
        AlignPlayerCardsFirst(GapCalculator(count), std::move(twists), std::move(heights), n));
  }
  StartRoutine(AlignOpponentCardsFirst(playerBContainer, &DeckManager::playerBCards()));
  StartRoutine(AlignOpponentCardsFirst(playerCContainer, &DeckManager::playerCCards()));
  StartRoutine(AlignOpponentCardsFirst(playerDContainer, &DeckManager::playerDCards()));
}

Routine AlignmentManager::AlignPlayerCardsFirst(std::vector<float> gapList,
                                                std::vector<float> twistList,
                                                std::vector<float> heightList, int chosenCount) {
  GameObject* container = playerAContainer.get();
  if (container == nullptr) {
    Log::Write("AlignmentManager: no playerAContainer for the deal");
    co_return;
  }
  const CardObjects& user = DeckManager::playerACards();
  ParentAll(user, container, 0, /*userHand=*/true);
  const float angle = fan::NormaliseAngle(container->rotation());
  const int count =
      std::min({chosenCount, static_cast<int>(gapList.size()), static_cast<int>(twistList.size()),
                static_cast<int>(heightList.size())});
  const std::string back = BackSprite();
  for (int i = 0; i < count; ++i) {
    if (auto* vibration = InstanceOf<VibrationManager>())
      vibration->VibrateLight();
    if (auto* sound = InstanceOf<SoundManager>())
      sound->ThrowingCard();
    if (GameObject* card = CardAt(user, i)) {
      const auto at = static_cast<std::size_t>(i);
      SetSprite(card, back);
      Tween::LocalMove(card, {gapList[at], -heightList[at], 0}, kDealMoveSeconds);
      card->SetRotation(angle - twistList[at]);
    }
    co_await Wait(kDealCardGap);
  }
  if (!holdFaceDown)
    StartRoutine(FlipTheCard());
}

Routine AlignmentManager::AlignTwoLineFirstA(int chosenCount) {
  GameObject* line = playerATwoLineA.get();
  if (line == nullptr || chosenCount <= 0)
    co_return;
  const std::vector<float> gaps = GapCalculatorTwoLine(static_cast<float>(chosenCount));
  const std::vector<float> twists = TwistCalculatorTwoLine(static_cast<float>(chosenCount));
  const std::vector<float> heights = HeightCalculatorTwoLine(twists);
  const CardObjects& user = DeckManager::playerACards();
  for (int i = 0; i < chosenCount; ++i) {
    if (GameObject* card = CardAt(user, i)) {
      card->SetParent(line, true);
      RestAtContainerScale(card);
    }
  }
  const float angle = fan::NormaliseAngle(line->rotation());
  const std::string back = BackSprite();
  for (int i = 0; i < chosenCount; ++i) {
    if (GameObject* card = CardAt(user, i)) {
      const auto at = static_cast<std::size_t>(i);
      SetSprite(card, back);
      Tween::LocalMove(card, {gaps[at], -heights[at], 0}, kDealMoveSeconds);
      card->SetRotation(angle - twists[at]);
    }
    co_await Wait(kDealCardGap);
  }
}

Routine AlignmentManager::AlignTwoLineFirstB(int chosenCount, int startCount) {
  GameObject* line = playerATwoLineB.get();
  if (line == nullptr)
    co_return;
  const std::vector<float> gaps = GapCalculatorTwoLine(static_cast<float>(chosenCount));
  const std::vector<float> twists = TwistCalculatorTwoLine(static_cast<float>(chosenCount));
  const std::vector<float> heights = HeightCalculatorTwoLine(twists);
  co_await Wait(kLineBDealDelay);
  const CardObjects& user = DeckManager::playerACards();
  ParentAll(user, line, startCount, /*userHand=*/true);
  const float angle = fan::NormaliseAngle(line->rotation());
  const std::string back = BackSprite();
  for (int j = 0; j < chosenCount; ++j) {
    if (GameObject* card = CardAt(user, startCount + j)) {
      const auto at = static_cast<std::size_t>(j);
      SetSprite(card, back);
      Tween::LocalMove(card, {gaps[at], -heights[at], 0}, kDealMoveSeconds);
      card->SetRotation(angle - twists[at]);
    }
    co_await Wait(kDealCardGap);
  }
  if (!holdFaceDown)
    StartRoutine(FlipTheCard());
}

// chosenPlayer is kept as a pointer across the waits, so the list it points to must outlive the
// routine. Unlike the user's routines, this one leaves the cards' sprites alone.
Routine AlignmentManager::AlignOpponentCardsFirst(Ref<GameObject> chosenContainer,
                                                  CardObjects* chosenPlayer) {
  GameObject* container = chosenContainer.get();
  if (container == nullptr || chosenPlayer == nullptr) {
    Log::Write("AlignmentManager: a bot fan has no container for the deal");
    co_return;
  }
  ParentAll(*chosenPlayer, container);
  const float count = static_cast<float>(chosenPlayer->size());
  const std::vector<float> gaps = GapCalculatorRest(count);
  const std::vector<float> twists = TwistCalculator(count);
  const std::vector<float> heights = HeightCalculator(twists);
  const float angle = fan::NormaliseAngle(container->rotation());
  // The fan is sized once from the count at the start. If the hand shrinks during the deal, CardAt
  // gives null for the missing positions and the other cards keep their places.
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    if (GameObject* card = CardAt(*chosenPlayer, static_cast<int>(i))) {
      // The container's name is an input to the pose, so renaming a bot container in the scene can
      // change how its fan is laid out.
      const fan::BotCardPose pose =
          fan::BotFanPose(container->name(), angle, gaps[i], heights[i], twists[i]);
      card->SetLocalScale(pose.localScale);
      Tween::LocalMove(card, pose.localPosition, kDealMoveSeconds);
      card->SetRotation(pose.rotation);
    }
    co_await Wait(kDealCardGap);
  }
}

void AlignmentManager::ShowHeldHand() {
  if (!holdFaceDown)
    return;
  holdFaceDown = false;
  StartRoutine(FlipTheCard());
}

Routine AlignmentManager::FlipTheCard() {
  // The second half of each flip belongs to the same match as the ripple itself.
  const ScopeId scope = engine().AmbientScope();
  const CardObjects& user = DeckManager::playerACards();
  for (int i = 0; i < static_cast<int>(user.size()); ++i) {
    GameObject* card = CardAt(user, i);
    if (card == nullptr)
      continue;
    const Vec3 scale = card->localScale();
    // The callback runs 0.05 s later, when the card may have been destroyed, so it holds a Ref to
    // check instead of the raw pointer.
    Ref<GameObject> flipped = card;
    std::string face = CardFaceSprite(card->name());
    // The first half narrows the card to width 0, where the change of sprite cannot be seen, and
    // the second half widens it again with the face on. The width ends at 1 whatever it was
    // before, while y and z keep their earlier scale.
    Tween::Scale(card, Vec3{0, scale.y, scale.z}, kFlipHalfSeconds)
        .OnComplete([flipped, face, scale, scope]() {
          GameObject* target = flipped.get();
          if (target == nullptr)
            return;
          Tween::Scale(target, Vec3{1, scale.y, scale.z}, kFlipHalfSeconds).SetScope(scope);
          SetSprite(target, face);
        });
    co_await Wait(kFlipCardGap);
  }
}

// ---- re-layouts ----

void AlignmentManager::AlignPlayerContainer() {
  // Any stored value other than 0 means two lines, the same test as in AlignTheCards, so a
  // re-layout keeps the form the hand was dealt in.
  if (PlayerPrefsManager::GetDeckLine() == 0)
    AllignPlayerContainerSingleLine();
  else
    AlignPlayerContainerTwoLine();
}

void AlignmentManager::AllignPlayerContainerSingleLine() {
  const CardObjects& user = DeckManager::playerACards();
  GameObject* container = playerAContainer.get();
  if (user.empty() || container == nullptr)
    return;
  ChosenCardList();
  const float count = static_cast<float>(user.size());
  const std::vector<float> gaps = GapCalculator(count);
  const std::vector<float> twists = TwistCalculator(count);
  const std::vector<float> heights = HeightCalculator(twists);
  ParentAll(user, container, 0, /*userHand=*/true);
  for (std::size_t i = 0; i < user.size(); ++i) {
    GameObject* card = user[i].get();
    if (card == nullptr)
      continue;
    ApplyTint(card, fan::TintFor(chosenTypes.empty(), Holds(chosenCardList, static_cast<int>(i))));
    Tween::LocalMove(card, {gaps[i], -heights[i], 0}, kRelayoutMoveSeconds);
    card->SetRotation(-twists[i]);
  }
}

void AlignmentManager::AlignPlayerContainerTwoLine() {
  const CardObjects& user = DeckManager::playerACards();
  GameObject* lineA = playerATwoLineA.get();
  GameObject* lineB = playerATwoLineB.get();
  if (user.empty() || lineA == nullptr || lineB == nullptr)
    return;
  ChosenCardList();
  const int n = static_cast<int>(user.size());
  const fan::TwoLineSplit split = fan::SplitTwoLine(n);
  for (int i = 0; i < n; ++i) {
    if (GameObject* card = CardAt(user, i)) {
      card->SetParent(i < split.lineA ? lineA : lineB, true);
      RestAtContainerScale(card);
    }
  }
  // Each card draws over the one before it.
  for (int i = split.lineA; i < n; ++i) {
    if (GameObject* card = CardAt(user, i))
      card->SetAsLastSibling();
  }
  if (split.reorderLineA) {
    for (int i = 0; i < split.lineA; ++i) {
      if (GameObject* card = CardAt(user, i))
        card->SetAsLastSibling();
    }
  }
  AlignForTwoLine(split.lineA, 0);
  if (split.lineB > 0)
    AlignForTwoLine(split.lineB, split.lineA);
}

// Lays out one line, whose cards and parents AlignPlayerContainerTwoLine has already settled.
// chosenCardList counts across the whole hand, so the tint test needs startFrom + j, while the
// gaps, twists and heights go by j alone.
void AlignmentManager::AlignForTwoLine(int chosenCount, int startFrom) {
  const CardObjects& user = DeckManager::playerACards();
  const float count = static_cast<float>(chosenCount);
  const std::vector<float> gaps = GapCalculatorTwoLine(count);
  const std::vector<float> twists = TwistCalculatorTwoLine(count);
  const std::vector<float> heights = HeightCalculatorTwoLine(twists);
  for (std::size_t j = 0; j < gaps.size(); ++j) {
    const int position = startFrom + static_cast<int>(j);
    GameObject* card = CardAt(user, position);
    if (card == nullptr)
      continue;
    ApplyTint(card, fan::TintFor(chosenTypes.empty(), Holds(chosenCardList, position)));
    Tween::LocalMove(card, {gaps[j], -heights[j], 0}, kRelayoutMoveSeconds);
    card->SetRotation(-twists[j]);
  }
}

// The seat comes from TurnManager, so this has to run while the turn still belongs to the bot that
// threw. Seat 0 has no bot fan and ends in the log line.
void AlignmentManager::AlignOpponentContainer() {
  const int seat = TurnManager::playerTurn();
  GameObject* container = nullptr;
  if (seat == 1)
    container = playerBContainer.get();
  else if (seat == 2)
    container = playerCContainer.get();
  else if (seat == 3)
    container = playerDContainer.get();
  if (container == nullptr) {
    Log::Write("AlignmentManager: no bot fan for seat " + std::to_string(seat));
    return;
  }
  // The last branch can only mean seat 3, because every other seat without a container has
  // returned above.
  const CardObjects& hand = seat == 1   ? DeckManager::playerBCards()
                            : seat == 2 ? DeckManager::playerCCards()
                                        : DeckManager::playerDCards();
  // After a bot's last throw there is nothing left to close up.
  if (hand.empty())
    return;
  const float angle = fan::NormaliseAngle(container->rotation());
  const float count = static_cast<float>(hand.size());
  const std::vector<float> gaps = GapCalculatorRest(count);
  const std::vector<float> twists = TwistCalculator(count);
  const std::vector<float> heights = HeightCalculator(twists);
  ParentAll(hand, container);
  for (std::size_t i = 0; i < hand.size(); ++i) {
    GameObject* card = hand[i].get();
    if (card == nullptr)
      continue;
    const fan::BotCardPose pose =
        fan::BotFanPose(container->name(), angle, gaps[i], heights[i], twists[i]);
    card->SetLocalScale(pose.localScale);
    Tween::LocalMove(card, pose.localPosition, kBotRelayoutMoveSeconds);
    card->SetRotation(pose.rotation);
  }
}
