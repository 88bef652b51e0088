#include "engine/bounded_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace bounded_lines {

Result ReadDescriptor(int fd, const Limits& limits, const LineHandler& onLine) {
  Result result;
  std::string line;
  bool overlong = false;
  bool pending = false;  // something of a line without its end yet
  auto finishLine = [&](bool terminated) {
    if (overlong)
      ++result.overlongLines;
    onLine(Line{line, terminated, overlong});
    line.clear();
    overlong = false;
    pending = false;
  };
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const std::uint64_t left = limits.maxBytes - result.bytesRead;
    if (left == 0) {
      // One byte more says whether the file really went on.
      char probe = 0;
      ssize_t more;
      do {
        more = ::read(fd, &probe, 1);
      } while (more < 0 && errno == EINTR);
      result.cutShort = more > 0;
      break;
    }
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
    const ssize_t got = ::read(fd, buffer.data(), want);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      result.status = Result::Status::kFailed;
      result.error = std::strerror(errno);
      return result;
    }
    if (got == 0)
      break;
    result.bytesRead += static_cast<std::uint64_t>(got);
    const char* at = buffer.data();
    const char* end = at + got;
    while (at < end) {
      const char* newline = static_cast<const char*>(std::memchr(at, '\n', end - at));
      const char* stop = newline != nullptr ? newline : end;
      const std::size_t room = limits.maxLineBytes - std::min(line.size(), limits.maxLineBytes);
      const auto length = static_cast<std::size_t>(stop - at);
      line.append(at, std::min(length, room));
      overlong = overlong || length > room;
      pending = true;
      if (newline == nullptr)
        break;
      finishLine(true);
      at = newline + 1;
    }
  }
  if (pending)
    finishLine(false);
  result.status = Result::Status::kRead;
  return result;
}

Result Read(const std::string& path, const Limits& limits, const LineHandler& onLine) {
  Result result;
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.status = errno == ENOENT ? Result::Status::kMissing : Result::Status::kFailed;
    result.error = std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result.status = Result::Status::kRefused;
    result.error = "not a regular file";
    return result;
  }
  result = ReadDescriptor(fd, limits, onLine);
  ::close(fd);
  return result;
}

}  // namespace bounded_lines
