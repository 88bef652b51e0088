#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

// The main-thread queue through which outside services hand back their answers. A service
// never runs a completion inside the call that asked for it: it posts it here, and the
// engine's frame loop runs what is due once per frame through Services::Pump(). So a
// caller's state is always settled when its callback arrives, the way a phone's services
// answer on a later turn of the main loop.
class CompletionQueue {
 public:
  void Post(std::function<void()> completion);

  // Runs, in the order posted, the completions that were waiting when it was called; those
  // they post wait for the next Pump, so a service that answers itself cannot spin a frame.
  // Returns how many ran.
  int Pump();

  std::size_t Pending() const { return pending_.size(); }

 private:
  std::deque<std::function<void()>> pending_;
  bool pumping_ = false;
};

// How one service posts its completions: those still queued when the service is destroyed
// are dropped rather than run against it. Each service implementation owns one.
class CompletionSender {
 public:
  explicit CompletionSender(CompletionQueue& queue) : queue_(queue) {}
  CompletionSender(const CompletionSender&) = delete;
  CompletionSender& operator=(const CompletionSender&) = delete;

  void Send(std::function<void()> completion);

 private:
  CompletionQueue& queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
