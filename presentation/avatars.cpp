/*
 * Each picker item takes its avatar from its object's name, loads that picture and shows a mark if
 * it is the stored choice. A tap clears the marks on the items found, marks the tapped one and
 * saves it. MarkStored redoes the marks from storage when the choice changes elsewhere.
 */
#include "presentation/avatars.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/settings_rules.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"

namespace {

// The stored avatar as the items compare it: a text that is not exactly one of the
// avatars ("07", a long or garbled text) matches no item.
std::string StoredForMarks() {
  const std::string stored = PlayerPrefsManager::GetPlayerAvatar();
  // Items are named from "1" up, so "0" leaves them all unmarked.
  return settings_rules::IsAvatarId(stored) ? stored : std::string("0");
}

}  // namespace

void Avatars::Awake() {
  DemonsAvatars();
  SelectedAvatarDemonsFirst();
}

void Avatars::DemonsAvatars() {
  GameObject* picture = gameObject()->Find("Mask/Avatar");
  avatarImg = picture != nullptr ? picture->GetComponent<Image>() : nullptr;
  if (!avatarImg) {
    Log::Write("Avatars: item \"" + gameObject()->name() + "\" has no Mask/Avatar picture");
    return;
  }
  PlayerProfileManager::SetPlayerAvatar(gameObject()->name(), avatarImg.get());
}

void Avatars::SelectedAvatarDemonsFirst() {
  avatarNo = gameObject()->name();
  SetSelected(avatarNo == StoredForMarks());
}

void Avatars::PickAvatar() {
  for (Avatars* item : engine().FindObjectsOfType<Avatars>(true))
    item->SetSelected(false);
  SetSelected(true);
  // The choice goes both to storage and to the profile's value in memory, so the two agree at
  // once.
  PlayerPrefsManager::SetPlayerAvatar(avatarNo);
  PlayerProfileManager::playerAvatar() = avatarNo;
}

void Avatars::MarkStored() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr)
    return;
  const std::string stored = StoredForMarks();
  for (Avatars* item : engine->FindObjectsOfType<Avatars>(true)) {
    // An item whose Awake has not run yet has no avatarNo; without this it could not match the
    // stored avatar.
    if (item->avatarNo.empty())
      item->avatarNo = item->gameObject()->name();
    item->SetSelected(item->avatarNo == stored);
  }
}

void Avatars::SetSelected(bool on) {
  selected = on;
  if (selectedIcon)
    selectedIcon->SetActive(on);
}
