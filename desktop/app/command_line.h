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
  // Opens the Hands screen on a hand-history file instead of the table: its list, or with
  // a match the replay of the Nth match of the file (oldest first) at its Rth round.
  std::string replayPath;
  int replayMatch = 0;
  int replayRound = 0;
  // A screenshot or contact sheet in the four-colour deck (the window uses the setting).
  bool fourColour = false;

  // The window's size in points (a screenshot's in pixels); 0 x 0 picks the default size
  // that fits the display (for a screenshot, the design space at one pixel a unit).
  int windowWidth = 0;
  int windowHeight = 0;
  // For scripts and measurements (control_report.h): where the window reports its first
  // frame and, whenever the table settles, what can be tapped and where.
  std::string controlFilePath;
  // The game clock runs this many times as fast as the wall clock (whole frames of game
  // time per drawn frame), so a scripted round takes less of a test's time.
  int speed = 1;
  // Quits after this many drawn frames; 0 plays until the window is closed.
  int frames = 0;
  // Where F12 saves the window's picture (shot-1.png, shot-2.png, ...); empty: F12 does
  // nothing.
  std::string shotDir;

  bool Headless() const { return !screenshotPath.empty() || !contactSheetPath.empty(); }
  // Whether any option that only means something for the window was given (--size also
  // sets a screenshot's size).
  bool WindowOptionsGiven() const {
    return !controlFilePath.empty() || speed != 1 || frames != 0 || !shotDir.empty();
  }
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

// The window sizes --size accepts, in points.
inline constexpr int kMinWindowWidth = 180;
inline constexpr int kMinWindowHeight = 320;
inline constexpr int kMaxWindowSide = 16384;
inline constexpr int kMaxSpeed = 8;
// Longest virtual run a screenshot may ask for, so a typo cannot spin for days.
inline constexpr double kMaxScreenshotSeconds = 3600;

}  // namespace desktop
