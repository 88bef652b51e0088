#pragma once

#include <string>

#include "engine/run.h"

// What the Hands scene opens: the history file, and a match and round to replay at once
// (0: the list). The desktop sets the player's history; --replay and the match-end
// popup's "Review this match" name a match. It lives in the run, so it survives the load
// of the Hands scene.
inline constexpr const char* kHandsScreenScene = "Hands";

struct HandsRequest {
  // Opens the replay of the file's last match (the one just played).
  static constexpr int kNewestMatch = -1;

  std::string path;
  // The match in the file's order, oldest first, from 1; 0 opens the list.
  int match = 0;
  int round = 1;
  // Where the list's "Close" goes; empty: nowhere (the list shows no "Close").
  std::string returnScene = "Game";
  // The replay steps on by itself, a trick every HandsScreen::kAutoplaySeconds, until a
  // control is used (the command line's replay, so a screenshot after S seconds shows
  // trick S).
  bool autoplay = false;

  static HandsRequest& Current() { return Run::Current().Get<HandsRequest>(); }
};
