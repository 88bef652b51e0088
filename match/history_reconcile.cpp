#include "match/history_reconcile.h"

#include <algorithm>
#include <fstream>

#include "engine/log.h"
#include "match/match_journal.h"
#include "storage/storage_keys.h"

namespace history_reconcile {

namespace {

constexpr std::streamoff kTailBytes = 64 * 1024;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      break;  // a torn last line is no line
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> MissingLines(std::vector<std::string> tail,
                                      const std::vector<std::string>& kept) {
  // A start that stopped again before its first command left only these after the lines.
  const auto startLine = [](const std::string& line) {
    return line.rfind("{\"event\":\"table\"", 0) == 0 ||
           line.rfind("{\"event\":\"resume\"", 0) == 0;
  };
  while (!tail.empty() && startLine(tail.back()))
    tail.pop_back();
  // The longest beginning of `kept` that the file ends with.
  for (std::size_t held = std::min(tail.size(), kept.size()); held > 0; --held) {
    if (std::equal(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(held),
                   tail.end() - static_cast<std::ptrdiff_t>(held)))
      return {kept.begin() + static_cast<std::ptrdiff_t>(held), kept.end()};
  }
  return kept;
}

std::vector<std::string> LastLines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return {};
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  const std::streamoff from = std::max<std::streamoff>(0, size - kTailBytes);
  file.seekg(from);
  std::string text(static_cast<std::size_t>(size - from), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  std::vector<std::string> lines = SplitLines(text);
  // A cut in the middle of the file leaves its first line partial.
  if (from > 0 && !lines.empty())
    lines.erase(lines.begin());
  return lines;
}

int Reconcile(const KeyValueStore& store, const std::string& path,
              const std::function<bool(const std::string&)>& append) {
  const std::string text = store.GetString(std::string(StorageKeys::MATCH_JOURNAL.key));
  if (text.empty())
    return 0;
  const match::DecodedJournal decoded = match::DecodeJournal(text);
  if (!decoded.journal)
    return 0;  // the table sets it aside and says so
  const std::optional<std::string> kept = decoded.journal->Get("history");
  if (!kept || kept->empty())
    return 0;
  const std::vector<std::string> missing = MissingLines(LastLines(path), SplitLines(*kept));
  int written = 0;
  for (const std::string& line : missing) {
    if (!append(line))
      break;
    ++written;
  }
  if (written > 0)
    Log::Write("hand history: " + std::to_string(written) +
               " line(s) of the stopped match were written from the store");
  return written;
}

}  // namespace history_reconcile
