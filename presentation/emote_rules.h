#pragma once

#include <array>
#include <string>
#include <vector>

class Random;

// The seat panels' and emotes' rules as plain values: which avatars the bots draw, which
// panel colour a seat wears, which emote each picker button sends and how the bots react
// to a failed Nil or a made bid. InGamePlayerInfo and SmileManager gather the state, call
// these and act on the table.
namespace emote_rules {

// ---- avatars and panels ----

inline constexpr int kAvatarCount = 36;

// "1" to "36", in that order.
std::vector<std::string> GeneralAvatars();

// Draws three distinct avatars for seats B, C and D from `pool` without `userAvatar`:
// each draw takes a uniform entry of what is left and removes it. A pool too small for
// three (never the case with the 36 avatars) is logged and the missing seats get "1".
std::array<std::string, 3> DrawBotAvatars(const std::vector<std::string>& pool,
                                          const std::string& userAvatar, Random& random);

// The panel picture of a seat: every seat its own colour in solo play, the partnerships
// in blue (A and C) and red (B and D) otherwise. An unknown seat is logged and reads as A's.
const char* TeamContainerSprite(int seat, bool solo);

// ---- emotes ----

inline constexpr const char* kGood = "good";
inline constexpr const char* kBad = "bad";
inline constexpr int kEmoteImages = 3;  // image numbers 0, 1 and 2 of each mood

struct Emote {
  const char* mood;
  int imageNo;
};

// What the user's picker buttons A to F send (button 0 to 5); an unknown button is null.
const Emote* UserEmote(int button);
inline constexpr int kUserEmoteButtons = 6;

// One bot bubble of a reaction: the seat, its emote, and how long after the one before
// it (or after the reaction's opening pause, for the first) it shows.
struct Reaction {
  int seat;
  Emote emote;
  double secondsAfterPrevious;
};

// The reaction's opening pause is drawn uniformly from this range, in seconds.
inline constexpr float kReactionDelayMin = 0.4f;
inline constexpr float kReactionDelayMax = 0.8f;

// The three bubbles after the Nil of `failedSeat` fails: that seat's side unhappy, the
// other side happy, 0.2 s apart; the user's seat never shows one. Empty for an unknown seat.
std::vector<Reaction> NilFailReactions(int failedSeat);

// The bubbles after the trick of `seat` brings its partnership exactly to its bid.
// Empty for an unknown seat.
std::vector<Reaction> ScoreSucceedReactions(int seat);

}  // namespace emote_rules
