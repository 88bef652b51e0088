#if SPADES_HAVE_DESKTOP

// Plays the real game window the way a person does: an X server of its own (Xvfb), the
// built `spades` in a window that is not the default shape (so the table is letterboxed),
// and xdotool moving the mouse and clicking. The game's --control-file tells where the
// controls and cards are each time the table settles; everything else goes through X, SDL's
// events and the game's input, as a real click does.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sqlite_store.h"
#include "tests/desktop/playthrough/child_process.h"
#include "tests/desktop/playthrough/control_lines.h"
#include "tests/support/scratch_folder.h"
#include "tools/spades-sim/sim_loop.h"

namespace {

using namespace playthrough;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Not the default 540 x 960: wider in shape, so there are bars left and right.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 800;
constexpr int kSpeed = 4;
constexpr auto kPlayDeadline = seconds(100);
constexpr auto kBadgeDeadline = seconds(60);
constexpr auto kSettingsDeadline = seconds(60);
// The badge in the lowest row of the achievements, ready from the Nil count stored before
// the start: it can only be clicked once the list has been scrolled down to it.
constexpr const char* kLowestBadge =
    "Table/goalsPopup/midMainContainer/midContentB/badgesContent/nilsSection/badge1";

std::string Tail(const fs::path& path, std::size_t lines) {
  const std::vector<std::string> all = [&] {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
      out.push_back(line);
    return out;
  }();
  std::string text;
  for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
    text += all[i].substr(0, 600) + "\n";
  return text;
}

int CountMatching(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
  int count = 0;
  for (const std::string& line : lines) {
    bool all = true;
    for (const std::string& part : parts)
      all = all && line.find(part) != std::string::npos;
    count += all ? 1 : 0;
  }
  return count;
}

fs::path SpadesBinary() {
  if (const char* given = std::getenv("SPADES_BINARY"))
    return given;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // build/tests/spades_tests beside build/desktop/spades
  return ec ? fs::path() : self.parent_path().parent_path() / "desktop" / "spades";
}

// An X server of the test's own on the first free display; Xvfb picks the number itself.
class XServer {
 public:
  bool Start(const std::string& xvfb, const fs::path& log, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
      error = "no pipe";
      return false;
    }
    const bool started = process_.Start({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                                        EnvironmentWith({}), log.string());
    ::close(fds[1]);
    if (!started) {
      ::close(fds[0]);
      error = "Xvfb did not start";
      return false;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    const auto deadline = Clock::now() + seconds(20);
    while (Clock::now() < deadline && process_.Running()) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1)
          break;
        if (c == '\n')
          break;
        number += c;
      }
    }
    ::close(fds[0]);
    if (number.empty()) {
      error = "Xvfb gave no display number:\n" + Tail(log, 20);
      return false;
    }
    display_ = ":" + number;
    return true;
  }
  const std::string& display() const { return display_; }

 private:
  ChildProcess process_;
  std::string display_;
};

class WindowPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = FindOnPath("Xvfb");
    xdotool_ = FindOnPath("xdotool");
    if (xvfb_.empty() || xdotool_.empty())
      GTEST_SKIP() << "Xvfb and xdotool are needed for the play-through (make deps installs "
                      "them)";
    spades_ = SpadesBinary();
    if (spades_.empty() || ::access(spades_.c_str(), X_OK) != 0)
      GTEST_SKIP() << "the game is not built at " << spades_ << " (build the spades target)";
    scratchFolder_.emplace("spades-playthrough");
    scratch_ = scratchFolder_->path();
    ASSERT_FALSE(scratch_.empty());
  }
  void TearDown() override {
    if (scratchFolder_ && !scratch_.empty() && HasFailure()) {
      scratchFolder_->Keep();
      std::cerr << "play-through files kept in " << scratch_ << "\n";
    }
  }

  std::vector<std::string> XEnv() const { return EnvironmentWith({{"DISPLAY", display_}}); }

  // The game's environment: the test's X server and no sound card. Under AddressSanitizer the
  // GL and driver libraries leak at exit, which is not ours to judge here; every other check
  // stays on.
  std::vector<std::string> GameEnv() const {
    std::string asan = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    asan += std::string(asan.empty() ? "" : ":") + "detect_leaks=0";
    return EnvironmentWith({{"DISPLAY", display_},
                            // CI exports the dummy video driver for the headless tests; this
                            // one needs the real window on the X server it started.
                            {"SDL_VIDEODRIVER", "x11"},
                            {"SDL_AUDIODRIVER", "dummy"},
                            {"ASAN_OPTIONS", asan}});
  }

  // The game's window id once it shows, or empty after 30 s.
  std::string WaitForWindow() {
    std::string out;
    const int rc =
        RunToEnd({xdotool_, "search", "--sync", "--onlyvisible", "--name", "^Spade Table$"}, XEnv(),
                 out, scratch_, seconds(30));
    std::string window;
    if (rc == 0) {
      std::istringstream ids(out);
      ids >> window;
    }
    return window;
  }

  // Turns the mouse wheel towards the player over a point: the list under it scrolls down.
  bool WheelDown(const std::string& window, const Target& over, int notches) {
    std::string out;
    const int rc = RunToEnd(
        {xdotool_, "mousemove", "--window", window, std::to_string(over.x), std::to_string(over.y),
         "click", "--repeat", std::to_string(notches), "--delay", "30", "5"},
        XEnv(), out, scratch_);
    return rc == 0;
  }

  bool Click(const std::string& window, const Target& target) {
    std::string out;
    const int rc = RunToEnd({xdotool_, "mousemove", "--window", window, std::to_string(target.x),
                             std::to_string(target.y), "click", "1"},
                            XEnv(), out, scratch_);
    clicked_.push_back(target);
    return rc == 0;
  }

  // Presses keys in the focused window, as a person at the keyboard does (xdotool's key
  // names: "Right", "Return", "space", "3", "F12").
  bool Keys(const std::vector<std::string>& names) {
    std::vector<std::string> argv = {xdotool_, "key", "--delay", "60"};
    argv.insert(argv.end(), names.begin(), names.end());
    std::string out;
    return RunToEnd(argv, XEnv(), out, scratch_) == 0;
  }

  std::string xvfb_;
  std::string xdotool_;
  fs::path spades_;
  std::optional<ScratchFolder> scratchFolder_;
  fs::path scratch_;
  std::string display_;
  std::vector<Target> clicked_;
};

// --frames ends the run whether or not anything moves: a replay rests on its deal, drawing
// no frames, and still quits after its frames' time.
TEST_F(WindowPlaythrough, FramesOptionQuitsOnTimeWhileNothingMoves) {
  XServer x;
  std::string error;
  ASSERT_TRUE(x.Start(xvfb_, scratch_ / "xvfb.log", error)) << error;
  display_ = x.display();
  const fs::path history = scratch_ / "history.jsonl";
  {
    std::ofstream out(history);
    SimOptions options;
    options.seed = 3;
    options.record = [&out](const std::string& line) {
      out << line << "\n";
      return true;
    };
    RunSimulation(options);
  }
  std::string out;
  const auto started = Clock::now();
  const int rc = RunToEnd({spades_.string(), "--replay", history.string(), "--frames", "120",
                           "--size", "360x640", "--data-dir", (scratch_ / "data").string()},
                          GameEnv(), out, scratch_, seconds(40));
  EXPECT_EQ(rc, 0) << out;
  // 120 frames take two seconds; a slow machine may take longer, never for ever.
  EXPECT_GE(Clock::now() - started, milliseconds(1500));
}

// A backup moved over the saved game while the real window plays: the game leaves the new
// file alone (no write-ahead log of the old file beside it), so the next start reads the
// backup as it was, whether it is of another size or not.
TEST_F(WindowPlaythrough, BackupMovedOverTheStoreWhileItPlaysIsReadAsItWas) {
  XServer x;
  std::string error;
  ASSERT_TRUE(x.Start(xvfb_, scratch_ / "xvfb.log", error)) << error;
  display_ = x.display();
  const fs::path data = scratch_ / "data";
  const fs::path store = data / "spades.db";
  const fs::path backup = scratch_ / "backup.db";
  {
    SqliteStore::OpenResult opened = SqliteStore::Open(store.string());
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("Game Count", 42);
    SqliteStore::OpenResult old = SqliteStore::Open(backup.string());
    ASSERT_NE(old.store, nullptr);
    old.store->SetInt("Game Count", 7);
    for (int i = 0; i < 100; ++i)
      old.store->SetString("Backup " + std::to_string(i), std::string(200, 'b'));
  }
  ChildProcess game;
  ASSERT_TRUE(game.Start({spades_.string(), "--size", "360x640", "--data-dir", data.string()},
                         GameEnv(), (scratch_ / "game.log").string()));
  ASSERT_FALSE(WaitForWindow().empty()) << Tail(scratch_ / "game.log", 20);
  // The game's start wrote its session: its log sits beside the file.
  const fs::path wal = store.string() + "-wal";
  const auto walBy = Clock::now() + seconds(20);
  while (!fs::exists(wal) && Clock::now() < walBy)
    std::this_thread::sleep_for(milliseconds(50));
  ASSERT_TRUE(fs::exists(wal));

  fs::rename(backup, store);
  // The game notices within a few seconds, with or without a change to save.
  const auto noticedBy = Clock::now() + seconds(20);
  while (fs::exists(wal) && Clock::now() < noticedBy)
    std::this_thread::sleep_for(milliseconds(50));
  EXPECT_FALSE(fs::exists(wal)) << Tail(scratch_ / "game.log", 20);
  game.Stop(seconds(10));
  EXPECT_NE(Tail(scratch_ / "game.log", 40).find("no longer the file the game opened"),
            std::string::npos)
      << Tail(scratch_ / "game.log", 20);

  SqliteStore::OpenResult next = SqliteStore::Open(store.string());
  ASSERT_EQ(next.status, SqliteStore::OpenStatus::kOpened);
  EXPECT_EQ(next.store->GetInt("Game Count"), 7);
  EXPECT_EQ(next.store->GetString("Backup 99"), std::string(200, 'b'));
}

