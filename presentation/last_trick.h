#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/widgets.h"

// The last gathered trick, on demand: a small control by the scoreboard (or the L key)
// opens a panel of its own in the upper left of the felt, clear of the trick in play and of
// the hand, with the trick's four cards placed by seat, each under its seat's name as the
// table shows it, and the winner's card framed in gold with its name in gold. It
// takes no taps; it closes at the next tap anywhere or when the user's turn needs the
// table. ThrowCardManager notes each play, GameLogic each resolved trick; a deal forgets it.
class LastTrick : public Behaviour {
 public:
  // Scene content (set in the scene).
  Ref<GameObject> panel;
  std::array<Ref<GameObject>, 4> spots;  // the card places, seat order A to D
  std::array<Ref<Text>, 4> names;        // each card's seat name, seat order A to D
  Ref<GameObject> winnerMark;            // moved behind the winning card

  // The winner's name and frame stand out in the table's gold; the others' names are soft.
  static constexpr Color kWinnerColour = Color::Rgb255(255, 214, 90);
  static constexpr Color kNameColour = Color::Rgb255(236, 242, 255);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void NotePlay(int seat, const std::string& card);
  void NoteTrick(int winner);
  void Forget();
  // A round put back as it stands (a resumed match, a card taken back): the last gathered
  // trick by seat with its winner (-1: none yet), and the cards of the trick in progress.
  void Restore(const std::array<std::string, 4>& last, int winner,
               const std::array<std::string, 4>& pending, int leader);

  // The control's tap (and the L key): opens the panel, or closes it when open.
  void Toggle();
  void Close();
  bool IsOpen() const;
  bool HasTrick() const { return winner_ >= 0; }

  // The trick shown: card names by seat, and the winner's seat (-1 before the first).
  const std::array<std::string, 4>& cards() const { return cards_; }
  int winner() const { return winner_; }

 private:
  Routine WatchWhileOpen(int tapsAtOpening, bool neededAtOpening);
  bool UserTurnNeedsTheTable() const;

  std::array<std::string, 4> pending_;
  std::array<std::string, 4> cards_;
  int winner_ = -1;
  RoutineId watching_ = 0;
};
