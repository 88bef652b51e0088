#include "desktop/app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace desktop {
namespace {

// strtod stops at the first character it cannot use, so the end pointer must reach the end of the
// text: "5s" is refused. The finite check turns away "inf", "nan" and overflows such as "1e999",
// which strtod itself accepts. `out` is written only on success.
bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty())
    return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value))
    return false;
  out = value;
  return true;
}

// from_chars takes no sign for an unsigned type and reports overflow through `ec`, so "-1" and
// "18446744073709551616" both fail.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
  if (text.empty())
    return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A minus sign is accepted here, so each caller checks its own range afterwards. Leading spaces, a
// plus sign, trailing text and values beyond int are refused.
bool ParseWhole(const std::string& text, int& out) {
  if (text.empty())
    return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "WIDTHxHEIGHT", e.g. "600x800".
bool ParseSize(const std::string& text, int& width, int& height) {
  // The split is at the first 'x', so "600x800x2" leaves "800x2" for the height and fails there,
  // while "600x" fails on its empty height.
  const auto x = text.find('x');
  if (x == std::string::npos)
    return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  // Remembers that --after was given at all; an explicit "--after 0" leaves afterSeconds at its
  // default and could not be told apart later.
  bool sawAfter = false;
  // Returns a copy of `parsed` with the error set. The options read so far stay in it, so callers
  // have to test ok() before using them.
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only names starting with "--" are split, and only at the first '=': "--data-dir=a=b" gives
    // the value "a=b". The name is cut down so that the comparisons below match it.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    // Takes the option's value from "=value" or from the next argument.
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size())
        return false;
      // Advancing the loop's own index keeps the value from being read as the next option. The
      // argument is taken even when it starts with a dash, so "--after -1" reaches the range check
      // and gets its message.
      out = args[++i];
      return true;
    };
    auto flag = [&](bool& out) {
      // A switch with a value is an error, so "--windowed=0" is refused instead of turning the
      // option on.
      if (inlineValue)
        return false;
      out = true;
      return true;
    };

    std::string text;
    if (name == "--help" || name == "-h") {
      if (!flag(o.help))
        return fail("--help takes no value");
    } else if (name == "--version") {
      if (!flag(o.version))
        return fail("--version takes no value");
    } else if (name == "--windowed") {
      if (!flag(o.windowed))
        return fail("--windowed takes no value");
    } else if (name == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty())
        return fail("--data-dir needs a folder");
    } else if (name == "--screenshot") {
      if (!value(o.screenshotPath) || o.screenshotPath.empty())
        return fail("--screenshot needs a PNG path");
    } else if (name == "--contact-sheet") {
      if (!value(o.contactSheetPath) || o.contactSheetPath.empty())
        return fail("--contact-sheet needs a PNG path");
    } else if (name == "--after") {
      if (!value(text) || !ParseSeconds(text, o.afterSeconds))
        return fail("--after needs a number of seconds");
      if (o.afterSeconds < 0 || o.afterSeconds > kMaxScreenshotSeconds)
        return fail("--after must be between 0 and 3600 seconds");
      sawAfter = true;
    } else if (name == "--seed") {
      // Parsed into a local first, so the optional is filled only by a valid number; 0 is a valid
      // seed and differs from no seed.
      std::uint64_t seed = 0;
      if (!value(text) || !ParseSeed(text, seed))
        return fail("--seed needs a whole number from 0 to 18446744073709551615");
      o.seed = seed;
    } else if (name == "--size") {
      int w = 0;
      int h = 0;
      if (!value(text) || !ParseSize(text, w, h))
        return fail("--size needs WIDTHxHEIGHT in points, e.g. 600x800");
      // Both sides share the upper limit but have their own lower one: 180x320 passes, 320x180
      // fails on its height. The limits are repeated as plain text in the message, which has to
      // change along with the constants.
      if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide || h > kMaxWindowSide) {
        return fail("--size must be at least 180x320 and at most 16384 on a side");
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (name == "--control-file") {
      if (!value(o.controlFilePath) || o.controlFilePath.empty())
        return fail("--control-file needs a file path");
    } else if (name == "--speed") {
      if (!value(text) || !ParseWhole(text, o.speed) || o.speed < 1 || o.speed > kMaxSpeed)
        return fail("--speed needs a whole number from 1 to 8");
    } else if (name == "--replay") {
      if (!value(o.replayPath) || o.replayPath.empty())
        return fail("--replay needs a hand-history file");
    } else if (name == "--match") {
      // Zero is the stored default and means "not given", so it cannot be accepted as a value; the
      // check after the loop relies on this. --round follows the same rule.
      if (!value(text) || !ParseWhole(text, o.replayMatch) || o.replayMatch < 1)
        return fail("--match needs a whole number of 1 or more");
    } else if (name == "--round") {
      if (!value(text) || !ParseWhole(text, o.replayRound) || o.replayRound < 1)
        return fail("--round needs a whole number of 1 or more");
    } else if (name == "--four-colour") {
      if (!flag(o.fourColour))
        return fail("--four-colour takes no value");
    } else if (name == "--shot-dir") {
      if (!value(o.shotDir) || o.shotDir.empty())
        return fail("--shot-dir needs a folder");
    } else if (name == "--frames") {
      if (!value(text) || !ParseWhole(text, o.frames) || o.frames < 1)
        return fail("--frames needs a whole number of frames above 0");
    } else {
      // No value has been taken on this branch, so args[i] is still the option itself, quoted as
      // typed with any "=value" part.
      return fail("unknown option \"" + args[i] + "\" (try --help)");
    }
  }

  // From here on the checks compare options with each other, which is possible only once all
  // arguments are read: "--match 2 --replay f" is as good as the reverse.
  if ((o.replayMatch != 0 || o.replayRound != 0) && o.replayPath.empty())
    return fail("--match and --round only go with --replay");
  if (o.fourColour && o.screenshotPath.empty() && o.contactSheetPath.empty() &&
      o.replayPath.empty())
    return fail("--four-colour only goes with --screenshot, --contact-sheet or --replay");
  if (sawAfter && o.screenshotPath.empty())
    return fail("--after only goes with --screenshot");
  if (!o.screenshotPath.empty() && !o.contactSheetPath.empty())
    return fail("--screenshot and --contact-sheet cannot be combined");
  // A nonzero width stands for "--size was given", since accepted widths start at kMinWindowWidth.
  if (!o.contactSheetPath.empty() && o.windowWidth != 0)
    return fail("--size goes with the window or --screenshot");
  // WindowOptionsGiven compares values with their defaults, so an explicit "--speed 1" counts as
  // not given.
  if (o.Headless() && o.WindowOptionsGiven())
    return fail("--control-file, --speed, --frames and --shot-dir only go with the window");
  return parsed;
}