TEST_F(WindowPlaythrough, BidsPlaysTheRoundAndDealsTheNextThroughALetterboxedWindow) {
  XServer x;
  std::string error;
  ASSERT_TRUE(x.Start(xvfb_, scratch_ / "xvfb.log", error)) << error;
  display_ = x.display();

  const fs::path controls = scratch_ / "controls.jsonl";
  const fs::path gameLog = scratch_ / "game.log";
  const fs::path data = scratch_ / "data";
  {
    // Ten Nils made before: the first Nils badge, in the lowest row, is ready to unlock.
    SqliteStore::OpenResult opened = SqliteStore::Open((data / "spades.db").string());
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("Nil Count", 10);
  }
  ChildProcess game;
  ASSERT_TRUE(game.Start({spades_.string(), "--size",
                          std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight),
                          "--data-dir", data.string(), "--seed", "7", "--speed",
                          std::to_string(kSpeed), "--control-file", controls.string()},
                         GameEnv(), gameLog.string()));
  const auto diagnostics = [&] {
    return "\n--- last reports ---\n" + Tail(controls, 3) + "--- game log ---\n" +
           Tail(gameLog, 25);
  };

  const std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << "the window never showed" << diagnostics();

  // The table's place in the window, worked out here independently of the game: the
  // 1080 x 1920 design scaled to the window's height, centred, bars left and right.
  const double scale = std::min(kWindowWidth / 1080.0, kWindowHeight / 1920.0);
  const double barLeft = (kWindowWidth - 1080.0 * scale) / 2;
  const double barTop = (kWindowHeight - 1920.0 * scale) / 2;
  ASSERT_GT(barLeft, 50);

  int pickedBid = -1;
  bool bidPicked = false;
  bool layoutLine = false;
  bool layoutSorting = false;
  std::set<std::string> cardsClicked;
  bool roundEndClicked = false;
  int actedSeq = 0;
  auto actedAt = Clock::now();
  const auto deadline = Clock::now() + kPlayDeadline;
  const fs::path history = data / "hand-history.jsonl";
  const auto nextRoundDealt = [&] {
    return CountMatching(ReadLines(history), {"\"event\":\"deal\"", "\"round\":2,"}) > 0;
  };

  while (!(roundEndClicked && nextRoundDealt())) {
    ASSERT_LT(Clock::now(), deadline)
        << "stuck after " << cardsClicked.size() << " cards; round end clicked: " << roundEndClicked
        << diagnostics();
    ASSERT_TRUE(game.Running()) << "the game ended" << diagnostics();
    const std::vector<Report> reports = ReadReports(controls);
    if (reports.empty() ||
        (reports.back().seq == actedSeq && Clock::now() - actedAt < seconds(5))) {
      // Nothing new; a click that seems to have changed nothing is tried again after a
      // while (a click that landed between two frames of an entrance, say).
      std::this_thread::sleep_for(milliseconds(40));
      continue;
    }
    const Report& now = reports.back();
    actedSeq = now.seq;
    actedAt = Clock::now();

    const Target* target = nullptr;
    if (const Target* one = now.Find("alignmentPopup/lineContent/alignmentOne")) {
      target = one;
      layoutLine = true;
    } else if (const Target* low = now.Find("alignmentPopup/sortingContent/sortingLow")) {
      target = low;
      layoutSorting = true;
    } else if (const Target* confirm = now.Find("BiddingPopup/Confirm");
               confirm != nullptr && bidPicked) {
      target = confirm;
    } else if (now.Find("BiddingPopup/Confirm") != nullptr || now.Find("BiddingPopup/Bid1")) {
      // Three if it may be bid, else the lowest bid on offer (never Nil).
      for (int bid : {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        if (const Target* button = now.Find("BiddingPopup/Bid" + std::to_string(bid))) {
          target = button;
          pickedBid = bid;
          bidPicked = true;
          break;
        }
      }
      ASSERT_NE(target, nullptr) << "the bid popup offers no bid" << diagnostics();
    } else if (const Target* next = now.Find("Table/endTurnPopup/finalButton")) {
      target = next;
      roundEndClicked = true;
    } else if (const Target* card = now.FirstCard(); card != nullptr && !roundEndClicked) {
      target = card;
      cardsClicked.insert(card->path);
    }
    if (target == nullptr)
      continue;  // the computer players' turns: wait for the table to come back
    EXPECT_GE(target->x, barLeft) << target->path << " is in the left bar";
    EXPECT_LE(target->x, kWindowWidth - barLeft) << target->path << " is in the right bar";
    EXPECT_GE(target->y, barTop) << target->path;
    ASSERT_TRUE(Click(window, *target)) << "xdotool could not click " << target->path;
    if (target->path.rfind("BiddingPopup/Bid", 0) == 0) {
      // The confirm may already take taps before the pick: give the pick a moment to
      // land, then confirm from the settled table.
      std::this_thread::sleep_for(milliseconds(300));
      actedSeq = 0;
    }
  }

  // Then the achievements: open the goals popup, its second section, scroll the list down
  // with the wheel and unlock the badge of the lowest row. Bids of the next round are
  // given on the way when the bid popup covers the table.
  bool badgeClicked = false;
  bool wheeled = false;
  int wheels = 0;
  bidPicked = false;
  actedSeq = 0;
  const auto badgeDeadline = Clock::now() + kBadgeDeadline;
  while (!badgeClicked) {
    ASSERT_LT(Clock::now(), badgeDeadline)
        << "the lowest badge was never reached; wheeled: " << wheeled << diagnostics();
    ASSERT_TRUE(game.Running()) << "the game ended" << diagnostics();
    const std::vector<Report> reports = ReadReports(controls);
    if (reports.empty() ||
        (reports.back().seq == actedSeq && Clock::now() - actedAt < seconds(5))) {
      std::this_thread::sleep_for(milliseconds(40));
      continue;
    }
    const Report& now = reports.back();
    actedSeq = now.seq;
    actedAt = Clock::now();
    const Target* target = nullptr;
    if (const Target* lowest = now.Find(kLowestBadge)) {
      target = lowest;
      badgeClicked = true;
    } else if (now.Find("Table/goalsPopup/dailyButton") != nullptr && wheels < 3) {
      // The achievements show (their tab is the one not offered) from the top row; the
      // lowest is out of sight until the list scrolls. The wheel turns over the list, in
      // the middle of the window.
      const Target overList{"list", "wheel", kWindowWidth / 2, kWindowHeight / 2 + 60};
      ASSERT_TRUE(WheelDown(window, overList, 14)) << "xdotool could not turn the wheel";
      wheeled = true;
      ++wheels;  // once more if the list was still settling when the wheel turned
      continue;
    } else if (const Target* tab = now.Find("Table/goalsPopup/achievementButton")) {
      target = tab;
    } else if (const Target* goals = now.Find("Table/GoalsButton")) {
      target = goals;
    } else if (const Target* confirm = now.Find("BiddingPopup/Confirm");
               confirm != nullptr && bidPicked) {
      target = confirm;
      bidPicked = false;
    } else if (const Target* bid = now.Find("BiddingPopup/Bid1")) {
      target = bid;
      bidPicked = true;
    }
    if (target == nullptr)
      continue;
    ASSERT_TRUE(Click(window, *target)) << "xdotool could not click " << target->path;
  }
  EXPECT_TRUE(wheeled) << "the lowest badge was in view without scrolling";
  // The unlock is stored as it happens; give its frame a moment before going on.
  std::this_thread::sleep_for(milliseconds(500));

  // Then the settings: close the goals, open the settings, change the card style, scroll
  // the rows and change the game type, close; leave the match for the Lobby through the
  // small in-match settings, play again, and the new table deals a solo match.
  const std::string rows = "SettingsPopup/settingPopup/Viewport/settingsMidContent/";
  bool goalsClosed = false;
  bool styleTapped = false;
  bool typeTapped = false;
  bool settingsClosed = false;
  bool leaveAsked = false;
  bool yesClicked = false;
  bool playClicked = false;
  int rowWheels = 0;
  bidPicked = false;
  actedSeq = 0;
  const auto settingsDeadline = Clock::now() + kSettingsDeadline;
  const auto soloDealt = [&] {
    return CountMatching(ReadLines(history), {"\"event\":\"match\"", "\"mode\":\"solo\""}) > 0;
  };
  while (!(playClicked && soloDealt())) {
    ASSERT_LT(Clock::now(), settingsDeadline)
        << "the settings walk stopped: style " << styleTapped << ", type " << typeTapped
        << ", closed " << settingsClosed << ", leave " << leaveAsked << ", yes " << yesClicked
        << ", play " << playClicked << diagnostics();
    ASSERT_TRUE(game.Running()) << "the game ended" << diagnostics();
    const std::vector<Report> reports = ReadReports(controls);
    if (reports.empty() ||
        (reports.back().seq == actedSeq && Clock::now() - actedAt < seconds(5))) {
      std::this_thread::sleep_for(milliseconds(40));
      continue;
    }
    const Report& now = reports.back();
    actedSeq = now.seq;
    actedAt = Clock::now();
    const Target* target = nullptr;
    if (const Target* close = now.Find("Table/goalsPopup/CloseButton"); close && !goalsClosed) {
      target = close;
      goalsClosed = true;
    } else if (const Target* play = now.Find("Lobby/Buttons/PlayButton"); play && !playClicked) {
      target = play;
      playClicked = true;
    } else if (const Target* relax = now.Find("newGamePopup/RelaxButton"); relax && playClicked) {
      target = relax;  // back from the Lobby, the table asks for the difficulty
    } else if (const Target* yes = now.Find("InMatchSettings/questionPopup/YesButton");
               yes && !yesClicked) {
      target = yes;
      yesClicked = true;
    } else if (const Target* leave = now.Find("InMatchSettings/settingPopup/LeaveButton");
               leave && settingsClosed && !leaveAsked) {
      target = leave;
      leaveAsked = true;
    } else if (const Target* style = now.Find(rows + "cardStyle"); style && !styleTapped) {
      target = style;
      styleTapped = true;
    } else if (now.Find(rows + "soundButton") != nullptr && styleTapped && rowWheels == 0) {
      // The game type lies at the fold of the rows: the wheel brings it well into view.
      const Target overRows{"rows", "wheel", kWindowWidth / 2, kWindowHeight / 2};
      ASSERT_TRUE(WheelDown(window, overRows, 10)) << "xdotool could not turn the wheel";
      ++rowWheels;
      // Only a report made after the rows moved tells where the row is now.
      std::this_thread::sleep_for(milliseconds(600));
      const std::vector<Report> after = ReadReports(controls);
      if (!after.empty())
        actedSeq = after.back().seq;
      actedAt = Clock::now();
      continue;
    } else if (const Target* type = now.Find(rows + "gameType");
               type && styleTapped && rowWheels > 0 && !typeTapped) {
      target = type;
      typeTapped = true;
    } else if (const Target* close = now.Find("SettingsPopup/settingPopup/CloseButton");
               close && typeTapped && !settingsClosed) {
      target = close;
      settingsClosed = true;
    } else if (const Target* open = now.Find("Table/SettingsButton"); open && !settingsClosed) {
      target = open;
    } else if (const Target* small = now.Find("Table/InMatchSettingsButton");
               small && settingsClosed && !leaveAsked) {
      target = small;
    } else if (const Target* confirm = now.Find("BiddingPopup/Confirm");
               confirm != nullptr && bidPicked) {
      target = confirm;
      bidPicked = false;
    } else if (const Target* bid = now.Find("BiddingPopup/Bid1")) {
      target = bid;
      bidPicked = true;
    }
    if (target == nullptr)
      continue;
    ASSERT_TRUE(Click(window, *target)) << "xdotool could not click " << target->path;
  }
  EXPECT_GT(rowWheels, 0) << "the game type row was in view without scrolling";
  std::this_thread::sleep_for(milliseconds(300));

  // The game ends as a closed window does, cleanly.
  const std::optional<int> status = game.Stop(seconds(15));
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << "exit status " << *status << diagnostics();

  // What the clicks did, from the game's own hand history.
  EXPECT_TRUE(layoutLine);
  EXPECT_TRUE(layoutSorting);
  const std::vector<std::string> lines = ReadLines(history);
  ASSERT_GT(pickedBid, 0);
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"bid\"", "\"round\":1,", "\"seat\":0,",
                                  "\"bid\":" + std::to_string(pickedBid) + "}"}),
            1)
      << "the clicked bid " << pickedBid << " was not the user's bid";
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"play\"", "\"round\":1,", "\"seat\":0,"}), 13);
  std::string clickedPaths;
  for (const Target& t : clicked_)
    clickedPaths += t.path + " ";
  EXPECT_EQ(cardsClicked.size(), 13u) << "clicked: " << clickedPaths;
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"trick\"", "\"round\":1,"}), 13);
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"round\"", "\"round\":1,"}), 1);
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"deal\"", "\"round\":2,"}), 1);

  // The badge clicked in the lowest row is unlocked and stored.
  SqliteStore::OpenResult stored = SqliteStore::Open((data / "spades.db").string());
  ASSERT_NE(stored.store, nullptr);
  EXPECT_NE(stored.store->GetString("Badge List").find("N1"), std::string::npos)
      << "Badge List: " << stored.store->GetString("Badge List");

  // The settings reached the table dealt after the Lobby: a solo match (the left one is
  // abandoned at its deal), with the classic faces stored for its card pictures.
  EXPECT_EQ(stored.store->GetString("Card Style"), "Classic");
  EXPECT_EQ(stored.store->GetString("Game Type"), "solo");
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"abandon\"", "\"match\":1}"}), 1);
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"match\"", "\"match\":2,", "\"mode\":\"solo\""}), 1);
}

