/*
 * Supplies the match's target score, Nil value and difficulty, replacing unusable settings with
 * defaults.
 */
#include "match/general_game_settings.h"

#include "engine/log.h"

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
  return nilScore[static_cast<std::size_t>(LengthIndex())];
}

void GeneralGameSettings::NormaliseDifficulty() {
  if (gameDiff() != "competative" && gameDiff() != "expert")
    gameDiff() = "relax";
}