// Skips argv[0], the program name. A null entry becomes an empty string, which the other overload
// then rejects as an unknown option or as an empty value.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return ParseCommandLine(args);
}

std::string HelpText() {
  return "Usage: spade-table [options]\n"
         "Spade Table: Spades against three computer players.\n"
         "\n"
         "  --help                 show this text and exit\n"
         "  --version              show the version and exit\n"
         "  --data-dir DIR         keep the saved game and hand history in DIR\n"
         "  --windowed             open in a window even where the screen is too small\n"
         "  --screenshot PATH      run without a window and save the table as a PNG\n"
         "                         (1080 x 1920 pixels, or the --size given)\n"
         "  --after SECONDS        with --screenshot: game seconds to run first (default 0)\n"
         "  --seed S               seed the shuffle and the bots (a whole number)\n"
         "  --contact-sheet PATH   save every card face and back as one PNG and exit\n"
         "  --four-colour          with --screenshot, --contact-sheet or --replay: the\n"
         "                         four-colour deck\n"
         "  --replay PATH          show the matches recorded in a hand-history file\n"
         "  --match N              with --replay: replay the Nth match of the file\n"
         "  --round R              with --replay: its Rth round (default 1)\n"
         "\n"
         "For scripts and measurements (window only):\n"
         "  --size WxH             open the window W x H points large (e.g. 600x800);\n"
         "                         with --screenshot, the picture's size in pixels\n"
         "  --control-file PATH    write JSON lines to PATH: one when the first frame is\n"
         "                         shown, then one each time the table settles, listing the\n"
         "                         controls and cards a click would act on and the window\n"
         "                         point to click for each\n"
         "  --speed N              run the game clock N times as fast (1 to 8, default 1)\n"
         "  --frames N             quit after N frames (about N/60 s), whether or not\n"
         "                         anything on the table moves\n"
         "  --shot-dir DIR         F12 saves the window's picture as DIR/shot-N.png\n"
         "\n"
         "In the game: click or touch to play, Esc closes the open popup, F11 toggles full\n"
         "screen. Keys: Tab moves the focus ring over the controls, Left and Right move\n"
         "over the playable cards, Enter or Space plays or presses; in the bid popup the\n"
         "arrows move the bid, 1 to 9 pick a bid, 0 or N Nil, H the hint, Enter confirms;\n"
         "L shows the last trick; Backspace or Ctrl+Z takes your card back (Undo), C\n"
         "claims the rest of the round when Claim shows. A game controller: d-pad,\n"
         "A (Enter), B (Esc).\n";
}

}  // namespace desktop
