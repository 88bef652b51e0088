#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/run.h"

class Image;
class Text;

// The profile snapshot: the player's name, avatar and rank as class-level texts, copied
// from the store when the table scene starts (PlayerPrefsManager calls SetPlayerDetails)
// so the seat panels and popups read them without going to the store. The avatar picker
// also writes `playerAvatar` directly. The texts live in the run: they survive scene
// reloads and last until the app ends. Only the player's three are ever filled.
class PlayerProfileManager : public Behaviour {
 public:
  struct Values {
    std::string playerName;
    std::string opponentName;
    std::string playerAvatar;
    std::string opponentAvatar;
    std::string playerRank;
    std::string opponentRank;
  };
  static Values& values() { return Run::Current().Get<Values>(); }
  static std::string& playerName() { return values().playerName; }
  static std::string& opponentName() { return values().opponentName; }
  static std::string& playerAvatar() { return values().playerAvatar; }
  static std::string& opponentAvatar() { return values().opponentAvatar; }
  static std::string& playerRank() { return values().playerRank; }
  static std::string& opponentRank() { return values().opponentRank; }

  // The folder of the avatar pictures; a picture's path is this followed by its number.
  static constexpr const char* kAvatarFolder = "Images/Avatars/";

  // Refreshes the snapshot: "Player Name", "Player Avatar" and the level values'
  // `currentLevel` in decimal as the rank.
  static void SetPlayerDetails();
  // Shows the avatar's picture on the image (logged and skipped when there is none).
  static void SetPlayerAvatar(const std::string& avatar, Image* image);
  // Shows the name on the label (logged and skipped when there is none).
  static void SetPlayerName(const std::string& name, Text* label);
};
