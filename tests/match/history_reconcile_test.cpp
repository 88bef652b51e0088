#include "match/history_reconcile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const char* const kTable = R"({"event":"table","t":0.000})";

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
      // A start killed before it resumed: its table line follows the kept lines.
      {"all reached it, then a start's table line", {"a", "c", "d", kTable}, {"c", "d"}, {}},
      {"the first reached it, then two starts", {"c", kTable, kTable}, {"c", "d"}, {"d"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(history_reconcile::MissingLines(c.tail, c.kept), c.missing) << c.what;
}

}  // namespace
