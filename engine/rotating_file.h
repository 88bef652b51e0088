#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// An append-only text file of lines that never grows without bound: once it passes
// maxBytes it is renamed to "<stem>.1<ext>" (replacing the previous one) and a fresh file
// starts. Each line is flushed as it is written, so a crash loses at most that line. The
// desktop game and spades-sim write the hand history through it.
class RotatingFile {
 public:
  static constexpr std::uint64_t kDefaultMaxBytes = 8ull * 1024 * 1024;

  explicit RotatingFile(std::string path, std::uint64_t maxBytes = kDefaultMaxBytes);
  ~RotatingFile();
  RotatingFile(const RotatingFile&) = delete;
  RotatingFile& operator=(const RotatingFile&) = delete;

  enum class Start {
    kAppend,  // carry on after what the file holds
    kFresh,   // empty the file first (a simulator run's record)
  };
  // Opens (or creates) the file; false and one log line when it cannot.
  bool Open(Start start = Start::kAppend);
  bool IsOpen() const { return file_ != nullptr; }
  // Appends one line (a newline is added when missing) and flushes it. A line that cannot
  // be written is logged once per failure streak and dropped; the game carries on.
  bool Append(const std::string& line);

  const std::string& Path() const { return path_; }
  // Where the previous file goes on rotation: "hand-history.jsonl" -> "hand-history.1.jsonl".
  std::string RotatedPath() const;
  std::uint64_t Size() const { return size_; }

 private:
  bool Rotate();

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::string path_;
  std::uint64_t maxBytes_;
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint64_t size_ = 0;
  bool failing_ = false;
};
