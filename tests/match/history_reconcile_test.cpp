#include "match/history_reconcile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTable = "{\"event\":\"table\",\"t\":0.000}";
constexpr const char* kResume = "{\"event\":\"resume\",\"t\":0.000,\"match\":1,\"id\":\"00ff\"}";

// The file may hold none, the beginning or all of the lines the store kept for the last
// command: only the rest is written, never a line twice.
TEST(HistoryReconcile, OnlyTheLinesTheFileLacksAreWritten) {
  struct Case {
    const char* what;
    Lines tail;
    Lines kept;
    Lines missing;
  };
  const Case cases[] = {
      {"none reached the file", {"a", "b"}, {"c", "d"}, {"c", "d"}},
      {"the first reached it", {"a", "b", "c"}, {"c", "d"}, {"d"}},
      {"all reached it", {"a", "c", "d"}, {"c", "d"}, {}},
      {"an empty file", {}, {"c"}, {"c"}},
      {"nothing kept", {"a"}, {}, {}},
      {"an equal line earlier in the file is not the end", {"c", "x"}, {"c", "d"}, {"c", "d"}},
      // Two kills in a row: the start between them resumed and stopped before a command.
      {"later starts' own lines after them",
       {"a", "c", "d", kTable, kResume, kTable, kResume},
       {"c", "d"},
       {}},
      {"later starts' lines after their beginning", {"c", kTable, kResume}, {"c", "d"}, {"d"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(history_reconcile::MissingLines(c.tail, c.kept), c.missing) << c.what;
}

}  // namespace