// The pictures README shows: the keyboard play-through writes them here, in the build
// folder, and docs/ keeps copies.
fs::path PicturesFolder() {
  return SpadesBinary().parent_path().parent_path() / "playthrough-pictures";
}

// The focus entry of a report (the control or card the keys act on), if any.
const Target* FocusOf(const Report& report) {
  for (const Target& t : report.targets) {
    if (t.kind == "focus")
      return &t;
  }
  return nullptr;
}

bool IsPlayable(const Report& report, const std::string& path) {
  for (const Target& t : report.targets) {
    if (t.kind == "card" && t.path == path)
      return true;
  }
  return false;
}

// One round played with the keyboard alone in a 1280 x 720 window: the bid by a digit and
// Enter, every card by the arrows and Enter, the last trick by L, the score sheet by Tab to
// the round end's "Details" and Enter, the next round by Enter; with F12 pictures of the
// score sheet and the last trick; the focus never rests on a card the trick refuses.
TEST_F(WindowPlaythrough, PlaysARoundByKeyboardOnlyAndTakesItsPictures) {
  constexpr int kWidth = 1280;
  constexpr int kHeight = 720;
  XServer x;
  std::string error;
  ASSERT_TRUE(x.Start(xvfb_, scratch_ / "xvfb.log", error)) << error;
  display_ = x.display();

  const fs::path controls = scratch_ / "controls.jsonl";
  const fs::path gameLog = scratch_ / "game.log";
  const fs::path data = scratch_ / "data";
  const fs::path pictures = PicturesFolder();
  std::error_code ec;
  fs::create_directories(pictures, ec);
  ASSERT_FALSE(ec) << "cannot make " << pictures;
  for (const char* old : {"shot-1.png", "shot-2.png", "shot-3.png", "shot-4.png", "shot-5.png"})
    fs::remove(pictures / old, ec);
  {
    // Matches were dealt before: the table deals at once, with no first-match popup.
    SqliteStore::OpenResult opened = SqliteStore::Open((data / "spades.db").string());
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("Game Count", 3);
    opened.store->SetString("Player Name", "Robin");
  }
  ChildProcess game;
  ASSERT_TRUE(game.Start(
      {spades_.string(), "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
       "--data-dir", data.string(), "--seed", "7", "--speed", std::to_string(kSpeed),
       "--control-file", controls.string(), "--shot-dir", pictures.string()},
      GameEnv(), gameLog.string()));
  const auto diagnostics = [&] {
    return "\n--- last reports ---\n" + Tail(controls, 3) + "--- game log ---\n" +
           Tail(gameLog, 25);
  };

  const std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << "the window never showed" << diagnostics();
  {
    // The keys go to the game's window; the mouse rests outside it and plays no part.
    std::string out;
    ASSERT_EQ(RunToEnd({xdotool_, "mousemove", "1279", "1023"}, XEnv(), out, scratch_), 0);
    ASSERT_EQ(RunToEnd({xdotool_, "windowfocus", window}, XEnv(), out, scratch_), 0);
  }

  int shots = 0;
  // F12, then waits for the game to write the picture and names it.
  const auto picture = [&](const std::string& name) {
    ++shots;
    if (!Keys({"F12"}))
      return false;
    const fs::path written = pictures / ("shot-" + std::to_string(shots) + ".png");
    const auto until = Clock::now() + seconds(10);
    std::uintmax_t size = 0;
    while (Clock::now() < until) {
      std::error_code e;
      const std::uintmax_t now = fs::exists(written, e) ? fs::file_size(written, e) : 0;
      if (now > 0 && now == size) {
        fs::rename(written, pictures / name, e);
        return !e;
      }
      size = now;
      std::this_thread::sleep_for(milliseconds(150));
    }
    return false;
  };

  const fs::path history = data / "hand-history.jsonl";
  const auto historyHas = [&](const std::vector<std::string>& parts) {
    return CountMatching(ReadLines(history), parts) > 0;
  };
  bool bidSent = false;
  bool lastTrickShot = false;
  int refusedSeen = 0;
  bool sheetShot = false;
  bool sheetClosed = false;
  bool nextPressed = false;
  bool hintShot = false;
  bool reviewShot = false;
  int cardsPlayed = 0;
  int actedSeq = 0;
  auto actedAt = Clock::now();
  const auto deadline = Clock::now() + kPlayDeadline;
  while (!(nextPressed && historyHas({"\"event\":\"deal\"", "\"round\":2,"}))) {
    ASSERT_LT(Clock::now(), deadline) << "stuck after " << cardsPlayed << " cards" << diagnostics();
    ASSERT_TRUE(game.Running()) << "the game ended" << diagnostics();
    const std::vector<Report> reports = ReadReports(controls);
    if (reports.empty() ||
        (reports.back().seq == actedSeq && Clock::now() - actedAt < seconds(5))) {
      std::this_thread::sleep_for(milliseconds(40));
      continue;
    }
    const Report& now = reports.back();
    actedSeq = now.seq;
    actedAt = Clock::now();
    const Target* focus = FocusOf(now);
    const std::string focused = focus != nullptr ? focus->path : "";

    if (now.Find("Table/levelPopup/closeButton") != nullptr) {
      ASSERT_TRUE(Keys({"Escape"}));
    } else if (now.Find("BiddingPopup/Confirm") != nullptr) {
      if (!bidSent) {
        // Three if the partner's bid leaves it, else one; the tap lock after the pick
        // passes before Enter.
        const std::string bid = now.Find("BiddingPopup/Bid3") != nullptr ? "3" : "1";
        ASSERT_TRUE(Keys({bid}));
        std::this_thread::sleep_for(milliseconds(400));
        ASSERT_TRUE(Keys({"Return"}));
        bidSent = true;
      }
    } else if (now.Find("Table/scoreSheetPopup/Close") != nullptr) {
      if (!sheetShot) {
        std::this_thread::sleep_for(milliseconds(300));
        ASSERT_TRUE(picture("score-sheet.png")) << diagnostics();
        sheetShot = true;
      }
      ASSERT_TRUE(Keys({"Escape"}));
      sheetClosed = true;
    } else if (now.Find("Table/roundReviewPopup/Close") != nullptr) {
      if (!reviewShot) {
        std::this_thread::sleep_for(milliseconds(600));
        ASSERT_TRUE(picture("round-review.png")) << diagnostics();
        reviewShot = true;
      }
      ASSERT_TRUE(Keys({"Escape"}));
    } else if (now.Find("Table/endTurnPopup/finalButton") != nullptr) {
      // The round end: Tab to the coach's "Review", then to "Details" for the score sheet,
      // then to the main control.
      const std::string want = !reviewShot   ? "Table/endTurnPopup/coachReviewButton"
                               : sheetClosed ? "Table/endTurnPopup/finalButton"
                                             : "Table/endTurnPopup/detailsButton";
      if (focused == want) {
        ASSERT_TRUE(Keys({"Return"}));
        nextPressed = nextPressed || sheetClosed;
      } else {
        ASSERT_TRUE(Keys({"Tab"}));
      }
    } else if (now.FirstCard() != nullptr) {
      if (!hintShot) {
        // H: the coach lifts its card and says why.
        ASSERT_TRUE(Keys({"h"}));
        std::this_thread::sleep_for(milliseconds(500));
        ASSERT_TRUE(picture("hint-line.png")) << diagnostics();
        hintShot = true;
      }
      if (!lastTrickShot && historyHas({"\"event\":\"trick\""})) {
        ASSERT_TRUE(Keys({"l"}));
        std::this_thread::sleep_for(milliseconds(400));
        ASSERT_TRUE(picture("last-trick.png")) << diagnostics();
        lastTrickShot = true;
      }
      if (!focused.empty() && !IsPlayable(now, focused)) {
        // A report of the moment the turn began, before the focus moved on: look again.
        ++refusedSeen;
        std::this_thread::sleep_for(milliseconds(100));
      } else if (focused.empty()) {
        ASSERT_TRUE(Keys({"Right"}));
      } else {
        ASSERT_TRUE(Keys({"Return"}));
        ++cardsPlayed;
      }
    }
  }
  std::this_thread::sleep_for(milliseconds(300));
  const std::optional<int> status = game.Stop(seconds(15));
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << "exit status " << *status << diagnostics();

  const std::vector<std::string> lines = ReadLines(history);
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"bid\"", "\"round\":1,", "\"seat\":0,"}), 1);
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"play\"", "\"round\":1,", "\"seat\":0,"}), 13);
  EXPECT_EQ(CountMatching(lines, {"\"event\":\"round\"", "\"round\":1,"}), 1);
  EXPECT_TRUE(lastTrickShot);
  EXPECT_TRUE(sheetShot);
  // Each turn the focus moves to a playable card; a report can catch at most the frame
  // before it moved, never turn after turn.
  EXPECT_LE(refusedSeen, 13) << "the focus rested on refused cards";
  EXPECT_TRUE(hintShot);
  EXPECT_TRUE(reviewShot);
  for (const char* name :
       {"score-sheet.png", "last-trick.png", "hint-line.png", "round-review.png"})
    EXPECT_TRUE(fs::exists(pictures / name)) << name;
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP

