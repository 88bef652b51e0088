#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"

class GameObject;
class Image;

// One item of the avatar picker in the settings' avatar popup. The item's object is named
// after its avatar ("1" to "36"); its picture is the child "Avatar" of its child "Mask".
// A tap on the item (PickAvatar) makes it the user's avatar.
class Avatars : public Behaviour {
 public:
  std::string avatarNo;
  bool selected = false;
  Ref<GameObject> selectedIcon;  // the selection mark, set with the screen's design
  Ref<Image> avatarImg;

  void Awake() override;

  // The picture: "Images/Avatars/" and the item's name.
  void DemonsAvatars();
  // The mark, when the item's avatar is the stored one.
  void SelectedAvatarDemonsFirst();
  void PickAvatar();

  // Marks, on every item in the scene, exactly the stored avatar (none when the stored
  // text is not an avatar): after the settings' avatar row steps, and when the popup opens.
  static void MarkStored();

 private:
  void SetSelected(bool on);
};
