/*
 * Fills the seat panels with avatars, team pictures and labels. The user's avatar is settled
 * first, because the bots' draw has to avoid it; the drawn names then go both into the run's
 * shared record and onto the panels. A missing picture is logged and skipped, so the other seats
 * are still dressed.
 */
#include "presentation/in_game_player_info.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "match/settings_rules.h"
#include "presentation/emote_rules.h"
#include "presentation/seat_labels.h"
#include "storage/avatar_id.h"
#include "storage/player_prefs_manager.h"
#include "storage/player_profile_manager.h"

namespace {

// The sprite is named by folder plus avatar identifier; the caller must pass an identifier already
// checked.
void ShowAvatar(Image* image, const std::string& avatar, const char* seat) {
  if (image == nullptr) {
    Log::Write(std::string("InGamePlayerInfo: seat ") + seat + " has no avatar picture");
    return;
  }
  image->sprite = PlayerProfileManager::kAvatarFolder + avatar;
}

}  // namespace

InGamePlayerInfo::InGamePlayerInfo() : generalAvatars(emote_rules::GeneralAvatars()) {}

void InGamePlayerInfo::Awake() {
  PublishInstance(this);
}

void InGamePlayerInfo::OnDestroy() {
  ClearInstance(this);
}

// Tries the stored value, then the profile snapshot, then the default. A stored value that fails
// the check goes straight to the default; the snapshot is consulted only when nothing is stored.
std::string InGamePlayerInfo::UserAvatar() const {
  // An identifier must both have the right form and be in generalAvatars, the same list the bots
  // draw from.
  const auto known = [this](const std::string& avatar) {
    return avatar_id::IsAvatar(avatar) &&
           std::find(generalAvatars.begin(), generalAvatars.end(), avatar) != generalAvatars.end();
  };
  const std::string stored = PlayerPrefsManager::GetPlayerAvatar();
  if (known(stored))
    return stored;
  if (!stored.empty()) {
    Log::Write("InGamePlayerInfo: stored avatar \"" + utf8::ForLog(stored) +
               "\" is not one of the avatars; seat A shows avatar " + kDefaultAvatar);
    return kDefaultAvatar;
  }
  // Nothing stored yet: the profile snapshot, whose unset value means the first avatar.
  const std::string& snapshot = PlayerProfileManager::playerAvatar();
  return known(snapshot) ? snapshot : kDefaultAvatar;
}

void InGamePlayerInfo::SetPlayerInformation() {
  // Taken by reference, so filling in the default changes the profile's own snapshot, not a local
  // copy.
  std::string& snapshot = PlayerProfileManager::playerAvatar();
  if (snapshot.empty())
    snapshot = kDefaultAvatar;
  const std::string user = UserAvatar();
  ShowAvatar(playerAAvatar.get(), user, "A");

  // The draw gets the avatar really shown at seat A, after any fallback, so a rejected stored
  // value cannot let a bot repeat the default picture.
  const std::array<std::string, 3> bots =
      emote_rules::DrawBotAvatars(generalAvatars, user, engine().Rand());
  // Recorded before any panel is touched, so the names are available to other popups even when a
  // seat has no picture.
  chosenAvatarB() = bots[0];
  chosenAvatarC() = bots[1];
  chosenAvatarD() = bots[2];
  ShowAvatar(playerBAvatar.get(), bots[0], "B");
  ShowAvatar(playerCAvatar.get(), bots[1], "C");
  ShowAvatar(playerDAvatar.get(), bots[2], "D");

  SetTeamColors();
  DrawSeatLabels();
}

void InGamePlayerInfo::SetPlayerAvatar() {
  ShowAvatar(playerAAvatar.get(), UserAvatar(), "A");
}

void InGamePlayerInfo::SetTeamColors() {
  const bool solo = GeneralGameSettings::IsSolo();
  const std::array<Image*, 4> panels = {playerATeam.get(), playerBTeam.get(), playerCTeam.get(),
                                        playerDTeam.get()};
  for (int seat = 0; seat < 4; ++seat) {
    if (panels[static_cast<std::size_t>(seat)] == nullptr) {
      Log::Write("InGamePlayerInfo: seat " + std::to_string(seat) + " has no panel picture");
      continue;
    }
    panels[static_cast<std::size_t>(seat)]->sprite = emote_rules::TeamContainerSprite(seat, solo);
  }
}
