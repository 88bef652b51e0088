#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/run.h"
#include "match/house_rules.h"

// The match configuration: class-level values that live for the whole run (they survive
// table-scene reloads and are not stored; they sit in the engine's run object, so every
// test and simulator run starts from the first-run state). The match driver copies the stored game
// type and length in at every new match; the rest of the match reads them here.
//
// The popups of the class (new game, first-match layout, settings) are components that
// live beside these values in their own files.
struct GeneralGameSettings {
  struct Values {
    std::string gameMode;                // "solo" or "team"
    std::string gameDiff;                // "relax", "competative" or "expert"
    int chosenScore = 0;                 // match length index into the tables below
    house_rules::HouseRules houseRules;  // the stored house rules, as the match was dealt
    // The player came to the table from elsewhere (the Lobby's Play, back from the
    // recorded matches): the table asks which match to start instead of dealing one.
    bool askBeforeDeal = false;
  };
  static Values& values() { return Run::Current().Get<Values>(); }
  static std::string& gameMode() { return values().gameMode; }
  static std::string& gameDiff() { return values().gameDiff; }
  static int& chosenScore() { return values().chosenScore; }
  // The next table start opens the new-game popup instead of dealing.
  static void AskBeforeNextDeal() { values().askBeforeDeal = true; }
  // Whether the starting table asks; the request is used up by reading it.
  static bool TakeAskBeforeDeal() { return std::exchange(values().askBeforeDeal, false); }
  static house_rules::HouseRules& houseRules() { return values().houseRules; }

  static constexpr std::array<int, 2> endScoreTeam = {250, 500};
  static constexpr std::array<int, 2> endScoreSolo = {120, 240};
  static constexpr std::array<int, 2> nilScore = {50, 100};

  // The one way to read a table by `chosenScore`: an index outside 0 and 1 (a garbled
  // stored "Game Lenght") reads as 0, the first-run length, so nothing reads past a table.
  static int LengthIndex();
  static int TargetScore();  // by `gameMode`: the partnership or the solo target
  // The length's Nil value, or the one the house rules fix.
  static int NilValue();
  static int EndScoreTeam() { return endScoreTeam[static_cast<std::size_t>(LengthIndex())]; }
  static int EndScoreSolo() { return endScoreSolo[static_cast<std::size_t>(LengthIndex())]; }

  static bool IsSolo() { return gameMode() == "solo"; }
  static bool IsCompetitive() { return gameDiff() == "competative"; }
  static bool IsExpert() { return gameDiff() == "expert"; }
  // Anything but the exact texts "competative" and "expert" plays relaxed. The expert
  // difficulty is this table's own addition to the two rule-bot difficulties.
  static void NormaliseDifficulty();
  // The mode a stored "Game Type" plays: exactly "solo" is every seat for itself, any other
  // text (a garbled store) partnerships, so the rules and the hand history agree.
  static std::string PlayedMode(const std::string& stored) {
    return stored == "solo" ? "solo" : "team";
  }
};
