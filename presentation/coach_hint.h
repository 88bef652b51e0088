#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <string_view>

#include "bots/coach.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The player's "Hints" setting, one stored value per difficulty: on at the relaxed one until
// the player turns it off, off at the other two until the player turns it on.
namespace coach_hints {

bool HintsOnFor(std::string_view diff);
void SetHintsFor(std::string_view diff, bool on);
// For the difficulty in play (the settings row reads and writes it).
std::int32_t StoredHints();
void StoreHints(std::int32_t on);

// What the hint control says instead of a hint.
inline constexpr const char* kHintsOff = "Hints are off: turn them on in Settings";
inline constexpr const char* kNotYourTurn = "A hint comes on your turn to play";

// The seed of the coach's searches: fixed, so a hint depends on the seat's view alone and
// no hint draws from the table's random source.
inline constexpr std::uint64_t kHintSeed = 0xC0AC4;

}  // namespace coach_hints

// The card hint at the table: the "Hint" control at the right end of the strip above the
// player's hand, and H. A press starts the coach's search on a worker thread, so the frame
// never waits for it (it takes a few milliseconds); a routine takes the answer when it is
// there, lifts the card and shows its line over the hand until the card is played. Out of
// the player's turn to play, and with hints off, the control says so when pressed.
class CardHintControl : public Behaviour {
 public:
  // Scene content (set in the scene).
  Ref<GameObject> control;
  Ref<GameObject> line;  // a plate with its text child "Txt"

  void Awake() override;
  void OnDestroy() override;

  // The control and H.
  void Press();
  // Blocks until a running search is done and shows a pressed hint's answer at once, for a
  // caller that cannot wait for the routine (the headless tests, the simulator's autopilot).
  void WaitForAnswer();

  // The hinted card while its line shows; empty otherwise.
  const std::string& hintedCard() const { return hinted_; }
  // The line showing now; empty when none.
  std::string Shown() const;
  // A search is running or its answer waits to be shown.
  bool Working() const { return search_.valid(); }

 private:
  // Which position of the round a search is for: the round and the throws so far.
  std::int64_t PositionKey() const;
  void StartSearch();
  void ShowAnswer(const coach::CardHint& hint);
  void Clear();
  Routine Follow();

  std::future<coach::CardHint> search_;
  std::int64_t searched_ = -1;
  coach::CardHint answer_;
  bool answered_ = false;
  RoutineId following_ = 0;
  std::string hinted_;
};

// Lifts the hinted card as the pointer's lift does (hand_focus::ShowPointedCards reads it).
namespace coach_hints {
const GameObject* HintedCardObject();
}  // namespace coach_hints
