/*
 * Checks how argument lists become an options value or an error text. Each test passes the
 * arguments as strings, without a program name, and reads the result's ok(), error and options.
 * The accepting tests cover both ways of giving a value, a following word or an equals sign, and
 * which options run without a window; the rejecting test holds a table of lists that must fail
 * with a reason.
 */
#if SPADES_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/app/command_line.h"

namespace {

using desktop::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
  const auto parsed = ParseCommandLine({"--data-dir", "/tmp/d", "--windowed", "--screenshot",
                                        "/tmp/s.png", "--after", "2.5", "--seed", "42"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.dataDir, "/tmp/d");
  EXPECT_TRUE(parsed.options.windowed);
  EXPECT_EQ(parsed.options.screenshotPath, "/tmp/s.png");
  EXPECT_DOUBLE_EQ(parsed.options.afterSeconds, 2.5);
  ASSERT_TRUE(parsed.options.seed.has_value());
  EXPECT_EQ(*parsed.options.seed, 42u);
  EXPECT_TRUE(parsed.options.Headless());
}

TEST(CommandLine, ReadsTheWindowsPictureFolder) {
  const auto parsed = ParseCommandLine({"--shot-dir", "/tmp/shots", "--size", "1280x720"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.shotDir, "/tmp/shots");
  // A folder for pictures does not itself ask for one, so the run keeps its window, unlike with
  // --screenshot above.
  EXPECT_FALSE(parsed.options.Headless());
}

TEST(CommandLine, NothingMeansPlayInTheDefaultWay) {
  const auto parsed = ParseCommandLine(std::vector<std::string>{});
  ASSERT_TRUE(parsed.ok());
  EXPECT_FALSE(parsed.options.help);
  EXPECT_FALSE(parsed.options.windowed);
  EXPECT_TRUE(parsed.options.dataDir.empty());
  // An absent seed differs from a seed of 0, so it is kept as an optional with no value.
  EXPECT_FALSE(parsed.options.seed.has_value());
  EXPECT_FALSE(parsed.options.Headless());
}

TEST(CommandLine, AcceptsEqualsForm) {
  const auto parsed = ParseCommandLine({"--screenshot=/tmp/a.png", "--after=0", "--seed=7"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.screenshotPath, "/tmp/a.png");
  // Zero is accepted as a delay, while -1 is refused in the table below.
  EXPECT_DOUBLE_EQ(parsed.options.afterSeconds, 0);
  EXPECT_EQ(parsed.options.seed.value_or(0), 7u);
}

TEST(CommandLine, FlagsForHelpVersionAndContactSheet) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
  EXPECT_EQ(ParseCommandLine({"--contact-sheet", "c.png"}).options.contactSheetPath, "c.png");
}

TEST(CommandLine, ReadsAReplayWithItsMatchAndRound) {
  const auto parsed = ParseCommandLine({"--replay", "h.jsonl", "--match", "3", "--round=2",
                                        "--screenshot", "r.png", "--after", "4", "--four-colour"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.options.replayPath, "h.jsonl");
  EXPECT_EQ(parsed.options.replayMatch, 3);
  EXPECT_EQ(parsed.options.replayRound, 2);
  EXPECT_TRUE(parsed.options.fourColour);
  EXPECT_TRUE(parsed.options.Headless());
  // A replay needs neither a picture nor a match and round, whereas --match and --round are
  // refused without a replay.
  EXPECT_TRUE(ParseCommandLine({"--replay", "h.jsonl"}).ok());
  EXPECT_TRUE(ParseCommandLine({"--contact-sheet", "c.png", "--four-colour"}).ok());
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
  // Most lists are valid but for one thing, so that the intended rule is what refuses them: the
  // bad --after values come with a --screenshot, because --after alone is refused already. Numbers
  // must be used up to their last character (12abc fails) and fit their range (1e9 seconds and the
  // very long seed do not).
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"--data-dir"},
      {"--data-dir", ""},
      {"--screenshot"},
      {"--screenshot", "a.png", "--after"},
      {"--screenshot", "a.png", "--after", "soon"},
      {"--screenshot", "a.png", "--after", "-1"},
      {"--screenshot", "a.png", "--after", "1e9"},
      {"--screenshot", "a.png", "--after", "nan"},
      {"--after", "1"},  // nothing to take a picture of
      {"--seed", "-3"},
      {"--seed", "12abc"},
      {"--seed", "99999999999999999999999"},
      {"--windowed=yes"},
      {"--screenshot", "a.png", "--contact-sheet", "b.png"},
      {"stray"},
      {"--replay"},
      {"--replay", "h.jsonl", "--match", "0"},
      {"--replay", "h.jsonl", "--round", "two"},
      {"--match", "2"},  // no file to replay
      {"--round", "1"},
      {"--four-colour"},  // the window reads the stored setting
      {"--four-colour=1", "--contact-sheet", "c.png"},
      {"--shot-dir"},
      {"--shot-dir", ""},
      {"--screenshot", "a.png", "--shot-dir", "/tmp/shots"},  // F12 needs the window
  };
  for (const auto& args : bad) {
    const auto parsed = ParseCommandLine(args);
    // The arguments are joined for the failure message, which otherwise could not tell the rows
    // apart.
    std::string joined;
    for (const auto& a : args)
      joined += a + " ";
    EXPECT_FALSE(parsed.ok()) << joined;
    EXPECT_FALSE(parsed.error.empty()) << joined;
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = desktop::HelpText();
  // The list is kept by hand, so a new option is checked only after being added here.
  for (const char* option :
       {"--help", "--version", "--data-dir", "--windowed", "--screenshot", "--after", "--seed",
        "--contact-sheet", "--replay", "--match", "--round", "--four-colour", "--shot-dir"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP
