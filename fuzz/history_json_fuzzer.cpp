// Any bytes as a hand-history file: the checker's JSON reader and the checker must take
// every line without crashing, reading out of bounds or looping, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/json_value.h"
#include "history_checker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)history_check::ParseJson(text, error);

  history_check::HistoryChecker checker;
  long lineNumber = 0;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t end = text.find('\n', begin);
    const std::string_view line =
        text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (end == std::string_view::npos) {
      if (!line.empty())
        checker.CheckUnterminatedLastLine(line, ++lineNumber);
      break;
    }
    checker.CheckLine(line, ++lineNumber);
    begin = end + 1;
  }
  (void)checker.SummaryJson("fuzz");
  return 0;
}
