#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the player (or a script) asked for on the command line.
struct Options {
  bool help = false;
  bool version = false;
  // Where the store and the hand history live; empty means the user's data folder.
  std::string dataDir;
  // Always open a window, even where the display is too small for it and the game would
  // otherwise start full screen.
  bool windowed = false;
  // Headless picture of the table after `afterSeconds` of virtual time.
  std::string screenshotPath;
  double afterSeconds = 0;
  // Seeds the game's random source; without it the desktop seeds from the clock.
  std::optional<std::uint64_t> seed;
  // Writes the card review sheet and exits.
  std::string contactSheetPath;

  bool Headless() const { return !screenshotPath.empty() || !contactSheetPath.empty(); }
};

struct ParsedCommandLine {
  Options options;
  // Empty when the arguments were understood; otherwise one line saying what was wrong.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Accepts "--name value" and "--name=value".
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text.
std::string HelpText();

// Longest virtual run a screenshot may ask for, so a typo cannot spin for days.
inline constexpr double kMaxScreenshotSeconds = 3600;

}  // namespace desktop
