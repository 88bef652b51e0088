#include "match/general_game_settings.h"

#include "engine/log.h"
#include "storage/player_prefs_manager.h"

// A stored "Game Lenght" indexes each table.
static_assert(GeneralGameSettings::endScoreTeam.size() == PlayerPrefsManager::kMatchLengths &&
              GeneralGameSettings::endScoreSolo.size() == PlayerPrefsManager::kMatchLengths &&
              GeneralGameSettings::nilScore.size() == PlayerPrefsManager::kMatchLengths);

int GeneralGameSettings::LengthIndex() {
  int& length = chosenScore();
  if (length == 0 || length == 1)
    return length;
  Log::Write("GeneralGameSettings: match length " + std::to_string(length) +
             " is out of range; the short match is used");
  // Written back through the reference, so later reads find 0 and do not log again.
  length = 0;
  return 0;
}

int GeneralGameSettings::TargetScore() {
  return IsSolo() ? EndScoreSolo() : EndScoreTeam();
}

int GeneralGameSettings::NilValue() {
  return house_rules::NilValue(houseRules(), nilScore[static_cast<std::size_t>(LengthIndex())]);
}

void GeneralGameSettings::NormaliseDifficulty() {
  if (gameDiff() != "competative" && gameDiff() != "expert")
    gameDiff() = "relax";
}
