/*
 * Runs queued completions in batches, skipping the work of those whose sender has gone.
 */
#include "engine/services/completion_queue.h"

#include <utility>

#include "engine/log.h"

void CompletionQueue::Post(std::function<void()> completion) {
  if (completion)
    pending_.push_back(std::move(completion));
}

int CompletionQueue::Pump() {
  if (pumping_) {
    Log::Write("services: Pump() called from inside a completion, ignored");
    return 0;
  }
  pumping_ = true;
  std::deque<std::function<void()>> due;
  // If one of two due completions posts a third, this call returns 2 and the third stays in
  // pending_.
  due.swap(pending_);
  int ran = 0;
  for (auto& completion : due) {
    completion();
    ++ran;
  }
  pumping_ = false;
  return ran;
}

void CompletionSender::Send(std::function<void()> completion) {
  if (!completion)
    return;
  // Once the sender is destroyed this does nothing, though Pump still counts it.
  queue_.Post([alive = std::weak_ptr<bool>(alive_), completion = std::move(completion)] {
    if (!alive.expired())
      completion();
  });
}
