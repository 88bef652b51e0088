#pragma once

// Small helpers for tests that run real programs: find them on PATH, start them with their
// own environment and output file, and make sure none outlives the test.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace playthrough {

namespace fs = std::filesystem;

// The full path of a program on PATH, or empty.
inline std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
    start = end + 1;
  }
  return {};
}

// This process's environment with some variables set (an empty value removes one).
inline std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& set) {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (set.count(name) == 0)
      env.push_back(entry);
  }
  for (const auto& [name, value] : set) {
    if (!value.empty())
      env.push_back(name + "=" + value);
  }
  return env;
}

// A started program. Destroying it ends the program (SIGTERM, then SIGKILL) and reaps it.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(std::chrono::seconds(5)); }

  // Starts argv[0] (a full path) with env; stdout and stderr go to outputPath (or
  // /dev/null). Descriptors opened without close-on-exec stay open in the child. False
  // when it cannot start.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& outputPath) {
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
      envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = outputPath.empty() ? "/dev/null" : outputPath;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      pid_ = -1;
      return false;
    }
    return true;
  }

  bool Running() {
    if (pid_ <= 0)
      return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = status;
      pid_ = -1;
      return false;
    }
    return true;
  }

  // Asks the program to end and waits for it; kills it when it takes longer than grace.
  // Returns its wait status, or nothing when it was never started.
  std::optional<int> Stop(std::chrono::milliseconds grace) {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      const auto deadline = std::chrono::steady_clock::now() + grace;
      while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = status;
        pid_ = -1;
      }
    }
    return status_;
  }

  // Waits for the program to end by itself; nothing when it is still running after timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (pid_ > 0)
      return std::nullopt;
    return status_;
  }

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end and returns its exit code (-1 when it could not run or was
// killed after the timeout); its standard output lands in `output`.
inline int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    std::string& output, const fs::path& scratch,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const fs::path out = scratch / "run-output.txt";
  fs::remove(out);
  ChildProcess child;
  if (!child.Start(argv, env, out.string()))
    return -1;
  const std::optional<int> status = child.Wait(timeout);
  output.clear();
  if (FILE* f = std::fopen(out.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
      output.append(buffer, n);
    std::fclose(f);
  }
  if (!status || !WIFEXITED(*status))
    return -1;
  return WEXITSTATUS(*status);
}

}  // namespace playthrough
