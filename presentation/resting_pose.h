#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

// The resting look of a table object: its local position, rotation and scale and the
// colour of its picture and text, as the screen design built them. The table's marks
// (indicators, trick boxes, bubbles, the scoreboard) pulse and recolour during a match;
// a new match ends those animations wherever they are, so the match driver puts every
// marked object back to rest (RestoreRestingPoses) instead of leaving one half-grown.
class RestingPose : public Copyable<RestingPose> {
 public:
  Vec3 position{};
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  bool hasImage = false;
  Color imageColor;
  bool hasText = false;
  Color textColor;

  // Takes the object's current look as its rest.
  void Capture();
  void Restore() const;
};

// Marks `root` and everything under it with its current look as the resting one.
void MarkRestingPoses(GameObject& root);
// Puts every marked object of the scene back to rest, hidden ones included. The caller
// ends the animations first (a running one would move the object again).
void RestoreRestingPoses();
