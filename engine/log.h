#pragma once

#include <string>
#include <string_view>
#include <vector>

// The diagnostic log. Guards and outside services write one line each; tests read the
// lines back. Each thread keeps its own lines, so simulator runs on several threads
// never mix their logs.
class Log {
 public:
  static void Write(std::string_view line);

  // Lines written on this thread since the last Clear().
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view fragment);
  static int Count(std::string_view fragment);
  static void Clear();

  // When on, every line is also printed to stderr (the desktop game turns this on).
  static void SetEcho(bool echo);
};
