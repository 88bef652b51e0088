// history-fingerprint: a compact fingerprint of a hand history, so a seeded run can be
// compared with one recorded earlier without keeping the megabytes of the recording. Each
// match gets a 64-bit FNV-1a hash of its lines in order (a line's match is its "match"
// field; lines without one, such as "table", are left out), and the whole file one more.
// A match line's "id" is left out of its hash: it names the match anew on every run; so are
// its "names" (the seat names the table showed), which came after the recorded baselines,
// and every line's clock "t": the table's pacing (a popup's delay, an animation) may change
// while the play, which is what the fingerprint guards, may not.
//
//   history-fingerprint FILE                  prints the fingerprint
//   history-fingerprint FILE --against PRINT  compares with a printed one: exit 1 and the
//                                             matches that differ when they are not the same
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitUnreadable = 2;
constexpr std::uint64_t kOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;
constexpr std::size_t kShownDifferences = 10;

struct Print {
  std::uint64_t all = kOffset;
  long long lines = 0;
  std::map<long long, std::pair<std::uint64_t, long long>> matches;  // hash, lines
};

std::uint64_t Mix(std::uint64_t hash, std::string_view text) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kPrime;
  }
  return hash;
}

// Takes `"id":"...",` out of a line (ids are plain texts with no quote in them).
void DropMatchId(std::string& line) {
  constexpr std::string_view kId = "\"id\":\"";
  const std::size_t at = line.find(kId);
  if (at == std::string::npos)
    return;
  const std::size_t close = line.find('"', at + kId.size());
  if (close == std::string::npos)
    return;
  std::size_t end = close + 1;
  if (end < line.size() && line[end] == ',')
    ++end;
  line.erase(at, end - at);
}

// Takes `,"names":[...]` out of a line, reading the names as JSON texts (a name may hold a
// bracket or an escaped quote).
void DropSeatNames(std::string& line) {
  constexpr std::string_view kNames = ",\"names\":[";
  const std::size_t at = line.find(kNames);
  if (at == std::string::npos)
    return;
  bool inText = false;
  for (std::size_t i = at + kNames.size(); i < line.size(); ++i) {
    const char c = line[i];
    if (inText) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == ']') {
      line.erase(at, i + 1 - at);
      return;
    }
  }
}

// Takes `"t":NUMBER,` out of a line.
void DropClock(std::string& line) {
  constexpr std::string_view kClock = "\"t\":";
  const std::size_t at = line.find(kClock);
  if (at == std::string::npos)
    return;
  std::size_t end = at + kClock.size();
  while (end < line.size() && ((line[end] >= '0' && line[end] <= '9') || line[end] == '.'))
    ++end;
  if (end < line.size() && line[end] == ',')
    ++end;
  line.erase(at, end - at);
}

// The number after "match": in the line, or -1.
long long MatchOf(std::string_view line) {
  constexpr std::string_view kKey = "\"match\":";
  const std::size_t at = line.find(kKey);
  if (at == std::string_view::npos)
    return -1;
  long long value = 0;
  bool digits = false;
  for (std::size_t i = at + kKey.size(); i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    value = value * 10 + (line[i] - '0');
    digits = true;
  }
  return digits ? value : -1;
}

Print Fingerprint(std::istream& in) {
  Print print;
  std::string line;
  while (std::getline(in, line)) {
    DropMatchId(line);
    DropSeatNames(line);
    DropClock(line);
    const long long match = MatchOf(line);
    if (match < 0)
      continue;
    line += '\n';
    print.all = Mix(print.all, line);
    ++print.lines;
    auto [it, added] = print.matches.try_emplace(match, kOffset, 0);
    it->second.first = Mix(it->second.first, line);
    ++it->second.second;
  }
  return print;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string Text(const Print& print) {
  std::ostringstream out;
  out << "all " << Hex(print.all) << " " << print.lines << " lines " << print.matches.size()
      << " matches\n";
  for (const auto& [match, entry] : print.matches)
    out << match << " " << Hex(entry.first) << " " << entry.second << "\n";
  return out.str();
}

// Reads back what Text wrote ("#" lines are comments).
bool Parse(std::istream& in, Print& print) {
  std::string line;
  bool header = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream words(line);
    std::string first;
    std::string hash;
    long long lines = 0;
    words >> first >> hash >> lines;
    if (!words)
      return false;
    const std::uint64_t value = std::stoull(hash, nullptr, 16);
    if (first == "all") {
      print.all = value;
      print.lines = lines;
      header = true;
    } else {
      print.matches[std::stoll(first)] = {value, lines};
    }
  }
  return header;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string_view(argv[2]) == "--against")) {
    std::cerr << "usage: history-fingerprint FILE [--against PRINT]\n";
    return kExitUnreadable;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::cerr << "history-fingerprint: cannot read " << argv[1] << "\n";
    return kExitUnreadable;
  }
  const Print print = Fingerprint(file);
  if (argc == 2) {
    std::cout << Text(print);
    return kExitSame;
  }
  std::ifstream expectedFile(argv[3]);
  Print expected;
  if (!expectedFile || !Parse(expectedFile, expected)) {
    std::cerr << "history-fingerprint: cannot read the fingerprint " << argv[3] << "\n";
    return kExitUnreadable;
  }
  if (print.all == expected.all && print.lines == expected.lines) {
    std::cout << "same: " << print.matches.size() << " matches, " << print.lines << " lines\n";
    return kExitSame;
  }
  std::cout << "different: " << print.lines << " lines against " << expected.lines << "\n";
  std::size_t shown = 0;
  std::map<long long, bool> seen;
  for (const auto& [match, entry] : expected.matches)
    seen[match] = true;
  for (const auto& [match, entry] : print.matches)
    seen[match] = true;
  for (const auto& [match, unused] : seen) {
    const auto now = print.matches.find(match);
    const auto then = expected.matches.find(match);
    if (now != print.matches.end() && then != expected.matches.end() && now->second == then->second)
      continue;
    if (shown++ == kShownDifferences)
      break;
    std::cout << "  match " << match << ": "
              << (then == expected.matches.end()
                      ? std::string("not in the recording")
                      : (now == print.matches.end()
                             ? std::string("missing")
                             : "differs (" + std::to_string(now->second.second) +
                                   " lines against " + std::to_string(then->second.second) + ")"))
              << "\n";
  }
  return kExitDifferent;
}
