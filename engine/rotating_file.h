#pragma once

#include <cstdint>
#include <string>

// An append-only text file of lines that never grows without bound: once it passes
// maxBytes it is renamed to "<stem>.1<ext>" (replacing the previous one) and a fresh file
// starts. Each line goes to the file as it is written, so a crash loses at most that line.
// The desktop game and spades-sim write the hand history through it, and nothing else does.
//
// The file never holds a partial line followed by more data: a write cut short (a full
// disk) is cut back to the last whole line, or, where that fails, the next line starts on a
// line of its own; a torn last line left by a crash is cut away when the file is opened.
// Only a regular file is written: a FIFO, a device, a folder or a link under that name is
// refused without waiting on it, and the file a link leads to is never touched.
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
  bool IsOpen() const { return fd_ >= 0; }
  // Appends one line (a newline is added when missing). A line that cannot be written is
  // logged once per failure streak and dropped; the game carries on.
  bool Append(const std::string& line);
  // Why the last Open() or Append() failed; empty after a success.
  const std::string& Error() const { return error_; }

  const std::string& Path() const { return path_; }
  // Where the previous file goes on rotation: "hand-history.jsonl" -> "hand-history.1.jsonl".
  std::string RotatedPath() const;
  std::uint64_t Size() const { return size_; }

 private:
  bool Rotate();
  void Close();
  // Writes all of `bytes` at the end; false (with errno set) when the file took less.
  bool WriteAll(const std::string& bytes);
  // Cuts a torn last line away, as a crash in the middle of a write leaves it.
  void DropTornTail();

  std::string path_;
  std::uint64_t maxBytes_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  bool failing_ = false;
  bool openFailed_ = false;
  // A cut-short line could not be cut back: the next line must start on a fresh one.
  bool startWithNewline_ = false;
  std::string error_;
};
