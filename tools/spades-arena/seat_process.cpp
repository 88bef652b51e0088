#include "tools/spades-arena/seat_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>

extern char** environ;

namespace {

// A reply is a short line; anything longer is a program gone wrong, not a reply.
constexpr std::size_t kLongestLine = 1 << 16;
constexpr int kPollSliceMillis = 20;

// The lines of every seat's standard error and the arena's own go out whole.
std::mutex& ErrorLock() {
  static std::mutex lock;
  return lock;
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void IgnoreBrokenPipes() {
  // A program that exits while we write to it is reported as exited, not a signal's death.
  static std::once_flag once;
  std::call_once(once, [] { signal(SIGPIPE, SIG_IGN); });
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SeatProcess::SeatProcess(std::string command, int seat)
    : command_(std::move(command)), seat_(seat) {}

SeatProcess::~SeatProcess() {
  Close();
}

bool SeatProcess::Start(std::string& error) {
  IgnoreBrokenPipes();
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  // Close-on-exec, so a program started by another arena thread never holds our ends.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    error = std::string("cannot make pipes: ") + std::strerror(errno);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd >= 0)
        close(fd);
    }
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // Its own process group, so ending it also ends whatever the shell started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const std::string shell = "/bin/sh";
  const std::string dashC = "-c";
  char* argv[] = {const_cast<char*>(shell.c_str()), const_cast<char*>(dashC.c_str()),
                  const_cast<char*>(command_.c_str()), nullptr};
  const int spawned = posix_spawn(&pid_, shell.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    pid_ = -1;
    close(in[1]);
    close(out[0]);
    close(err[0]);
    error = std::string("cannot start /bin/sh: ") + std::strerror(spawned);
    return false;
  }
  toChild_ = in[1];
  fromChild_ = out[0];
  errors_ = std::thread([this, fd = err[0]] { ForwardErrors(fd); });
  return true;
}

void SeatProcess::ForwardErrors(int fd) {
  const std::string prefix = "seat " + std::to_string(seat_) + ": ";
  std::string line;
  char buffer[4096];
  while (true) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    line.append(buffer, static_cast<std::size_t>(n));
    std::size_t end = 0;
    while ((end = line.find('\n')) != std::string::npos) {
      const std::lock_guard<std::mutex> lock(ErrorLock());
      WriteAll(STDERR_FILENO, prefix + line.substr(0, end + 1));
      line.erase(0, end + 1);
    }
    if (line.size() > kLongestLine) {
      const std::lock_guard<std::mutex> lock(ErrorLock());
      WriteAll(STDERR_FILENO, prefix + line + "\n");
      line.clear();
    }
  }
  if (!line.empty()) {
    const std::lock_guard<std::mutex> lock(ErrorLock());
    WriteAll(STDERR_FILENO, prefix + line + "\n");
  }
  close(fd);
}

std::string SeatProcess::ExitText() {
  if (!exited_ && pid_ > 0) {
    // Its output closed: give it a moment to be gone before naming how it ended.
    for (int i = 0; i < 50 && !exited_; ++i) {
      if (waitpid(pid_, &status_, WNOHANG) == pid_)
        exited_ = true;
      else
        usleep(2000);
    }
  }
  if (!exited_)
    return "the program closed its output";
  if (WIFEXITED(status_))
    return "the program exited with status " + std::to_string(WEXITSTATUS(status_));
  if (WIFSIGNALED(status_))
    return "the program was ended by signal " + std::to_string(WTERMSIG(status_));
  return "the program exited";
}

bool SeatProcess::Ask(const std::string& request, double timeoutSeconds, std::string& reply,
                      std::string& error) {
  if (pid_ <= 0 || toChild_ < 0) {
    error = "the program is not running";
    return false;
  }
  // Output waiting before the request is written answers nothing that was asked.
  pollfd early{fromChild_, POLLIN, 0};
  if (!pending_.empty() || (poll(&early, 1, 0) > 0 && (early.revents & POLLIN) != 0)) {
    error = "the program wrote a line it was not asked for";
    return false;
  }
  const std::string line = request + "\n";
  std::string_view left = line;
  while (!left.empty()) {
    const ssize_t n = write(toChild_, left.data(), left.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      error = errno == EPIPE ? ExitText() : std::string("cannot write: ") + std::strerror(errno);
      return false;
    }
    left.remove_prefix(static_cast<std::size_t>(n));
  }
  const auto start = std::chrono::steady_clock::now();
  std::string got;
  char buffer[4096];
  while (true) {
    const double waited = SecondsSince(start);
    if (waited >= timeoutSeconds) {
      error = "no reply within " + std::to_string(timeoutSeconds).substr(0, 5) + " s";
      return false;
    }
    pollfd ready{fromChild_, POLLIN, 0};
    const double leftMillis = (timeoutSeconds - waited) * 1000;
    const int wait = leftMillis > 1e9 ? 1000000000 : static_cast<int>(leftMillis) + 1;
    const int polled = poll(&ready, 1, wait);
    if (polled < 0 && errno == EINTR)
      continue;
    if (polled < 0) {
      error = std::string("cannot wait for the reply: ") + std::strerror(errno);
      return false;
    }
    if (polled == 0)
      continue;
    const ssize_t n = read(fromChild_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      error = ExitText();
      return false;
    }
    got.append(buffer, static_cast<std::size_t>(n));
    const std::size_t end = got.find('\n');
    if (end != std::string::npos) {
      reply = got.substr(0, end);
      pending_ = got.substr(end + 1);
      if (!reply.empty() && reply.back() == '\r')
        reply.pop_back();
      return true;
    }
    if (got.size() > kLongestLine) {
      error = "a reply line longer than " + std::to_string(kLongestLine) + " bytes";
      return false;
    }
  }
}

void SeatProcess::CloseInput() {
  if (toChild_ >= 0) {
    close(toChild_);
    toChild_ = -1;
  }
}

void SeatProcess::Close(double graceSeconds) {
  CloseInput();
  if (pid_ > 0 && !exited_) {
    const auto start = std::chrono::steady_clock::now();
    while (!exited_) {
      const pid_t done = waitpid(pid_, &status_, WNOHANG);
      if (done == pid_ || (done < 0 && errno == ECHILD)) {
        exited_ = true;
        break;
      }
      if (SecondsSince(start) >= graceSeconds) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        exited_ = true;
        break;
      }
      usleep(kPollSliceMillis * 1000);
    }
  }
  if (pid_ > 0) {
    // Whatever the program left running in its group would hold its error pipe open.
    kill(-pid_, SIGKILL);
    pid_ = -1;
  }
  if (fromChild_ >= 0) {
    close(fromChild_);
    fromChild_ = -1;
  }
  // The error pipe ends when the program and whatever it started are gone.
  if (errors_.joinable())
    errors_.join();
}
