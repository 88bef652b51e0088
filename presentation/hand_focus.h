#pragma once

#include <optional>
#include <vector>

class GameObject;

// The user's hand as the keyboard and the mouse point at it: which card the arrows move
// to, which card the focus takes once the focused one has been played, and the small lift
// that shows the card pointed at. The desktop's focus (the one that also rings the
// controls) calls these each key and each frame; the lift changes only a card's lift, never
// the pose the fan's layout gives it, and only while the user is to play.
namespace hand_focus {

// How far a card pointed at stands out of the fan, in design units.
inline constexpr float kLift = 34;

// `playable` holds, in hand order, whether each card may be played. From the card at
// `current` (-1: none) the nearest playable card `step` places along (negative: to the
// left), skipping the greyed ones and wrapping round the hand's ends; from no card, right
// starts at the first playable and left at the last. None when no other playable card is
// in the hand.
std::optional<int> NextPlayable(const std::vector<bool>& playable, int current, int step);

// The playable card nearest the card at `current`: itself when it may be played, else the
// closest either way (the right one on a tie, as a played card hands the focus right); the
// first playable from no card. None when no card may be played.
std::optional<int> NearestPlayable(const std::vector<bool>& playable, int current);

// The card that takes the focus once the card at `played` of `held` cards leaves the
// hand, counted in the hand before it leaves: the one to its right, else the one to its
// left; none when it was the only one.
std::optional<int> AfterLeaving(int held, int played);

// The user's cards, in hand order (the live ones).
std::vector<GameObject*> UserHand();
bool InUserHand(const GameObject* card);
// Whether the user is to play now: it is their turn and some card may be played.
bool UserToPlay();
// Whether this card of the user's may be played now.
bool Playable(const GameObject* card);

// The card the arrows move to from `current` (null: none); null when none is that way.
GameObject* NextCard(const GameObject* current, int step);
// The card to focus once `card` leaves the hand; null when none would be left.
GameObject* NeighbourOf(const GameObject* card);
// While the user is to play: `card` when it may be played, else the playable card nearest
// it in the hand. Null when the user is not to play or `card` is not in the hand.
GameObject* PlayableNear(const GameObject* card);

// Lifts the focused card (greyed or not), the hovered one (only a playable card) and the
// card a hint names while the user is to play, and lowers every other card of the hand.
void ShowPointedCards(const GameObject* focused, const GameObject* hovered);

}  // namespace hand_focus
