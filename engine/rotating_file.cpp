#include "engine/rotating_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace {

// How far back a torn last line is looked for; a line of the history is far shorter.
constexpr std::size_t kTailScanBytes = 1 << 20;

}  // namespace

RotatingFile::RotatingFile(std::string path, std::uint64_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

RotatingFile::~RotatingFile() {
  Close();
}

void RotatingFile::Close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

std::string RotatingFile::RotatedPath() const {
  const std::filesystem::path p(path_);
  std::filesystem::path rotated = p.parent_path() / p.stem();
  rotated += ".1";
  rotated += p.extension();
  return rotated.string();
}

bool RotatingFile::Open(Start start) {
  Close();
  error_.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a reader; it is refused below anyway.
  // O_NOFOLLOW: a link under the history's name may lead to any file of the player's, which
  // the torn-line cut would shorten; only the game's own file is written.
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
  int fd = ::open(path_.c_str(), flags, 0644);
  if (fd < 0) {
    error_ = errno == ELOOP ? "it is a link" : std::strerror(errno);
  } else {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
      error_ = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
      error_ = "not a regular file";
    } else if (start == Start::kFresh && ::ftruncate(fd, 0) != 0) {
      error_ = std::strerror(errno);
    }
    if (!error_.empty()) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    // Said once: each later line tries again, quietly, until the file opens.
    if (!openFailed_) {
      Log::Write("hand history: cannot open \"" + path_ + "\" for " +
                 (start == Start::kFresh ? "writing" : "appending") + " (" + error_ +
                 "); not recording");
    }
    openFailed_ = true;
    return false;
  }
  openFailed_ = false;
  // Writes to a regular file never wait anyway; blocking mode keeps short writes rare.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  startWithNewline_ = false;
  struct stat info {};
  size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  if (size_ > 0)
    DropTornTail();
  return true;
}

void RotatingFile::DropTornTail() {
  const std::uint64_t scan = std::min<std::uint64_t>(size_, kTailScanBytes);
  std::vector<char> tail(scan);
  const int reader = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (reader < 0)
    return;
  const ssize_t got = ::pread(reader, tail.data(), tail.size(), static_cast<off_t>(size_ - scan));
  ::close(reader);
  if (got != static_cast<ssize_t>(scan) || tail.empty() || tail.back() == '\n')
    return;
  std::uint64_t keep = 0;
  for (std::size_t i = tail.size(); i > 0; --i) {
    if (tail[i - 1] == '\n') {
      keep = size_ - scan + i;
      break;
    }
  }
  if (keep == 0 && scan < size_) {
    // No line end within reach: leave the file and start the next line on its own.
    startWithNewline_ = true;
    return;
  }
  if (::ftruncate(fd_, static_cast<off_t>(keep)) == 0) {
    Log::Write("hand history: \"" + path_ + "\" ended in a torn line (" +
               std::to_string(size_ - keep) + " bytes); cut it away");
    size_ = keep;
  } else {
    startWithNewline_ = true;
  }
}

bool RotatingFile::Rotate() {
  Close();
  std::error_code error;
  std::filesystem::rename(path_, RotatedPath(), error);
  if (error) {
    Log::Write("hand history: cannot rotate \"" + path_ + "\": " + error.message());
  }
  // Whether or not the rename worked, carry on appending to the current path.
  return Open();
}

bool RotatingFile::WriteAll(const std::string& bytes) {
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t wrote = ::write(fd_, rest.data(), rest.size());
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0) {
      if (wrote == 0)
        errno = ENOSPC;
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

bool RotatingFile::Append(const std::string& line) {
  if (fd_ < 0 && !Open())
    return false;
  std::string bytes;
  bytes.reserve(line.size() + 2);
  if (startWithNewline_)
    bytes.push_back('\n');
  bytes += line;
  if (line.empty() || line.back() != '\n')
    bytes.push_back('\n');
  // Rotate before a line would take the file past the limit, never splitting a line.
  if (size_ > 0 && size_ + bytes.size() > maxBytes_) {
    const bool leadingNewline = startWithNewline_;
    if (!Rotate())
      return false;
    if (leadingNewline && !startWithNewline_)
      bytes.erase(0, 1);  // the torn line stayed behind in the rotated file
  }
  if (!WriteAll(bytes)) {
    error_ = std::strerror(errno);
    // Whatever part of the line reached the file goes again, so the next line starts clean.
    startWithNewline_ = ::ftruncate(fd_, static_cast<off_t>(size_)) != 0;
    struct stat info {};
    if (startWithNewline_ && ::fstat(fd_, &info) == 0)
      size_ = static_cast<std::uint64_t>(info.st_size);
    if (!failing_) {
      Log::Write("hand history: writing to \"" + path_ + "\" failed (" + error_ +
                 "); lines are being lost");
    }
    failing_ = true;
    return false;
  }
  error_.clear();
  failing_ = false;
  startWithNewline_ = false;
  size_ += bytes.size();
  return true;
}
