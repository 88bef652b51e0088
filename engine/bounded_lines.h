#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reads a text file of lines that comes from outside the program (a hand history anyone may
// have replaced), taking no more than it was told: the file is opened without waiting (a
// FIFO in its place never blocks the reader), only a regular file is read (not a pipe, a
// device such as /dev/zero, or a folder), at most `maxBytes` of it, and each line is handed
// on with at most `maxLineBytes` of it kept. What was left out is counted, so the caller can
// say so.
namespace bounded_lines {

struct Limits {
  std::uint64_t maxBytes = 0;
  std::size_t maxLineBytes = 0;
};

struct Line {
  std::string_view text;    // at most maxLineBytes of the line, without its line end
  bool terminated = false;  // false for a last line without a line end
  bool overlong = false;    // the line was longer than maxLineBytes: `text` is its start
};

struct Result {
  enum class Status {
    kRead,     // read to its end or to maxBytes
    kMissing,  // no such file
    kRefused,  // not a regular file (or a link to none); not read at all
    kFailed,   // it could not be opened or read (see error)
  };
  Status status = Status::kFailed;
  std::string error;
  std::uint64_t bytesRead = 0;
  bool cutShort = false;  // the file held more than maxBytes; the rest was not read
  std::size_t overlongLines = 0;

  bool read() const { return status == Status::kRead; }
};

using LineHandler = std::function<void(const Line&)>;

Result Read(const std::string& path, const Limits& limits, const LineHandler& onLine);
// The same on a descriptor the caller opened (standard input); it is not closed.
Result ReadDescriptor(int fd, const Limits& limits, const LineHandler& onLine);

}  // namespace bounded_lines
