#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/run.h"

class Image;

// Dresses the four seat panels: the user's avatar, three bot avatars drawn afresh at every
// new match (never the user's, never one another's) and the panel colours that show who
// plays with whom. The table start and the match driver call SetPlayerInformation, the
// settings popup SetPlayerAvatar when it closes; the round-end and match-end popups read
// the bots' avatars from the class-level chosenAvatarB, C and D.
class InGamePlayerInfo : public Behaviour {
 public:
  InGamePlayerInfo();

  // Set with the screen's design.
  Ref<Image> playerAAvatar;
  Ref<Image> playerBAvatar;
  Ref<Image> playerCAvatar;
  Ref<Image> playerDAvatar;
  Ref<Image> playerATeam;
  Ref<Image> playerBTeam;
  Ref<Image> playerCTeam;
  Ref<Image> playerDTeam;
  // The avatars the bots draw from: "1" to "36".
  std::vector<std::string> generalAvatars;

  // The bots' avatars of the current match; they live in the run, so they outlast a
  // reload of the table.
  struct ChosenAvatars {
    std::string chosenAvatarB;
    std::string chosenAvatarC;
    std::string chosenAvatarD;
  };
  static ChosenAvatars& chosenAvatars() { return Run::Current().Get<ChosenAvatars>(); }
  static std::string& chosenAvatarB() { return chosenAvatars().chosenAvatarB; }
  static std::string& chosenAvatarC() { return chosenAvatars().chosenAvatarC; }
  static std::string& chosenAvatarD() { return chosenAvatars().chosenAvatarD; }

  void Awake() override;
  void OnDestroy() override;

  // The user's avatar, new bot avatars and the panel colours of the match mode.
  void SetPlayerInformation();
  // Shows the stored player avatar at seat A.
  void SetPlayerAvatar();
  void SetTeamColors();

  // The user's avatar identifier: the stored "Player Avatar" when it is one of
  // generalAvatars (the profile snapshot's while nothing is stored); anything else is
  // logged and reads as "1", so seat A never shows a missing picture and the bots still
  // avoid what the user sees.
  std::string UserAvatar() const;

  static constexpr const char* kDefaultAvatar = "1";
};
