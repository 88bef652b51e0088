#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The one short line near the user's hand that says why a move was refused ("Follow
// suit: hearts", "Your team can bid 13 at most") or what the hint suggests. A line shows
// for kShowSeconds; a new one replaces it and starts its time afresh. The card and the bid
// controls call Show; the line never takes a tap.
class MoveHint : public Behaviour {
 public:
  static constexpr double kShowSeconds = 1.5;

  // The line's plate with its text child "Txt" (set in the scene), hidden while nothing
  // shows; it sits above the hand, or just below the bid popup while that is open.
  Ref<GameObject> line;
  Vec3 playPosition{};
  Vec3 bidPosition{};
  // The bid popup (set in the scene): while it is open the line sits at bidPosition.
  Ref<GameObject> bidPopup;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Show(const std::string& message);
  // A longer line (a hint and its reason): on a plate twice as tall, in smaller letters,
  // for kLongShowSeconds; the next Show puts the plate back.
  static constexpr double kLongShowSeconds = 4.0;
  void ShowLong(const std::string& message);
  // The line showing now; empty once it has gone.
  std::string Shown() const;

 private:
  Routine HideLater(double seconds);
  // The plate's and its text's own sizes, kept the first time a long line changes them.
  void Shape(bool longLine);
  bool shaped_ = false;
  Vec2 plateSize_{};
  Vec2 textSize_{};
  float fontSize_ = 0;
  RoutineId hiding_ = 0;
};

// Shows `message` on the table's hint line, when the table has one.
void ShowMoveHint(const std::string& message);
void ShowLongMoveHint(const std::string& message);
