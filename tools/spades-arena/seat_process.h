#pragma once

#include <sys/types.h>

#include <string>
#include <thread>

// Another program that plays a seat: started with /bin/sh -c COMMAND, asked one line at a
// time on its standard input, answering one line on its standard output. What it writes to
// standard error goes to ours, each line prefixed with "seat N: ".
class SeatProcess {
 public:
  SeatProcess(std::string command, int seat);
  ~SeatProcess();
  SeatProcess(const SeatProcess&) = delete;
  SeatProcess& operator=(const SeatProcess&) = delete;

  // Starts the program; false with the reason in `error` when it cannot be started.
  bool Start(std::string& error);

  // Writes `request` and a line end, then waits up to `timeoutSeconds` for one line back
  // (without its line end). False with the reason in `error` when the program has exited,
  // stays silent too long, writes a line too long or writes without being asked.
  bool Ask(const std::string& request, double timeoutSeconds, std::string& reply,
           std::string& error);

  // Closes the program's standard input so it can finish, waits up to `graceSeconds` for it
  // to exit, then ends it. Also done on destruction.
  void Close(double graceSeconds = kGraceSeconds);
  // The first half of Close for many programs at once: each is told to finish, then each
  // is waited for.
  void CloseInput();

  static constexpr double kGraceSeconds = 2;

 private:
  std::string ExitText();
  void ForwardErrors(int fd);

  std::string command_;
  int seat_;
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::thread errors_;
  std::string pending_;  // read past the end of the last reply line
  bool exited_ = false;
  int status_ = 0;
};
