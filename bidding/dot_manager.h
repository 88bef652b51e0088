#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The row of trick dots at one seat. After a bid it shows one translucent black dot per
// trick bid; after every trick the seat takes, the next dot turns green or, past the bid,
// an extra dot is added (amber for an overtrick, red for a trick of a Nil bidder). The
// bidding creates the dots and counts the tricks (BiddingManager.ScoreAdjustment); the
// match driver clears every row at each deal. One per seat, listed in
// BiddingManager.biddingDotList.
class DotManager : public Behaviour {
 public:
  static constexpr Color kDotUntaken = Color::Rgb255(0, 0, 0, 150);
  static constexpr Color kDotTaken = Color::Rgb255(44, 255, 104);
  static constexpr Color kDotOvertrick = Color::Rgb255(255, 185, 51);
  static constexpr Color kDotNil = Color::Rgb255(255, 95, 97);
  // A seat can take at most every trick of a round, so a row never needs more dots.
  static constexpr int kMaxDots = 13;
  // The gap between the centres of neighbouring dots along the row.
  static constexpr float kDotSpacing = 22;

  std::vector<Ref<GameObject>> dots;
  Ref<GameObject> dotTemplate;  // scene content: the dot every new dot copies
  int dotState = 0;             // tricks counted by IncreaseDots this round

  // The bid dots: `dotCount` untaken dots that grow in one after the other.
  void GenerateDots(int dotCount);
  // One trick within or beyond the bid.
  void IncreaseDots();
  // One extra dot: amber for `dotColor` 0, red for any other value.
  void GenerateNewDots(int dotColor);
  void DotBounce(GameObject* dot);
  void DotSetupAnim();
  void CleanDots();

 private:
  Routine DotSetupAnimRoutine();
  GameObject* MakeDot(int number, Color colour);
  // Spreads the dots evenly about the row's centre, in creation order.
  void LayoutDots();

  RoutineId setupRoutine_ = 0;
};
