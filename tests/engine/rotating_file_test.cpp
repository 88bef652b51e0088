#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