// The window opens where and as large as it was left (the keys kept with the preferences),
// and keeps where the player moved and resized it for the next start.
TEST_F(WindowPlaythrough, ReopensWhereAndAsLargeAsItWasLeft) {
  XServer x;
  std::string error;
  ASSERT_TRUE(x.Start(xvfb_, scratch_ / "xvfb.log", error)) << error;
  display_ = x.display();
  const fs::path data = scratch_ / "data";
  {
    SqliteStore::OpenResult opened = SqliteStore::Open((data / "spades.db").string());
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("Window X", 30);
    opened.store->SetInt("Window Y", 40);
    opened.store->SetInt("Window Width", 500);
    opened.store->SetInt("Window Height", 700);
    opened.store->SetInt("Window Full Screen", 0);
  }
  const auto geometry = [&](const std::string& window) {
    std::string out;
    RunToEnd({xdotool_, "getwindowgeometry", window}, XEnv(), out, scratch_);
    return out;
  };
  // Until the X server reports `want` (the window manager-less server applies requests at
  // once, the game's window may still be settling), at most ten seconds.
  const auto waitFor = [&](const std::string& window, const std::string& want) {
    const auto deadline = Clock::now() + seconds(10);
    std::string got = geometry(window);
    while (got.find(want) == std::string::npos && Clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(50));
      got = geometry(window);
    }
    return got;
  };

  ChildProcess game;
  ASSERT_TRUE(game.Start({spades_.string(), "--data-dir", data.string(), "--seed", "7"}, GameEnv(),
                         (scratch_ / "game.log").string()));
  const std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << "the window never showed\n" << Tail(scratch_ / "game.log", 20);
  std::string got = waitFor(window, "Geometry: 500x700");
  EXPECT_NE(got.find("Position: 30,40"), std::string::npos) << got;
  EXPECT_NE(got.find("Geometry: 500x700"), std::string::npos) << got;

  std::string out;
  ASSERT_EQ(
      RunToEnd({xdotool_, "windowmove", window, "200", "100", "windowsize", window, "420", "760"},
               XEnv(), out, scratch_),
      0)
      << out;
  got = waitFor(window, "Geometry: 420x760");
  ASSERT_NE(got.find("Geometry: 420x760"), std::string::npos) << got;
  ASSERT_TRUE(game.Stop(seconds(10)).has_value());

  SqliteStore::OpenResult reopened = SqliteStore::Open((data / "spades.db").string());
  ASSERT_NE(reopened.store, nullptr);
  EXPECT_EQ(reopened.store->GetInt("Window X", -1), 200);
  EXPECT_EQ(reopened.store->GetInt("Window Y", -1), 100);
  EXPECT_EQ(reopened.store->GetInt("Window Width", -1), 420);
  EXPECT_EQ(reopened.store->GetInt("Window Height", -1), 760);
  EXPECT_EQ(reopened.store->GetInt("Window Full Screen", -1), 0);
}
