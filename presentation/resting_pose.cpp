/*
 * Records how the objects of a tree look and later writes that look back. MarkRestingPoses walks
 * the tree and captures each object into its RestingPose; RestoreRestingPoses finds those
 * components in the scene and applies them, so marking has to come first, while the objects are at
 * rest.
 */
#include "presentation/resting_pose.h"

#include <vector>

#include "engine/engine.h"
#include "engine/widgets.h"

void RestingPose::Capture() {
  const GameObject* object = gameObject();
  if (object == nullptr)
    return;
  position = object->localPosition();
  rotation = object->localRotation();
  scale = object->localScale();
  if (const auto* image = object->GetComponent<Image>()) {
    hasImage = true;
    imageColor = image->color;
  }
  if (const auto* text = object->GetComponent<Text>()) {
    hasText = true;
    textColor = text->color;
  }
}

void RestingPose::Restore() const {
  GameObject* object = gameObject();
  if (object == nullptr)
    return;
  object->SetLocalPosition(position);
  object->SetLocalRotation(rotation);
  object->SetLocalScale(scale);
  if (hasImage) {
    if (auto* image = object->GetComponent<Image>())
      image->color = imageColor;
  }
  if (hasText) {
    if (auto* text = object->GetComponent<Text>())
      text->color = textColor;
  }
}

void MarkRestingPoses(GameObject& root) {
  // An object already marked keeps its component and is captured again, so a second marking
  // replaces the stored pose.
  auto* pose = root.GetComponent<RestingPose>();
  if (pose == nullptr)
    pose = root.AddComponent<RestingPose>();
  pose->Capture();
  for (GameObject* child : root.Children())
    MarkRestingPoses(*child);
}

void RestoreRestingPoses() {
  for (const RestingPose* pose : FindObjectsOfType<RestingPose>(/*includeInactive=*/true))
    pose->Restore();
}
