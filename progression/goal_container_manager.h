#pragma once

#include <string_view>

#include "engine/behaviour.h"
#include "engine/ref.h"

class Button;
class Image;
class Text;

// One goal widget of the goals popup: its texts, its progress bar and its three looks
// (in progress, ready to claim with the claim control, claimed). GoalsManager fills it;
// this component only switches between the looks.
class GoalContainerManager : public Behaviour {
 public:
  // Set with the screen's design.
  Ref<Text> titleTxt;
  Ref<Text> titleSubTxt;
  Ref<Image> filledBar;
  Ref<Text> barProcess;
  Ref<GameObject> goalStateA;  // in progress
  Ref<GameObject> goalStateB;  // ready to claim, holds the claim control
  Ref<GameObject> goalStateC;  // claimed
  Ref<Button> skipButton;      // changes the goal
  // The picture of the goal's kind; GoalsManager sets it with the content.
  Ref<Image> kindIcon;
  // Decorations that come with the design and are left alone.
  Ref<GameObject> goalRank;
  Ref<GameObject> stateCTick;
  Ref<GameObject> stateAPoints;
  Ref<GameObject> stateBPoints;

  // "0" shows the in-progress look, "1" the ready look, "2" the claimed look, each hiding
  // the other two; any other text changes nothing.
  void ChangeButtonStates(std::string_view state);
};
