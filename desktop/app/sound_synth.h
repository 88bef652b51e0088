#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// The game's sound effects, made by code at start-up rather than loaded from files: each is
// a short mono clip of samples from -1 to 1 at the given rate, the same every run.
enum class Clip {
  kThrowingCard,   // a card snapped onto the felt
  kCardLanded,     // a trick landing in its winner's pile
  kPop,            // a bid or emote bubble popping up
  kSpadesBroken,   // the heavy chord under the spades-broken announcement
  kQuickSmash,     // the crash that goes with it
  kRoundEndTitle,  // the bright chime of the round's title
  kWinGame,        // the fanfare of a won match
  kApplause,       // a crowd clapping
  kTaDa,           // a badge unlocked
  kClick,          // the soft default for a clip name we do not know
};

// The clip the game's clip name stands for ("throwingCard", "popSound", ...), comparing the
// last part of a path, without extension and case; false for an unknown name.
bool ClipForName(std::string_view name, Clip& clip);

std::vector<float> SynthesiseClip(Clip clip, int sampleRate);

}  // namespace desktop
