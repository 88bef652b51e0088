#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "storage/encodings.h"

class BadgeManager;
class Button;
class GameObject;
class Image;
class SoundManager;
class Text;

// One badge widget of the achievements section: its limit and code, the objects of its
// locked, ready and unlocked looks, the unlock sequence of its tap, and the endless pulse
// and glow loops. BadgeManager sets the limit and code when the section is laid out.
class BadgeController : public Behaviour {
 public:
  std::int32_t maxRate = 0;
  std::string chosenType;  // the section letter
  int chosenNo = 0;        // the badge's number in its section, 1 to 4

  // Set with the screen's design.
  Ref<GameObject> lockIcon;  // with a child image "Icon"
  Ref<GameObject> badgeContainer;
  Ref<GameObject> badgeIcon;
  Ref<Image> filledBar;
  Ref<GameObject> barCover;
  Ref<GameObject> barTick;
  Ref<GameObject> tapTo;
  Ref<Text> processTxt;
  Ref<Text> titleTxt;
  Ref<Image> highlight;

  void Start() override;

  // The widget's tap: unlocks the badge with its animation.
  void TapToUnlock();

  // The widget's code ("B1"), or none before the section has been laid out.
  std::optional<BadgeCode> Code() const;
  Button* button() const;
  void SetInteractable(bool interactable);
  // The lock's picture, or null when the design has none.
  Image* LockImage() const;

  // The looping animations. Each runs until its object is no longer active in the
  // hierarchy; then it stops and cancels the object's running animations. Starting one on
  // an object that already runs it replaces the old loop, so reopening the section never
  // stacks two loops on one object. `firstDelay` holds the first round back (to let a
  // pop-in finish).
  void BadgeMoveAnim(GameObject* target, double firstDelay = 0);
  void BadgeCoverFadeAnim(Image* glow);
  void TapToUnlockAnim(GameObject* target);

  static constexpr double kUnlockLockStep = 0.25;
  static constexpr double kUnlockRevealStep = 0.25;

 private:
  Routine TapToUnlockRoutine();
  Routine PulseLoop(Ref<GameObject> target, float peak, double half, double period,
                    double firstDelay);
  Routine GlowLoop(Ref<Image> glow);
  void ReplaceLoop(const GameObject* target, int kind, RoutineId id);

  Ref<SoundManager> sound_;
  std::map<std::pair<const GameObject*, int>, RoutineId> loops_;
};
