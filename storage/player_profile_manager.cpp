/*
 * Fills the run-wide profile snapshot from the store and the level values, and shows an avatar or
 * name on a widget, taking what to show from the caller and not from the snapshot.
 */
#include "storage/player_profile_manager.h"

#include "engine/log.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "storage/avatar_id.h"
#include "storage/level_values.h"
#include "storage/player_prefs_manager.h"

void PlayerProfileManager::SetPlayerDetails() {
  // These are copies: a later change to the store or the level stays unseen here until this runs
  // again.
  Values& snapshot = values();
  snapshot.playerName = PlayerPrefsManager::GetPlayerName();
  snapshot.playerAvatar = PlayerPrefsManager::GetPlayerAvatar();
  snapshot.playerRank = std::to_string(LevelValues::Current().currentLevel);
}

void PlayerProfileManager::SetPlayerAvatar(const std::string& avatar, Image* image) {
  if (image == nullptr) {
    Log::Write("PlayerProfileManager.SetPlayerAvatar: no image to show avatar " + avatar);
    return;
  }
  if (!avatar_id::IsAvatar(avatar))
    Log::Write("PlayerProfileManager.SetPlayerAvatar: \"" + utf8::ForLog(avatar) +
               "\" is not an avatar; showing " + std::string(avatar_id::kDefault));
  // A refused avatar is replaced only in the picture's path; the store and snapshot keep the text.
  image->sprite = kAvatarFolder + avatar_id::OrDefault(avatar);
}

void PlayerProfileManager::SetPlayerName(const std::string& name, Text* label) {
  if (label == nullptr) {
    Log::Write("PlayerProfileManager.SetPlayerName: no label to show the name " +
               utf8::ForLog(name));
    return;
  }
  label->text = name;
}
