#pragma once

#include <future>
#include <type_traits>
#include <utility>

// Starts a search or a review away from the frame and hands back its future, which the
// caller polls with wait_for(0) between frames. A page built without threads cannot start
// one (std::async aborts there), so it does the work at once and returns a ready future:
// the frame that asked pays for it, the polling code stays the same.
template <typename Work>
auto StartBackgroundWork(Work&& work) -> std::future<std::invoke_result_t<std::decay_t<Work>>> {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  using Result = std::invoke_result_t<std::decay_t<Work>>;
  std::promise<Result> done;
  if constexpr (std::is_void_v<Result>) {
    work();
    done.set_value();
  } else {
    done.set_value(work());
  }
  return done.get_future();
#else
  return std::async(std::launch::async, std::forward<Work>(work));
#endif
}
