#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/rotating_file.h"

namespace {

namespace fs = std::filesystem;

class RotatingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("spades-rotating-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(RotatingFileTest, AppendsWholeLinesAndFlushesEachOne) {
  RotatingFile file((dir / "hand-history.jsonl").string());
  ASSERT_TRUE(file.Open());
  EXPECT_TRUE(file.Append("{\"event\":\"match\"}"));
  // Readable by another reader at once: each line is flushed as written.
  EXPECT_EQ(Read(dir / "hand-history.jsonl"), "{\"event\":\"match\"}\n");
  EXPECT_TRUE(file.Append("{\"event\":\"bid\"}\n"));  // a newline already there is kept single
  EXPECT_EQ(Read(dir / "hand-history.jsonl"), "{\"event\":\"match\"}\n{\"event\":\"bid\"}\n");
}

TEST_F(RotatingFileTest, KeepsAppendingToAnExistingFileUnlessToldToStartFresh) {
  { std::ofstream(dir / "h.jsonl") << "old\n"; }
  {
    RotatingFile file((dir / "h.jsonl").string());
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.Size(), 4u);
    file.Append("new");
    EXPECT_EQ(Read(dir / "h.jsonl"), "old\nnew\n");
  }
  RotatingFile fresh((dir / "h.jsonl").string());
  ASSERT_TRUE(fresh.Open(RotatingFile::Start::kFresh));
  EXPECT_EQ(fresh.Size(), 0u);
  fresh.Append("only");
  EXPECT_EQ(Read(dir / "h.jsonl"), "only\n");
}

TEST_F(RotatingFileTest, RotatesPastTheLimitWithoutSplittingALine) {
  // Lines of 10 bytes with a 25-byte limit: two fit, the third starts a new file.
  RotatingFile file((dir / "hand-history.jsonl").string(), 25);
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.RotatedPath(), (dir / "hand-history.1.jsonl").string());
  file.Append("aaaaaaaaa");
  file.Append("bbbbbbbbb");
  EXPECT_FALSE(fs::exists(dir / "hand-history.1.jsonl"));
  file.Append("ccccccccc");
  EXPECT_EQ(Read(dir / "hand-history.1.jsonl"), "aaaaaaaaa\nbbbbbbbbb\n");
  EXPECT_EQ(Read(dir / "hand-history.jsonl"), "ccccccccc\n");
  // A second rotation replaces the older copy: at most two files ever exist.
  file.Append("ddddddddd");
  file.Append("eeeeeeeee");
  EXPECT_EQ(Read(dir / "hand-history.1.jsonl"), "ccccccccc\nddddddddd\n");
  EXPECT_EQ(Read(dir / "hand-history.jsonl"), "eeeeeeeee\n");
}

TEST_F(RotatingFileTest, UnwritableFolderIsReportedNotFatal) {
  RotatingFile file((dir / "missing-folder" / "h.jsonl").string());
  EXPECT_FALSE(file.Open());
  EXPECT_FALSE(file.Append("line"));
  EXPECT_FALSE(file.IsOpen());
}

// Caps the size any file of this process may reach, as a nearly full disk does: a write
// across the cap is cut short, and the next one fails.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit cap = saved_;
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(RotatingFileTest, WriteCutShortInTheMiddleOfALineLeavesOnlyWholeLines) {
  const fs::path path = dir / "h.jsonl";
  RotatingFile file(path.string());
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(file.Append("{\"event\":\"match\"}"));  // 18 bytes with its newline
  {
    // Room for ten more bytes: the next line is cut in the middle.
    FileSizeCap cap(28);
    EXPECT_FALSE(file.Append("{\"event\":\"deal\",\"hand\":1}"));
    EXPECT_EQ(Read(path), "{\"event\":\"match\"}\n");
  }
  // The disk has room again: the next line follows the last whole one.
  ASSERT_TRUE(file.Append("{\"event\":\"bid\"}"));
  EXPECT_EQ(Read(path), "{\"event\":\"match\"}\n{\"event\":\"bid\"}\n");
  EXPECT_EQ(file.Size(), fs::file_size(path));
}

TEST_F(RotatingFileTest, TornLastLineLeftByACrashIsCutAwayAtOpen) {
  const fs::path path = dir / "h.jsonl";
  { std::ofstream(path, std::ios::binary) << "{\"a\":1}\n{\"b\":2}\n{\"c\":"; }
  Log::Clear();
  RotatingFile file(path.string());
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(Read(path), "{\"a\":1}\n{\"b\":2}\n");
  EXPECT_EQ(Log::Count("torn line"), 1);
  file.Append("{\"d\":4}");
  EXPECT_EQ(Read(path), "{\"a\":1}\n{\"b\":2}\n{\"d\":4}\n");

  // A file that is one torn line and nothing else ends up empty.
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"partial"; }
  RotatingFile again(path.string());
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.Size(), 0u);
  EXPECT_EQ(Read(path), "");
}

// A FIFO under the history's name would block the start until someone reads it; it is
// refused at once, as a folder under that name is.
TEST_F(RotatingFileTest, NamesThatAreNotRegularFilesAreRefusedWithoutWaiting) {
  const fs::path fifo = dir / "fifo.jsonl";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const fs::path folder = dir / "folder.jsonl";
  fs::create_directories(folder);
  // A link to the player's notes, whose last line has no line end: a torn line to the game.
  const fs::path notes = dir / "notes.txt";
  std::ofstream(notes) << "first\nlast, without a line end";
  const fs::path link = dir / "linked.jsonl";
  fs::create_symlink(notes, link);
  for (const fs::path& path : {fifo, folder, link}) {
    SCOPED_TRACE(path.string());
    Log::Clear();
    RotatingFile file(path.string());
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.IsOpen());
    // The game plays on without a history, and says so once.
    EXPECT_FALSE(file.Append("{\"event\":\"match\"}"));
    EXPECT_FALSE(file.Append("{\"event\":\"deal\"}"));
    EXPECT_EQ(Log::Count("cannot open"), 1);
  }
  EXPECT_EQ(Read(notes), "first\nlast, without a line end");
  // Even with a reader waiting on the FIFO, it is no file to keep a history in.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  RotatingFile file(fifo.string());
  EXPECT_FALSE(file.Open());
  EXPECT_EQ(file.Error(), "not a regular file");
  ::close(reader);
}

}  // namespace
