#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// Lays the four hands out on the table: sorts the user's thirteen cards, deals every
// seat in face down, flips the user's hand face up, fans it in one or two lines with the
// playable cards lit and tappable, and closes the bot fans up after each of their throws.
// The match driver calls AlignTheCards after each deal and AlignPlayerContainer when the
// user's turn starts; card play calls AlignPlayerContainer and AlignOpponentContainer
// after every throw. It owns no rules: the driver writes `chosenTypes`.
class AlignmentManager : public Behaviour {
 public:
  using CardObjects = std::vector<Ref<GameObject>>;

  // Scene references, set by the table scene.
  Ref<GameObject> playerAContainer;
  Ref<GameObject> playerBContainer;
  Ref<GameObject> playerCContainer;
  Ref<GameObject> playerDContainer;
  Ref<GameObject> playerATwoLineA;
  Ref<GameObject> playerATwoLineB;
  Ref<GameObject> bannerCover;

  // Suit letters the user may play now; empty whenever the user is not about to play.
  std::vector<std::string> chosenTypes;
  // Positions in the user's hand of the cards that count as playable.
  std::vector<std::int32_t> chosenCardList;
  // The user's cards split by suit, each sorted.
  CardObjects listOfDiamonds;
  CardObjects listOfClubs;
  CardObjects listOfHearts;
  CardObjects listOfSpades;

  void Awake() override;
  void OnDestroy() override;

  // Sorts the freshly dealt hand and starts the deal-in of all four seats.
  void AlignTheCards();
  // The user's hand stays face down after the deal-in while this holds (a Blind Nil is
  // offered before the cards are seen); ShowHeldHand turns it up.
  bool holdFaceDown = false;
  void ShowHeldHand();
  // Re-lays the user's hand in one or two lines by the stored deck-line preference.
  void AlignPlayerContainer();
  void AllignPlayerContainerSingleLine();
  void AlignPlayerContainerTwoLine();
  void AlignForTwoLine(int chosenCount, int startFrom);
  // Closes up the fan of the bot whose turn it is (`playerTurn` 1, 2, 3).
  void AlignOpponentContainer();

  // Geometry of the current hands (widths taken from the scene).
  std::vector<float> GapCalculator(float playerCount) const;
  std::vector<float> GapCalculatorRest(float playerCount) const;
  std::vector<float> GapCalculatorTwoLine(float playerCount) const;
  std::vector<float> TwistCalculator(float playerCount) const;
  std::vector<float> TwistCalculatorTwoLine(float playerCount) const;
  std::vector<float> HeightCalculator(const std::vector<float>& twistList) const;
  std::vector<float> HeightCalculatorTwoLine(const std::vector<float>& twistList) const;

  // Deal-in and flip routines, started by AlignTheCards.
  Routine AlignPlayerCardsFirst(std::vector<float> gapList, std::vector<float> twistList,
                                std::vector<float> heightList, int chosenCount);
  Routine AlignTwoLineFirstA(int chosenCount);
  Routine AlignTwoLineFirstB(int chosenCount, int startCount);
  Routine AlignOpponentCardsFirst(Ref<GameObject> chosenContainer, CardObjects* chosenPlayer);
  Routine FlipTheCard();

  void ChosenCardList();
  void DividingPlayerCards();
  void SortingPlayerCards();

 private:
  // Used for the spacing when the user holds no card to measure.
  static constexpr float kFallbackCardWidth = 170;

  // The width of the user's first card, which every fan's spacing is measured in.
  float UserCardWidth() const;

  // Cards of the dealt hand with no suit letter, kept after the spades.
  CardObjects strays_;
};
